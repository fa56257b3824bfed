#include "tools/ship_painter/boss_looks.h"

#include <cmath>
#include <utility>

#include "tools/atlas_maker/style.h"

// Each boss is drawn as one picture about its origin and cut into its parts' cells: a part
// shows the picture inside its cell and nothing beyond it, so parts that meet join without a
// seam and a part that breaks off takes its piece of the picture with it.
namespace {

constexpr float kFar = 1e6f;

// The strokes moved from the boss's frame into the cell's, each cut off a pixel inside the
// cell's border. The cut leaves no outline: the neighbouring part goes on with the picture.
Strokes InCell(Strokes strokes, const PartCell& cell)
{
    const float half_x = cell.half.x - 1.0f, half_y = cell.half.y - 1.0f;
    for (Stroke& stroke : strokes) {
        stroke.x -= cell.centre.x;
        stroke.y -= cell.centre.y;
        const float left = -stroke.x, top = -stroke.y;
        stroke.shape = [shape = std::move(stroke.shape), left, top, half_x, half_y](float x, float y) {
            return std::abs(x - left) <= half_x && std::abs(y - top) <= half_y ? shape(x, y) : kFar;
        };
    }
    return strokes;
}

// The shape grown inward by `by` pixels: its edge moved that far inside.
Shape Inset(Shape shape, float by)
{
    return [shape = std::move(shape), by](float x, float y) { return shape(x, y) + by; };
}

// The band of the shape between `from` and `to` pixels inside its edge.
Shape Band(const Shape& shape, float from, float to)
{
    return Cut(Inset(shape, from), Inset(shape, to));
}

Shape At(Shape shape, float x, float y)
{
    return Moved(std::move(shape), x, y);
}

Strokes Also(Strokes strokes, const Strokes& more)
{
    Append(strokes, more);
    return strokes;
}

// A light without a halo beyond `glow` pixels, in the palette's light colour.
Strokes Lamp(float radius, const ShipPalette& p, float x, float y, float glow = 2.5f)
{
    return Light(radius, p.light, x, y, glow);
}

// An armour plate over the hull's side, in its own cell, with a trim line down it.
Strokes Slab(const Shape& plate, const PartCell& cell, const ShipPalette& p)
{
    Strokes armour = Plate(plate, p);
    armour.push_back(Trim(RoundBox(1.2f, cell.half.y * 0.45f, 0.5f), p, -cell.half.x * 0.3f, 0));
    return armour;
}

// An engine low in its cell, its exhaust glowing above it.
Strokes Nozzle(const BossCells& c, const ShipPalette& p)
{
    return Engine(c.nozzle, p, 0, c.nozzle * 1.2f, -1.0f);
}

// The first area's knight: a crimson heater shield crossed by a silver sword, between two
// rounded silver pauldrons.
BossLook Knight(const BossCells& c)
{
    const ShipPalette p = {{0.68f, 0.12f, 0.22f, 1}, {0.30f, 0.04f, 0.11f, 1}, {0.40f, 0.44f, 0.52f, 1}, {0.98f, 0.80f, 0.34f, 1},
                           {1.00f, 0.78f, 0.34f, 1}};
    const Shape shield =
        Polygon({{-31, -46}, {31, -46}, {31, 6}, {27, 24}, {16, 38}, {0, 48}, {-16, 38}, {-27, 24}, {-31, 6}});
    Strokes hull = Hull(shield, p);
    hull.push_back(Trim(Band(shield, 3.0f, 5.0f), p));
    Append(hull, Plate(Capsule({-19, -38}, {17, 38}, 3.0f), p));
    Append(hull, Plate(Capsule({-24, -20}, {-3, -31}, 2.4f), p));
    const Shape pauldron = At(Ellipse(30, 24), -64, -12);
    ShipPalette lame = p;
    lame.plate = Mix(p.plate, p.hull_rim, 0.5f);
    Strokes wing = Plate(At(Ellipse(26, 14), -60, 12), lame);
    Append(wing, Plate(pauldron, p));
    wing.push_back(Trim(Band(pauldron, 4.0f, 5.5f), p));
    for (const Point& rivet : {Point{-86, -16}, Point{-64, -28}, Point{-42, -16}})
        wing.push_back(Trim(Circle(2.0f), p, rivet.x, rivet.y));
    // The armour plates are the shield's sides, so the shield parts when they do.
    return {p, InCell(hull, c.hull), InCell(wing, c.wing), {}, Nozzle(c, p), InCell(hull, c.armour)};
}

// AUTHA, the empress: a golden crown of five points over a violet band set with gems, pearls
// on its inner points.
BossLook Crown(const BossCells& c)
{
    const ShipPalette p = {{0.94f, 0.74f, 0.28f, 1}, {0.52f, 0.30f, 0.08f, 1}, {0.50f, 0.24f, 0.68f, 1}, {1.00f, 0.60f, 0.90f, 1},
                           {1.00f, 0.50f, 0.95f, 1}};
    const Shape band = RoundBox(110.0f, 9.0f, 2.0f);
    Strokes crown = Hull(Polygon({{-42, 53}, {-42, -9}, {-19, -38}, {-9, -6}, {0, -54}, {9, -6}, {19, -38}, {42, -9}, {42, 53}}), p);
    Append(crown, Hull(Polygon({{-106, 53}, {-106, -16}, {-101, -25}, {-60, 14}, {-22, -34}, {-22, 53}}), p));
    Append(crown, Hull(Polygon({{106, 53}, {106, -16}, {101, -25}, {60, 14}, {22, -34}, {22, 53}}), p));
    Append(crown, Plate(band, p, 0, 36));
    for (float x : {-88.0f, -64.0f, -40.0f, -16.0f, 16.0f, 40.0f, 64.0f, 88.0f})
        Append(crown, Plate(RegularPolygon(4, 5.0f), p, x, 36));
    Strokes hull = Also(crown, Lamp(3.5f, p, 0, 36));
    Strokes wing = Also(crown, Lamp(4.5f, p, -101, -22));
    const PartCell& a = c.armour;
    return {p,
            InCell(hull, c.hull),
            InCell(wing, c.wing),
            {},
            Lamp(4.0f, p, 0, 22),
            Slab(Polygon({{0, -a.half.y + 8}, {a.half.x - 8, 0}, {0, a.half.y - 8}, {-a.half.x + 8, 0}}), a, p)};
}

// The Gigas Wall: a grey rampart with battlements, two rows of lit windows along it, a keep in
// the middle with chimneys over it and a gate below.
BossLook Wall(const BossCells& c)
{
    const ShipPalette p = {{0.52f, 0.52f, 0.54f, 1}, {0.22f, 0.23f, 0.26f, 1}, {0.36f, 0.38f, 0.35f, 1}, {0.98f, 0.78f, 0.12f, 1},
                           {1.00f, 0.70f, 0.22f, 1}};
    Strokes wall;
    for (float x : {-98.0f, -81.0f, -64.0f, -47.0f, -30.0f})
        Append(wall, Hull(RoundBox(5.5f, 6.0f, 1.0f), p, x, -22));
    Append(wall, Hull(RoundBox(41.0f, 22.0f, 2.0f), p, -63, 4));
    for (float y : {-6.0f, 14.0f})
        for (float x = -98.0f; x <= -28.0f; x += 14.0f)
            Append(wall, Lamp(2.4f, p, x, y));
    Strokes keep;
    for (float x : {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f})
        Append(keep, Hull(RoundBox(5.0f, 5.0f, 1.0f), p, x, -48));
    Append(keep, Hull(RoundBox(38.0f, 48.0f, 2.0f), p, 0, 4));
    Append(keep, Plate(Union(RoundBox(14.0f, 10.0f, 1.0f), At(Circle(14.0f), 0, -10)), p, 0, 40));
    for (float y : {-34.0f, -20.0f})
        for (float x : {-26.0f, -13.0f, 13.0f, 26.0f})
            Append(keep, Lamp(2.4f, p, x, y));
    Strokes chimney = Hull(RoundBox(6.0f, 15.0f, 1.5f), p, 0, 6);
    Append(chimney, Lamp(3.0f, p, 0, -11));
    const PartCell& a = c.armour;
    Strokes buttress = Slab(RoundBox(a.half.x - 8.0f, a.half.y - 7.0f, 2.0f), a, p);
    for (int i = 0; i < 4; ++i)
        buttress.push_back(Trim(Intersect(Rotated(RoundBox(2.0f, 9.0f, 0.5f), 45.0f), RoundBox(a.half.x - 9.0f, 20.0f, 0)), p,
                                0, -15.0f + 10.0f * static_cast<float>(i)));
    return {p, InCell(keep, c.hull), InCell(wall, c.wing), {}, chimney, buttress};
}

// A.T.I.S.: a dark hexagon, its inner edge lit, with a single eye across it.
BossLook Eye(const BossCells& c)
{
    const ShipPalette p = {{0.22f, 0.26f, 0.32f, 1}, {0.06f, 0.08f, 0.12f, 1}, {0.32f, 0.38f, 0.44f, 1}, {0.35f, 1.00f, 0.55f, 1},
                           {0.40f, 1.00f, 0.62f, 1}};
    const Shape hex = Polygon({{-46, -56}, {46, -56}, {106, -4}, {46, 48}, {-46, 48}, {-106, -4}});
    Strokes frame = Hull(hex, p);
    frame.push_back(Trim(Band(hex, 6.0f, 8.0f), p));
    const Shape almond = Intersect(At(Circle(58.0f), 0, 40), At(Circle(58.0f), 0, -40));
    const Strokes eye = {{almond, {Mix(style::kWhite, p.trim, 0.25f), p.trim, 6.0f, style::kInk, 1.5f, WithAlpha(p.trim, 0.5f), 5.0f}},
                         {Band(almond, 3.0f, 4.5f), {p.trim, p.trim, 1.0f}}};
    const PartCell& a = c.armour;
    return {p, InCell(Also(frame, eye), c.hull), InCell(frame, c.wing), InCell(frame, c.fin), Nozzle(c, p),
            InCell(eye, a)};
}

// Esperanza, the ark: a bronze saucer ringed with lights, a green dome and a bridge at its
// stern, two masts behind it. The fins are the masts alone, so the ark that has lost its
// wings shows no piece of the saucer's rim.
BossLook Saucer(const BossCells& c)
{
    const ShipPalette p = {{0.82f, 0.66f, 0.44f, 1}, {0.38f, 0.25f, 0.12f, 1}, {0.26f, 0.54f, 0.50f, 1}, {0.62f, 0.96f, 0.90f, 1},
                           {0.55f, 1.00f, 0.92f, 1}};
    const Shape disc = At(Ellipse(138.0f, 42.0f), 0, 6);
    Strokes masts;
    for (float side : {-1.0f, 1.0f}) {
        Append(masts, Hull(Capsule({side * 54, -26}, {side * 64, -60}, 3.5f), p));
        Append(masts, Lamp(3.0f, p, side * 64, -62));
    }
    Strokes saucer = Also(masts, Hull(disc, p));
    saucer.push_back(Trim(Band(disc, 12.0f, 13.5f), p));
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 8.0f;
        Append(saucer, Lamp(2.5f, p, 130.0f * std::cos(angle), 6.0f + 36.0f * std::sin(angle)));
    }
    Strokes hull = saucer;
    Append(hull, Plate(RoundBox(20.0f, 36.0f, 6.0f), p, 0, -38));
    Append(hull, Plate(Circle(30.0f), p));
    hull.push_back(Trim(Ring(24.0f, 1.0f), p));
    // The armour plates are the deck beside the dome.
    return {p, InCell(hull, c.hull), InCell(saucer, c.wing), InCell(masts, c.fin), Nozzle(c, p), InCell(hull, c.armour)};
}

// The Sacred Keeper: an ivory triangle pointing down, trimmed in gold, a halo of light over
// its head.
BossLook Keeper(const BossCells& c)
{
    const ShipPalette p = {{0.93f, 0.90f, 0.80f, 1}, {0.56f, 0.50f, 0.34f, 1}, {0.88f, 0.68f, 0.26f, 1}, {0.55f, 0.90f, 1.00f, 1},
                           {0.60f, 0.95f, 1.00f, 1}};
    const Shape triangle = Polygon({{-124, -50}, {124, -50}, {0, 68}});
    Strokes body = Hull(triangle, p);
    Append(body, Plate(Band(triangle, 6.0f, 9.0f), p));
    body.push_back(Trim(Band(triangle, 20.0f, 21.5f), p));
    Strokes hull = body;
    hull.push_back({Ring(24.0f, 2.8f), {style::kWhite, p.trim, 2.0f, style::kInk, 1.0f, WithAlpha(p.trim, 0.6f), 4.0f}, 0, -38});
    const PartCell& a = c.armour;
    const float w = a.half.x - 7.0f, h = a.half.y - 7.0f;
    return {p,
            InCell(hull, c.hull),
            InCell(body, c.wing),
            {},
            Lamp(3.0f, p, 0, 8),
            Slab(Polygon({{w, -h}, {w, h * 0.4f}, {0, h}, {-w, 0}, {-w * 0.2f, -h}}), a, p)};
}

// ERASE: a black sword standing point down, its edges bright steel, a guard swept up like
// wings, a crimson fuller down its blade. The fins behind the guard are more of it.
BossLook Sword(const BossCells& c)
{
    const ShipPalette p = {{0.22f, 0.18f, 0.30f, 1}, {0.06f, 0.04f, 0.10f, 1}, {0.66f, 0.68f, 0.78f, 1}, {0.95f, 0.20f, 0.36f, 1},
                           {1.00f, 0.32f, 0.46f, 1}};
    const Shape blade = Polygon({{-28, -50}, {28, -50}, {28, 20}, {0, 84}, {-28, 20}});
    Strokes hull = Hull(RoundBox(7.0f, 20.0f, 2.0f), p, 0, -64);
    for (float y : {-80.0f, -70.0f, -60.0f})
        hull.push_back(Trim(RoundBox(7.0f, 1.2f, 0.5f), p, 0, y));
    Append(hull, Hull(blade, p));
    Append(hull, Plate(Band(blade, 0.0f, 8.0f), p));
    hull.push_back({Capsule({0, -40}, {0, 56}, 2.5f), {style::kWhite, p.trim, 2.0f, {}, 0, WithAlpha(p.trim, 0.5f), 4.0f}});
    Append(hull, Plate(RoundBox(36.0f, 6.0f, 2.0f), p, 0, -48));
    const Shape quillon = Polygon({{-24, -48}, {-90, -55}, {-155, -64}, {-100, -36}, {-24, 8}});
    Strokes guard = Hull(quillon, p);
    guard.push_back(Trim(Capsule({-30, -22}, {-146, -61}, 1.2f), p));
    Strokes pommel = Hull(RoundBox(14.0f, 4.5f, 2.0f), p, 0, 6);
    Append(pommel, Lamp(3.0f, p, 0, 6));
    return {p, InCell(hull, c.hull), InCell(guard, c.wing), InCell(guard, c.fin), pommel,
            InCell(Plate(Band(blade, 0.0f, 8.0f), p), c.armour)};
}

}  // namespace

BossLook PaintBossLook(int boss, const BossCells& cells)
{
    using Look = BossLook (*)(const BossCells&);
    static constexpr Look kLooks[] = {Knight, Crown, Wall, Eye, Saucer, Keeper, Sword};
    return kLooks[boss](cells);
}
