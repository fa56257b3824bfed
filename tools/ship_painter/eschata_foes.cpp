#include <cmath>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// The rest of the dust sea's creatures and craft, beside the four of its first atlas: the fry
// a skate splits into, a diver that swims under the dust, a spined mine and a sail skiff.
// Each reads by its outline alone: a small arrowhead, a long eel with a wide jaw, a round
// burr of spines, a narrow hull over a triangle of sail. All face down the screen (+y).
namespace dust_sea {
namespace {

constexpr float kUp = -1.0f;
constexpr float kPi = 3.14159265f;

Ship Fry(const ShipPalette& p)
{
    // A skate's half: an arrowhead with two fin tips, quick and small.
    Strokes hull = Hull(Polygon({{0, 9}, {8, -2}, {6, -5}, {0, -3}, {-6, -5}, {-8, -2}}), p);
    hull.push_back(Trim(Capsule({0, -2}, {0, 6}, 0.8f), p));
    Append(hull, Light(1.8f, p.light, 0, 1, 3.0f));
    return ShipBuilder("Fry", 2, false)
        .Part("FyHull", 24, 24, hull, "Hull", {{0, 0}})
        .Debris("FyDebr", 16, p, 35)
        .Build();
}

Ship Lurker(const ShipPalette& p)
{
    // An eel seen from above: a wide jaw at the front, the body in three segments behind it.
    Strokes jaw = Hull(Union(Ellipse(12.0f, 9.0f), Polygon({{-12, 2}, {-7, 14}, {0, 8}, {7, 14}, {12, 2}})), p);
    jaw.push_back(Trim(Ellipse(2.5f, 1.2f), p, -6, -1));
    jaw.push_back(Trim(Ellipse(2.5f, 1.2f), p, 6, -1));
    Append(jaw, Light(2.5f, p.light, 0, 0, 4.0f));
    Strokes segment = Plate(Ellipse(8.0f, 7.0f), p);
    segment.push_back(Trim(Capsule({-5, 0}, {5, 0}, 0.8f), p));
    Strokes tail = Plate(Polygon({{0, 6}, {6, -2}, {0, -10}, {-6, -2}}), p);
    return ShipBuilder("Lurker", 2, false)
        .Part("LkTail", 24, 32, tail, "Tail", {{0, -36}})
        .Part("LkSeg", 24, 24, segment, "Seg", {{0, -26}, {0, -16}})
        .Part("LkJaw", 32, 40, jaw, "Jaw", {{0, 0}})
        .Debris("LkDebr", 16, p, 36)
        .Build();
}

Ship Urchin(const ShipPalette& p)
{
    // A burr of twelve spines round a dark shell with a warning light; the spines turn slowly.
    Strokes spines;
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * kPi / 6.0f;
        const Point tip = {std::sin(angle) * 14.0f, std::cos(angle) * 14.0f};
        spines.push_back(Gun({std::sin(angle) * 6.0f, std::cos(angle) * 6.0f}, tip, 1.6f, p));
    }
    Strokes shell = Hull(Circle(8.0f), p);
    shell.push_back(Trim(Ring(5.0f, 0.8f), p));
    Append(shell, Light(2.5f, Mix(style::kWarning, p.light, 0.4f), 0, 0, 4.0f));
    Ship urchin = ShipBuilder("Urchin", 2, false)
                      .Part("UcSpine", 40, 40, spines, "Spines", {{0, 0}})
                      .Part("UcShell", 24, 24, shell, "Shell", {{0, 0}})
                      .Debris("UcDebr", 16, p, 37)
                      .Build();
    urchin.animes = {TurningAnime("Drift", 240, true, "Spines", 360.0f)};
    return urchin;
}

Ship Skiff(const ShipPalette& p)
{
    // A narrow hull over the triangular sail set across it; it runs sideways over the dust.
    Strokes hull = Hull(Polygon({{0, 20}, {5, 10}, {5, -14}, {0, -18}, {-5, -14}, {-5, 10}}), p);
    hull.push_back(Trim(Capsule({0, -12}, {0, 14}, 0.8f), p));
    Append(hull, Light(2.2f, p.light, 0, 0, 3.5f));
    Strokes sail = Plate(Polygon({{-18, 6}, {18, 6}, {0, -10}}), p);
    sail.push_back(Trim(Capsule({-14, 4}, {14, 4}, 0.8f), p));
    sail.push_back(Trim(Capsule({0, -7}, {0, 4}, 0.8f), p));
    return ShipBuilder("Skiff", 2, false)
        .Part("SfEng", 24, 32, Engine(3.0f, p, 0, 2, kUp), "Engine", {{0, -20}})
        .Part("SfSail", 56, 32, sail, "Sail", {{0, -2}})
        .Part("SfHull", 16, 48, hull, "Hull", {{0, 0}})
        .Debris("SfDebr", 16, p, 38)
        .Build();
}

}  // namespace
}  // namespace dust_sea

ShipAtlas MakeEschataSwarmAtlas()
{
    return MakeGarrisonAtlas("FoeEsc2", 2, "fry, diver, mine and skiff in parts, and each one's debris Page of four.",
                             {dust_sea::Fry, dust_sea::Lurker, dust_sea::Urchin, dust_sea::Skiff});
}
