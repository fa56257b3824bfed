#include <cmath>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// The rest of the Ancient ruins' garrison, beside the four of its first atlas: a diver, a
// swordsman, a shield-bearer, a snarer, a beam tower and a pod turret. Each reads by its
// outline alone: a thin dart, a hooded kite with one long arm, a squat block behind a brow
// plate, a crescent with horns, a buttressed round plinth with a crystal, a small round lamp.
// All face down the screen (+y); engines glow up.
namespace garrison {
namespace {

constexpr float kUp = -1.0f, kDown = 1.0f;
constexpr float kPi = 3.14159265f;

Ship Shard(const ShipPalette& p)
{
    // A narrow dart, all point: it dives.
    Strokes hull = Hull(Polygon({{0, 20}, {5, 2}, {4, -14}, {0, -10}, {-4, -14}, {-5, 2}}), p);
    hull.push_back(Trim(Capsule({0, -4}, {0, 14}, 0.9f), p));
    Append(hull, Light(2.0f, p.light, 0, -2, 3.5f));
    const Strokes vane = Plate(Polygon({{2, 6}, {2, -6}, {-7, -12}, {-6, -2}}), p);
    return ShipBuilder("Shard", 0, false)
        .Part("SdEng", 24, 32, Engine(3.0f, p, 0, 2, kUp), "Engine", {{0, -14}})
        .Pair("SdVane", 24, 32, vane, "Vane", 7, -4)
        .Part("SdHull", 24, 48, hull, "Hull", {{0, 0}})
        .Debris("SdDebr", 16, p, 15)
        .Build();
}

Ship Paladin(const ShipPalette& p)
{
    // A hooded kite whose right arm reaches out: its sickle is held from the arm's end.
    Strokes hull = Hull(Polygon({{0, 22}, {13, 4}, {11, -12}, {0, -20}, {-11, -12}, {-13, 4}}), p);
    Append(hull, Plate(Polygon({{0, -16}, {8, -9}, {0, -3}, {-8, -9}}), p));
    hull.push_back(Trim(Cut(Star(4, 6.0f, 2.5f), Circle(1.5f)), p, 0, 6));
    Append(hull, Light(2.5f, p.light, 0, 6, 4.0f));
    Strokes pauldron = Plate(Ellipse(6.0f, 8.0f), p);
    pauldron.push_back(Trim(Ring(3.5f, 0.8f), p));
    // The arm's bone sits at the gauntlet, where the sickle starts; the arm reaches up and in
    // from it to the shoulder.
    Strokes arm = Plate(Capsule({-3, -14}, {0, -2}, 3.0f), p);
    Append(arm, Hull(RoundBox(4.0f, 4.0f, 1.5f), p));
    Append(arm, Light(1.5f, p.light, 0, 0, 3.0f));
    return ShipBuilder("Paladin", 0, false)
        .Part("PlEng", 24, 32, Engine(4.0f, p, 0, 4, kUp), "Engine", {{0, -22}})
        .Part("PlArm", 24, 40, arm, "Arm", {{17, 14}})
        .Pair("PlPaul", 24, 24, pauldron, "Paul", 14, -6)
        .Part("PlHull", 40, 56, hull, "Hull", {{0, 0}})
        .Debris("PlDebr", 16, p, 16)
        .Build();
}

Ship Rampart(const ShipPalette& p)
{
    // A squat block that walks behind a brow plate; its shield is the attack's ring round it.
    Strokes hull = Hull(RoundBox(18.0f, 15.0f, 5.0f), p);
    Append(hull, Ribs(18.0f, 15.0f, {-6.0f, 2.0f}, 0.8f, 1.5f, p));
    Append(hull, Light(3.0f, p.light, 0, -4, 4.5f));
    Strokes brow = Plate(Polygon({{-22, -4}, {22, -4}, {18, 6}, {0, 9}, {-18, 6}}), p);
    for (float x : {-12.0f, 0.0f, 12.0f})
        brow.push_back(Trim(RoundBox(1.2f, 3.0f, 0.5f), p, x, 1));
    Strokes tread = Plate(RoundBox(5.0f, 14.0f, 2.0f), p);
    for (float y : {-8.0f, 0.0f, 8.0f})
        tread.push_back({RoundBox(5.0f, 0.7f, 0.0f), {style::kInk, style::kInk, 1.0f}, 0, y});
    return ShipBuilder("Rampart", 0, false)
        .Pair("RmTrd", 16, 40, tread, "Tread", 22, -2)
        .Part("RmHull", 48, 40, hull, "Hull", {{0, 0}})
        .Part("RmBrow", 56, 24, brow, "Brow", {{0, 16}})
        .Debris("RmDebr", 24, p, 17)
        .Build();
}

Ship Augur(const ShipPalette& p)
{
    // A crescent with its horns forward, a snare ring hung between them.
    const Shape crescent = Cut(Ellipse(22.0f, 14.0f), Moved(Ellipse(18.0f, 12.0f), 0.0f, 9.0f));
    Strokes hull = Hull(crescent, p);
    hull.push_back(Trim(Cut(Ellipse(18.0f, 10.0f), Moved(Ellipse(16.0f, 10.0f), 0.0f, 7.0f)), p));
    Append(hull, Light(2.5f, p.light, 0, -10, 4.0f));
    Strokes snare = Plate(Ring(7.0f, 1.5f), p);
    for (int i = 0; i < 3; ++i) {
        const float angle = (static_cast<float>(i) * 120.0f + 90.0f) * kPi / 180.0f;
        snare.push_back(Trim(Circle(1.3f), p, 7.0f * std::cos(angle), 7.0f * std::sin(angle)));
    }
    Append(snare, Light(2.0f, p.light, 0, 0, 3.5f));
    return ShipBuilder("Augur", 0, false)
        .Part("GuEng", 24, 32, Engine(4.0f, p, 0, 4, kUp), "Engine", {{0, -16}})
        .Part("GuHull", 56, 40, hull, "Hull", {{0, 0}})
        .Part("GuSnar", 24, 24, snare, "Snare", {{0, 6}})
        .Debris("GuDebr", 24, p, 18)
        .Build();
}

Ship Beacon(const ShipPalette& p)
{
    // A round plinth of the ruins on four buttresses, turning with its crystal: the beam
    // leaves the crystal's tip.
    Strokes plinth = Plate(Union(Circle(19.0f), Union(RoundBox(25.0f, 5.0f, 2.0f), RoundBox(5.0f, 25.0f, 2.0f))), p);
    plinth.push_back(Trim(Ring(15.0f, 1.2f), p));
    for (int i = 0; i < 4; ++i) {
        const float angle = static_cast<float>(i) * kPi / 2.0f;
        plinth.push_back(Trim(Rotated(RoundBox(2.0f, 2.0f, 0.5f), 45.0f), p, 22.0f * std::sin(angle), 22.0f * std::cos(angle)));
    }
    Strokes crystal = Plate(Circle(9.0f), p);
    Append(crystal, Hull(Polygon({{0, 22}, {5, 4}, {0, -8}, {-5, 4}}), p));
    crystal.push_back(Trim(Polygon({{0, 16}, {1.8f, 5}, {-1.8f, 5}}), p));
    Append(crystal, Light(2.5f, p.light, 0, 20, 4.0f));
    return ShipBuilder("Beacon", 0, false)
        .Part("TwBase", 56, 56, plinth, "Base", {{0, 0}})
        .Part("TwTur", 24, 56, crystal, "Turret", {{0, 0}})
        .Debris("TwDebr", 24, p, 19)
        .Build();
}

Ship Lantern(const ShipPalette& p)
{
    // A small round lamp with one short barrel, made to sit on a carrier's pod.
    Strokes turret = Barrel(2.5f, 10.0f, p, 0, 4, kDown);
    Append(turret, Hull(Circle(8.0f), p));
    turret.push_back(Trim(Ring(5.0f, 0.8f), p));
    Append(turret, Light(2.5f, p.light, 0, 0, 4.0f));
    return ShipBuilder("Lantern", 0, false)
        .Part("LnTur", 24, 40, turret, "Turret", {{0, 0}})
        .Debris("LnDebr", 16, p, 20)
        .Build();
}

}  // namespace
}  // namespace garrison

ShipAtlas MakeGarrisonAtlas(const char* name, int area, const char* kinds, std::initializer_list<ShipDesign> designs)
{
    const ShipPalette palette = EnemyPalette(area);
    ShipAtlas atlas{name, 256, std::string("More enemies of ") + style::kAreas[area].name + ": " + kinds, {}};
    for (ShipDesign design : designs)
        atlas.ships.push_back(design(palette));
    return atlas;
}

ShipAtlas MakeAncientGarrisonAtlas()
{
    return MakeGarrisonAtlas("FoeAnc2", 0,
                             "diver, swordsman, shield-bearer, snarer, beam tower and pod turret in parts, and each one's "
                             "debris Page of four.",
                             {garrison::Shard, garrison::Paladin, garrison::Rampart, garrison::Augur, garrison::Beacon,
                              garrison::Lantern});
}
