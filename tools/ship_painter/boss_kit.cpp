#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/boss_fights.h"
#include "tools/ship_painter/boss_looks.h"
#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// A boss faces down like every enemy. Its parts can each break off: two wings, two armour
// plates over the hull's sides, the hull, turrets on the wings and the hull, the core at the
// origin and a weak point that glows in the warning colour. The plan lays the parts' cells
// out; each boss's own look (boss_looks.h) paints its outline and colours into them. Turrets
// keep their area's shapes: Arsenal boxes, Relict diamonds, hexagons elsewhere.
namespace {

constexpr float kMargin = 6.0f;  // the room round a part's outline for its rim and glow

struct BossPlan {
    const char* name;
    const char* code;  // the first two characters of every piece
    int area;
    float reach;           // from the centre to a wing tip
    float hull_w, hull_h;  // half sizes of the hull
    float wing_root;       // where a wing meets the hull, from the centre
    float wing_chord;      // at the root
    float wing_tip;        // chord at the tip
    float wing_sweep;      // how far the tip sits ahead (+, down the screen) of the root or behind (-)
    float fin_reach;       // a second, smaller pair of wings behind the first; 0 for none
    float core;            // the core's radius
    int turret_pairs;      // on the wings, beside the hull
    float weak_y;          // the weak point, on the hull's centre line
};

// The cells the parts are painted in, and where they sit: the play reads the bones' places
// and the pieces' sizes, so a new look keeps them.
const BossPlan kPlans[kBossCount] = {
    {"Boss11", "Ba", 0, 90, 30, 44, 24, 44, 18, -30, 0, 9, 1, -30},
    {"Boss12", "Bb", 0, 100, 38, 50, 30, 50, 12, 44, 0, 10, 2, -38},
    {"Boss21", "Bc", 1, 98, 34, 48, 28, 52, 40, 0, 0, 9, 1, 30},
    {"Boss22", "Bd", 1, 108, 40, 58, 32, 56, 30, 24, 70, 11, 2, -40},
    {"Boss31", "Be", 2, 136, 36, 74, 26, 68, 20, 34, 84, 13, 2, 54},
    {"Boss41", "Bf", 3, 122, 28, 64, 22, 48, 10, -46, 0, 10, 2, -44},
    {"Boss42", "Bg", 3, 152, 40, 80, 30, 72, 14, -60, 104, 14, 3, 52},
};

// A cell side on the grid that holds `half` pixels each way from its centre, with the margin.
int GridSide(float half)
{
    const int side = static_cast<int>(std::ceil(2.0f * (half + kMargin)));
    return (side + style::kGrid - 1) / style::kGrid * style::kGrid;
}

// The left wing's corners from the boss's origin: the root's edge against the hull, the tip's
// centre `wing_sweep` below the root's.
std::vector<Point> WingCorners(const BossPlan& b)
{
    const float root_top = -b.wing_chord / 2.0f, root_bottom = b.wing_chord / 2.0f;
    if (b.area == 3)  // a crystal shard: a tip, no chord
        return {{-b.wing_root, root_top}, {-b.reach, b.wing_sweep}, {-b.wing_root, root_bottom}};
    return {{-b.wing_root, root_top}, {-b.reach, b.wing_sweep - b.wing_tip / 2.0f}, {-b.reach, b.wing_sweep + b.wing_tip / 2.0f},
            {-b.wing_root, root_bottom}};
}

// Points moved so their bounding box centres on the origin; the box's centre and half size.
struct Centred {
    std::vector<Point> points;
    Point centre;
    Point half;
};

Centred CentreOf(std::vector<Point> points)
{
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Point& q : points) {
        left = std::min(left, q.x), right = std::max(right, q.x);
        top = std::min(top, q.y), bottom = std::max(bottom, q.y);
    }
    const Point centre = {(left + right) / 2.0f, (top + bottom) / 2.0f};
    for (Point& q : points)
        q = {q.x - centre.x, q.y - centre.y};
    return {points, centre, {(right - left) / 2.0f, (bottom - top) / 2.0f}};
}

Strokes TurretStrokes(const BossPlan& b, const ShipPalette& p)
{
    Strokes turret;
    for (float x : {-3.5f, 3.5f})
        turret.push_back(Gun({x, 0}, {x, 16}, 2.3f, p));
    Append(turret, Hull(b.area == 1 ? RoundBox(8.0f, 8.0f, 2.5f) : RegularPolygon(b.area == 3 ? 4 : 6, 9.0f), p));
    Append(turret, Light(2.5f, p.light, 0, 0, 3.0f));
    return turret;
}

Strokes CoreStrokes(const BossPlan& b, const ShipPalette& p)
{
    Strokes core = Plate(RegularPolygon(b.area == 2 ? 12 : 6, b.core + 5.0f, 30.0f), p);
    Append(core, Light(b.core, p.light, 0, 0, 7.0f));
    return core;
}

// The weak point glows red-white and sits in a dark socket, so it reads apart from the core.
Strokes WeakStrokes(const ShipPalette& p)
{
    Strokes weak = {{Circle(9.0f), {Scaled(p.hull_rim, 0.6f), style::kInk, 3.0f, style::kInk, 1.5f}}};
    Append(weak, Light(5.5f, Mix(style::kWarning, style::kEnemyAccent, 0.3f), 0, 0, 6.0f));
    return weak;
}

Point Half(int width, int height)
{
    return {static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f};
}

int Width(const PartCell& cell)
{
    return static_cast<int>(cell.half.x * 2.0f);
}

int Height(const PartCell& cell)
{
    return static_cast<int>(cell.half.y * 2.0f);
}

// Where the plan puts each part's cell. A second, smaller pair of wings behind the first is
// the fins.
BossCells CellsOf(const BossPlan& b)
{
    BossCells cells;
    const Centred wing = CentreOf(WingCorners(b));
    cells.wing = {wing.centre, Half(GridSide(wing.half.x), GridSide(wing.half.y))};
    if (b.fin_reach > 0.0f) {
        BossPlan fin = b;
        fin.reach = b.fin_reach;
        fin.wing_chord = b.wing_chord * 0.6f;
        fin.wing_tip = b.wing_tip * 0.7f;
        fin.wing_sweep = b.wing_sweep * 0.8f;
        const Centred fins = CentreOf(WingCorners(fin));
        cells.fin = {{fins.centre.x, fins.centre.y - b.hull_h * 0.55f}, Half(GridSide(fins.half.x), GridSide(fins.half.y))};
    }
    // Engines grow with the hull; the nozzle sits low in its cell, the exhaust's glow above it.
    cells.nozzle = 4.0f + b.hull_w / 8.0f;
    const float engine_y = -b.hull_h - cells.nozzle * 0.4f;
    cells.engine = {{-b.hull_w * 0.5f, engine_y - cells.nozzle * 1.2f},
                    Half(GridSide(cells.nozzle * 2.3f), GridSide(cells.nozzle * 2.9f))};
    cells.hull = {{0, 0}, Half(GridSide(b.hull_w), GridSide(b.hull_h))};
    cells.armour = {{-b.hull_w * 0.75f, b.hull_h * 0.15f}, Half(GridSide(b.hull_w * 0.35f), GridSide(b.hull_h * 0.45f))};
    return cells;
}

Ship MakeBoss(int index)
{
    const BossPlan& b = kPlans[index];
    const BossCells c = CellsOf(b);
    const BossLook look = PaintBossLook(index, c);
    const ShipPalette& p = look.palette;
    const std::string code = b.code;
    ShipBuilder builder(b.name, b.area, true);
    if (b.fin_reach > 0.0f)
        builder.Pair(code + "Fin", Width(c.fin), Height(c.fin), look.fin, "Fin", -c.fin.centre.x, c.fin.centre.y);
    const Point engine = c.engine.centre;
    builder.Part(code + "Eng", Width(c.engine), Height(c.engine), look.engine, "Engine", {engine, {-engine.x, engine.y}})
        .Pair(code + "Wing", Width(c.wing), Height(c.wing), look.wing, "Wing", -c.wing.centre.x, c.wing.centre.y)
        .Part(code + "Hull", Width(c.hull), Height(c.hull), look.hull, "Hull", {{0, 0}})
        .Pair(code + "Arm", Width(c.armour), Height(c.armour), look.armour, "Armour", -c.armour.centre.x, c.armour.centre.y);
    // Turrets stand on the wings' centre lines, spread from near the root to beyond the middle.
    std::vector<Point> turrets;
    for (int i = 0; i < b.turret_pairs; ++i) {
        const float along = b.turret_pairs == 1 ? 0.45f : 0.3f + 0.4f * static_cast<float>(i) / static_cast<float>(b.turret_pairs - 1);
        const float x = b.wing_root + (b.reach - b.wing_root) * along;
        turrets.push_back({-x, b.wing_sweep * along});
        turrets.push_back({x, b.wing_sweep * along});
    }
    builder.Part(code + "Tur", 32, 48, TurretStrokes(b, p), "Turret", turrets)
        .Part(code + "Core", GridSide(b.core + 7.0f), GridSide(b.core + 7.0f), CoreStrokes(b, p), "Core", {{0, 0}})
        .Part(code + "Weak", 40, 40, WeakStrokes(p), "Weak", {{0, b.weak_y}})
        .Debris(code + "Debr", 40, p, 50u + static_cast<unsigned>(b.area));
    // The core opens with a quarter turn (its script waits for "Ready"), then spins.
    Ship boss = builder.Build();
    boss.animes = {TurningAnime("Open", 40, false, "Core", 90.0f, "Ready", 40), TurningAnime("Spin", 90, true, "Core", 360.0f)};
    return boss;
}

}  // namespace

ShipAtlas MakeBossAtlas(int boss)
{
    const BossPlan& plan = kPlans[boss];
    ShipAtlas atlas{plan.name, 512,
                    std::string("The boss ") + plan.name + " of " + style::kAreas[plan.area].name +
                        " in parts that break off: engines, wings, hull, armour, turrets, core, weak point; its debris Page of four.",
                    {MakeBoss(boss)}};
    atlas.cuts = BossFightCuts(boss, atlas.ships.front());
    return atlas;
}
