#include <algorithm>
#include <cmath>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/boss_fights.h"
#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// A boss faces down like every enemy. Its parts can each break off: two wings, two armour
// plates over the hull's sides, the hull, turrets on the wings and the hull, the core at the
// origin and a weak point that glows in the warning colour. Each area draws them in its own
// shapes: Ancient octagons with gold stars, Arsenal boxes with hazard stripes, Eschata
// ellipses and crescents, Relict crystal diamonds and shards.
namespace {

constexpr float kUp = -1.0f;
constexpr float kMargin = 6.0f;  // the room round a part's outline for its rim and glow

enum HullKind { kOctagon, kTemple, kBox, kEllipse, kDiamond };

struct BossPlan {
    const char* name;
    const char* code;  // the first two characters of every piece
    int area;
    HullKind hull;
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

// Two bosses of an area differ in outline: swept wings against forward claws, one pair of
// wings against two, a shard pair against a double shard pair round the largest hull.
const BossPlan kPlans[kBossCount] = {
    {"Boss11", "Ba", 0, kOctagon, 90, 30, 44, 24, 44, 18, -30, 0, 9, 1, -30},
    {"Boss12", "Bb", 0, kTemple, 100, 38, 50, 30, 50, 12, 44, 0, 10, 2, -38},
    {"Boss21", "Bc", 1, kBox, 98, 34, 48, 28, 52, 40, 0, 0, 9, 1, 30},
    {"Boss22", "Bd", 1, kBox, 108, 40, 58, 32, 56, 30, 24, 70, 11, 2, -40},
    {"Boss31", "Be", 2, kEllipse, 136, 36, 74, 26, 68, 20, 34, 84, 13, 2, 54},
    {"Boss41", "Bf", 3, kDiamond, 122, 28, 64, 22, 48, 10, -46, 0, 10, 2, -44},
    {"Boss42", "Bg", 3, kDiamond, 152, 40, 80, 30, 72, 14, -60, 104, 14, 3, 52},
};

// A cell side on the grid that holds `half` pixels each way from its centre, with the margin.
int GridSide(float half)
{
    const int side = static_cast<int>(std::ceil(2.0f * (half + kMargin)));
    return (side + style::kGrid - 1) / style::kGrid * style::kGrid;
}

Shape HullShape(const BossPlan& b)
{
    switch (b.hull) {
    case kOctagon:
        return Union(RegularPolygon(8, b.hull_w, 22.5f), RoundBox(b.hull_w * 0.55f, b.hull_h, 6.0f));
    case kTemple:
        return Union(Circle(b.hull_w * 0.9f),
                     Union(RoundBox(b.hull_w * 0.45f, b.hull_h, 4.0f), RoundBox(b.hull_w, b.hull_h * 0.25f, 4.0f)));
    case kBox:
        return RoundBox(b.hull_w, b.hull_h, 7.0f);
    case kEllipse:
        return Ellipse(b.hull_w, b.hull_h);
    default:
        return Polygon({{0, b.hull_h}, {b.hull_w, 0}, {b.hull_w * 0.4f, -b.hull_h}, {-b.hull_w * 0.4f, -b.hull_h}, {-b.hull_w, 0}});
    }
}

Strokes HullStrokes(const BossPlan& b, const ShipPalette& p)
{
    Strokes hull = Hull(HullShape(b), p);
    switch (b.hull) {
    case kOctagon:
        hull.push_back(Trim(Cut(Star(8, b.core * 2.2f, b.core * 1.5f), Circle(b.core * 1.3f)), p));
        for (float y : {b.hull_h * 0.6f, -b.hull_h * 0.6f})
            Append(hull, Plate(RegularPolygon(8, b.hull_w * 0.3f, 22.5f), p, 0, y));
        break;
    case kTemple:
        hull.push_back(Trim(Ring(b.hull_w * 0.7f, 1.5f), p));
        for (float x : {-b.hull_w * 0.8f, b.hull_w * 0.8f})
            Append(hull, Plate(RoundBox(3.0f, b.hull_h * 0.22f, 1.0f), p, x, 0));
        Append(hull, Plate(Star(5, b.hull_w * 0.3f, b.hull_w * 0.15f), p, 0, b.hull_h * 0.72f));
        break;
    case kBox:
        for (int i = 0; i < 7; ++i)
            hull.push_back(Trim(Rotated(RoundBox(2.0f, 6.0f, 0.5f), 45.0f), p, -18.0f + 6.0f * static_cast<float>(i), b.hull_h * 0.7f));
        Append(hull, Plate(RoundBox(b.hull_w * 0.6f, b.hull_h * 0.2f, 2.0f), p, 0, -b.hull_h * 0.6f));
        break;
    case kEllipse:
        Append(hull, Ribs(b.hull_w, b.hull_h, {-0.7f * b.hull_h, -0.45f * b.hull_h, 0.45f * b.hull_h, 0.7f * b.hull_h}, 0.8f, 3.5f, p));
        break;
    default:
        hull.push_back(Trim(Capsule({0, -b.hull_h * 0.8f}, {0, b.hull_h * 0.85f}, 1.0f), p));
        hull.push_back(Trim(Capsule({-b.hull_w * 0.8f, 0}, {b.hull_w * 0.8f, 0}, 1.0f), p));
        break;
    }
    return hull;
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

Strokes WingStrokes(const Centred& wing, const BossPlan& b, const ShipPalette& p)
{
    Strokes strokes = Hull(Polygon(wing.points), p);
    const Point root = {wing.points.front().x, (wing.points.front().y + wing.points.back().y) / 2.0f};
    const Point tip = {wing.points[1].x, wing.points[1].y + (b.area == 3 ? 0.0f : b.wing_tip / 2.0f)};
    const Point along = {tip.x - root.x, tip.y - root.y};
    // Inlay lines along the wing, and a plate at its middle.
    for (float t : {0.25f, 0.75f})
        strokes.push_back(Trim(Capsule({root.x + along.x * 0.15f, root.y + along.y * 0.15f + (t - 0.5f) * b.wing_tip},
                                       {root.x + along.x * 0.85f, root.y + along.y * 0.85f + (t - 0.5f) * b.wing_tip * 0.6f}, 1.0f),
                               p));
    Append(strokes, Plate(RegularPolygon(b.area == 1 ? 4 : 6, std::min(b.wing_tip, 16.0f) * 0.5f + 3.0f, 45.0f), p,
                          root.x + along.x * 0.5f, root.y + along.y * 0.5f));
    Append(strokes, Light(2.0f, p.light, tip.x + 4.0f, tip.y, 3.0f));
    return strokes;
}

Strokes ArmourStrokes(const BossPlan& b, const ShipPalette& p, float half_w, float half_h)
{
    const Shape shard = Polygon({{half_w, -half_h}, {half_w, half_h * 0.4f}, {0, half_h}, {-half_w, 0}, {-half_w * 0.2f, -half_h}});
    const Shape plate = b.area == 2 ? Ellipse(half_w, half_h) : b.area == 3 ? shard : RoundBox(half_w, half_h, 3.0f);
    Strokes armour = Plate(plate, p);
    armour.push_back(Trim(RoundBox(1.2f, half_h * 0.6f, 0.5f), p, -half_w * 0.4f, 0));
    return armour;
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

Ship MakeBoss(const BossPlan& b)
{
    const ShipPalette p = BossPalette(b.area);
    const std::string code = b.code;
    const Centred wing = CentreOf(WingCorners(b));
    const float armour_w = b.hull_w * 0.35f, armour_h = b.hull_h * 0.45f;
    ShipBuilder builder(b.name, b.area, true);
    if (b.fin_reach > 0.0f) {
        BossPlan fin = b;
        fin.reach = b.fin_reach;
        fin.wing_chord = b.wing_chord * 0.6f;
        fin.wing_tip = b.wing_tip * 0.7f;
        fin.wing_sweep = b.wing_sweep * 0.8f;
        const Centred fins = CentreOf(WingCorners(fin));
        builder.Pair(code + "Fin", GridSide(fins.half.x), GridSide(fins.half.y), WingStrokes(fins, fin, p), "Fin", -fins.centre.x,
                     fins.centre.y - b.hull_h * 0.55f);
    }
    // Engines grow with the hull; the nozzle sits low in its cell, the exhaust's glow above it.
    const float engine = 4.0f + b.hull_w / 8.0f, engine_y = -b.hull_h - engine * 0.4f;
    builder.Part(code + "Eng", GridSide(engine * 2.3f), GridSide(engine * 2.9f), Engine(engine, p, 0, engine * 1.2f, kUp), "Engine",
                 {{-b.hull_w * 0.5f, engine_y - engine * 1.2f}, {b.hull_w * 0.5f, engine_y - engine * 1.2f}})
        .Pair(code + "Wing", GridSide(wing.half.x), GridSide(wing.half.y), WingStrokes(wing, b, p), "Wing", -wing.centre.x,
              wing.centre.y)
        .Part(code + "Hull", GridSide(b.hull_w), GridSide(b.hull_h), HullStrokes(b, p), "Hull", {{0, 0}})
        .Pair(code + "Arm", GridSide(armour_w), GridSide(armour_h), ArmourStrokes(b, p, armour_w, armour_h), "Armour",
              b.hull_w * 0.75f, b.hull_h * 0.15f);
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
                    {MakeBoss(plan)}};
    atlas.cuts = BossFightCuts(boss, atlas.ships.front());
    return atlas;
}
