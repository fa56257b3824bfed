#include <cmath>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// The rest of the Arsenal's garrison, beside the four of its first atlas: a turret on rails,
// a shielded walker, a gun pod, a warhead, a saw cutter and the fortress's bastion. Each reads
// by its outline alone: a gun carriage astride a long rail, a wide-legged crab behind a
// bulkhead, a stubby barrel drum, a finned shell, a disc with one long arm, a wall section of
// riveted plates. All face down the screen (+y); engines glow up.
namespace arsenal {
namespace {

constexpr float kUp = -1.0f, kDown = 1.0f;
constexpr float kPi = 3.14159265f;

// Hazard stripes across a band: short slanted bars `step` apart from x0 to x1 at height y.
Strokes Stripes(float x0, float x1, float y, float step, float half_height, const ShipPalette& p)
{
    Strokes stripes;
    for (float x = x0; x <= x1 + 0.01f; x += step)
        stripes.push_back(Trim(Rotated(RoundBox(1.4f, half_height, 0.4f), 40.0f), p, x, y));
    return stripes;
}

Ship Trolley(const ShipPalette& p)
{
    // A gun carriage riding a rail that runs across its cell: the rail goes where it goes.
    Strokes rail = Plate(RoundBox(40.0f, 3.0f, 1.0f), p);
    for (float x : {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f})
        rail.push_back({RoundBox(0.8f, 3.0f, 0.0f), {style::kInk, style::kInk, 1.0f}, x, 0});
    Strokes carriage = Hull(RoundBox(16.0f, 12.0f, 3.0f), p);
    Append(carriage, Stripes(-10.0f, 10.0f, -8.0f, 5.0f, 3.0f, p));
    for (float x : {-12.0f, 12.0f})
        carriage.push_back(Trim(Circle(2.0f), p, x, 6));
    Strokes gun = Barrel(4.0f, 22.0f, p, 0, 0, kDown);
    Append(gun, Plate(RoundBox(6.0f, 6.0f, 2.0f), p));
    Append(gun, Light(2.5f, p.light, 0, 0, 4.0f));
    return ShipBuilder("Trolley", 1, false)
        .Part("TrRail", 88, 16, rail, "Rail", {{0, -4}})
        .Part("TrCarr", 40, 32, carriage, "Carr", {{0, 0}})
        .Part("TrGun", 24, 56, gun, "Gun", {{0, 0}})
        .Debris("TrDebr", 24, p, 25)
        .Build();
}

Ship Strider(const ShipPalette& p)
{
    // A crab of a walker: four splayed legs, a squat body and a bulkhead across its front.
    Strokes body = Hull(Union(RoundBox(14.0f, 12.0f, 4.0f), Circle(11.0f)), p);
    body.push_back(Trim(Ring(6.0f, 1.0f), p));
    Append(body, Light(3.0f, p.light, 0, 0, 4.5f));
    Strokes leg = Plate(Path({{8, -8}, {-4, -2}, {-10, 8}}, 3.0f, 2.0f), p);
    leg.push_back(Trim(Circle(1.6f), p, -10, 8));
    Strokes bulkhead = Plate(Polygon({{-20, -4}, {20, -4}, {16, 5}, {-16, 5}}), p);
    Append(bulkhead, Stripes(-14.0f, 14.0f, 0.5f, 5.0f, 3.0f, p));
    return ShipBuilder("Strider", 1, false)
        .Pair("SrLeg", 32, 32, leg, "Leg", 18, -8)
        .Pair("SrFoot", 32, 32, Shifted(leg, 0, 2), "Foot", 18, 10)
        .Part("SrBody", 40, 32, body, "Body", {{0, 0}})
        .Part("SrBulk", 48, 16, bulkhead, "Bulk", {{0, 16}})
        .Debris("SrDebr", 24, p, 26)
        .Build();
}

Ship Gunpod(const ShipPalette& p)
{
    // A stubby drum with a short double barrel, to stand on the floor or ride a carrier.
    Strokes drum = Hull(RegularPolygon(8, 12.0f, 22.5f), p);
    drum.push_back(Trim(Ring(8.0f, 1.0f), p));
    for (int i = 0; i < 4; ++i) {
        const float angle = (45.0f + 90.0f * static_cast<float>(i)) * kPi / 180.0f;
        drum.push_back(Trim(Circle(1.3f), p, 9.5f * std::cos(angle), 9.5f * std::sin(angle)));
    }
    Strokes guns;
    for (float x : {-3.5f, 3.5f})
        Append(guns, Barrel(2.2f, 12.0f, p, x, 4, kDown));
    Append(guns, Light(2.5f, p.light, 0, 0, 4.0f));
    return ShipBuilder("Gunpod", 1, false)
        .Part("GpDrum", 32, 32, drum, "Drum", {{0, 0}})
        .Part("GpGun", 24, 48, guns, "Gun", {{0, 0}})
        .Debris("GpDebr", 16, p, 27)
        .Build();
}

Ship Warhead(const ShipPalette& p)
{
    // A finned shell, nose down, its motor glowing behind.
    Strokes shell = Hull(Union(Ellipse(6.0f, 13.0f), Polygon({{-6, 0}, {6, 0}, {0, 17}})), p);
    shell.push_back(Trim(RoundBox(5.0f, 1.0f, 0.3f), p, 0, 4));
    Append(shell, Light(2.0f, p.light, 0, 0, 3.0f));
    const Strokes fin = Plate(Polygon({{2, -4}, {2, 6}, {-5, -4}, {-5, -9}}), p);
    return ShipBuilder("Warhead", 1, false)
        .Part("WdEng", 24, 32, Engine(3.0f, p, 0, 2, kUp), "Engine", {{0, -14}})
        .Pair("WdFin", 16, 24, fin, "Fin", 6, -8)
        .Part("WdShell", 24, 40, shell, "Shell", {{0, 0}})
        .Debris("WdDebr", 16, p, 28)
        .Build();
}

Ship Cutter(const ShipPalette& p)
{
    // A disc with one long arm reaching down and right: its saw is held from the arm's end.
    Strokes disc = Hull(Circle(14.0f), p);
    disc.push_back(Trim(Cut(Star(6, 9.0f, 4.0f), Circle(2.5f)), p));
    Append(disc, Light(2.5f, p.light, 0, 0, 4.0f));
    Strokes arm = Plate(Capsule({-4, -14}, {0, 0}, 3.0f), p);
    Append(arm, Hull(Circle(4.5f), p));
    Append(arm, Light(1.5f, p.light, 0, 0, 3.0f));
    Strokes rim = Plate(Ring(17.0f, 2.0f), p);
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * kPi / 4.0f;
        rim.push_back(Trim(Circle(1.2f), p, 17.0f * std::cos(angle), 17.0f * std::sin(angle)));
    }
    return ShipBuilder("Cutter", 1, false)
        .Part("CtEng", 24, 32, Engine(4.0f, p, 0, 4, kUp), "Engine", {{0, -18}})
        .Part("CtRim", 48, 48, rim, "Rim", {{0, 0}})
        .Part("CtDisc", 40, 40, disc, "Disc", {{0, 0}})
        .Part("CtArm", 24, 40, arm, "Arm", {{16, 18}})
        .Debris("CtDebr", 16, p, 29)
        .Build();
}

Ship Bastion(const ShipPalette& p)
{
    // A section of the fortress wall: a long riveted block with a striped parapet and two
    // gun turrets standing on it.
    Strokes wall = Plate(RoundBox(92.0f, 26.0f, 4.0f), p);
    for (float x : {-46.0f, 0.0f, 46.0f})
        wall.push_back({RoundBox(0.8f, 24.0f, 0.0f), {style::kInk, style::kInk, 1.0f}, x, 0});
    for (float x = -84.0f; x <= 84.0f; x += 14.0f)
        for (float y : {-20.0f, 20.0f})
            wall.push_back(Trim(Circle(1.3f), p, x, y));
    Append(wall, Stripes(-80.0f, 80.0f, 12.0f, 8.0f, 4.0f, p));
    Strokes keep = Hull(RoundBox(22.0f, 16.0f, 4.0f), p);
    Append(keep, Light(3.0f, p.light, 0, 0, 5.0f));
    Strokes turret;
    for (float x : {-4.0f, 4.0f})
        Append(turret, Barrel(2.5f, 16.0f, p, x, 2, kDown));
    Append(turret, Hull(RoundBox(9.0f, 9.0f, 3.0f), p));
    Append(turret, Light(2.5f, p.light, 0, 0, 4.0f));
    Ship bastion = ShipBuilder("Bastion", 1, false)
                       .Part("BsWall", 200, 64, wall, "Wall", {{0, 0}})
                       .Part("BsKeep", 56, 40, keep, "Keep", {{0, 0}})
                       .Part("BsTur", 32, 48, turret, "Turret", {{-56, 6}, {56, 6}})
                       .Debris("BsDebr", 32, p, 60)
                       .Build();
    // Its body is the whole wall, three circles along it.
    bastion.collides = {{"Wall", 30.0f}, {"Turret", 30.0f}, {"Turret2", 30.0f}};
    return bastion;
}

}  // namespace
}  // namespace arsenal

ShipAtlas MakeArsenalGarrisonAtlas()
{
    const ShipPalette palette = EnemyPalette(1);
    ShipAtlas atlas{"FoeArs2", 512,
                    std::string("More enemies of ") + style::kAreas[1].name +
                        ": rail turret, walker, gun pod, warhead, cutter and the fortress's bastion in parts, and each "
                        "one's debris Page of four.",
                    {}};
    for (const auto& design : {arsenal::Trolley, arsenal::Strider, arsenal::Gunpod, arsenal::Warhead, arsenal::Cutter,
                               arsenal::Bastion})
        atlas.ships.push_back(design(palette));
    return atlas;
}
