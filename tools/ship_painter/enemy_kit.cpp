/*
 * Draws each area's enemy ships as stroke lists and gathers them into one atlas per area. Each
 * design builds strokes from the shared kit (hulls, plates, trims, lights, barrels, engines) and
 * hands them to a ShipBuilder chain. That chain names and sizes each cell, places it at offsets
 * from the ship's origin and adds a debris page before Build returns the Ship. MakeEnemyAtlas
 * fetches the area's enemy palette, calls that area's four designs in order and collects the
 * ships.
 */
#include <cmath>
#include <functional>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// Enemies fly down the screen: noses and guns point down (+y), engines glow up. Each area has
// a fodder, a gunship, a turret and a carrier, told apart by outline alone: a kite, a hexagon
// on pylons, a capped standing stone, a ribbed ellipse; a cross of rotors, a forward-swept
// bird, an octagon, a box with containers; a ray, a crescent, a float, a whale; a star in a
// ring, a needle in a ring, a triangle, a hexagonal ring round a floating core.
namespace {

// Direction arguments for Barrel and Engine along y: guns point kDown, the way the enemies fly,
// and exhausts point kUp, behind them.
constexpr float kUp = -1.0f, kDown = 1.0f;

// Takes the first list by value, so a new list can be built inline from temporaries, as Wisp's
// parts are, without changing any named list.
Strokes Add(Strokes a, const Strokes& b)
{
    Append(a, b);
    return a;
}

// A gun turret seen from above: a hull that turns about the cell's centre, its barrels, and a
// light at the pivot.
Strokes Turret(const Shape& head, const std::vector<float>& barrel_x, float length, const ShipPalette& p)
{
    Strokes turret;
    // Each barrel starts at its x on the pivot's row and points down; Bunker's {-4, 4} gives twin
    // guns 8 apart.
    for (float x : barrel_x)
        Append(turret, Barrel(2.5f, length, p, x, 0, kDown));
    Append(turret, Hull(head, p));
    Append(turret, Light(3.0f, p.light, 0, 0, 4.0f));
    return turret;
}

// Barrels fanned out from the pivot, `degrees` apart.
Strokes FanTurret(const Shape& head, int barrels, float degrees, float length, const ShipPalette& p)
{
    Strokes turret;
    for (int i = 0; i < barrels; ++i) {
        // Centres the fan on straight down: 3 barrels 28 degrees apart get -28, 0 and 28 degrees,
        // converted to radians.
        const float angle = (static_cast<float>(i) - static_cast<float>(barrels - 1) / 2.0f) * degrees * 3.14159265f / 180.0f;
        // Sine gives x and cosine gives y, so angle 0 points along +y and positive angles swing
        // toward +x; 28 degrees at length 20 puts the tip near (9.4, 17.7).
        const Point tip = {std::sin(angle) * length, std::cos(angle) * length};
        turret.push_back(Gun({0, 0}, tip, 2.5f, p));
        // A small light-rimmed dot marks each muzzle.
        turret.push_back({Circle(1.5f), {style::kWhite, p.light, 1.2f}, tip.x, tip.y});
    }
    Append(turret, Hull(head, p));
    Append(turret, Light(3.0f, p.light, 0, 0, 4.0f));
    return turret;
}

// --- Ancient: stone and tarnished gold ---

Ship Wisp(const ShipPalette& p)
{
    // The nose is at y 14, the leading +y side, the kite is widest at y -1 and its tail is at y
    // -11.
    const Shape kite = Polygon({{0, 14}, {8, -1}, {0, -11}, {-8, -1}});
    // A circle with a slightly smaller one, moved 4 toward +x, cut away leaves a crescent thickest
    // on its -x side; the trim repeats it smaller, with its cut moved 2.
    const Shape fin = Cut(Circle(9.0f), Moved(Circle(8.5f), 4.0f, 0.0f));
    return ShipBuilder("Wisp", 0, false)
        .Pair("WiFin", 24, 32, Add(Plate(fin, p), {Trim(Cut(Circle(7.5f), Moved(Circle(7.5f), 2.0f, 0.0f)), p)}), "Fin", 8, -2)
        .Part("WiHull", 32, 40, Add(Add(Hull(kite, p), {Trim(Capsule({0, -7}, {0, 10}, 0.8f), p)}), Light(2.5f, p.light, 0, 0, 4.0f)),
              "Hull", {{0, 0}})
        .Debris("WiDebr", 16, p, 11)
        .Build();
}

Ship Censer(const ShipPalette& p)
{
    // The pylon plate is raised 4, and a short barrel hangs from its low end at y 9, pointing
    // down.
    Strokes pylon = Plate(RoundBox(4.0f, 13.0f, 2.0f), p, 0, -4);
    Append(pylon, Barrel(2.0f, 8.0f, p, 0, 9, kDown));
    Strokes hull = Hull(RegularPolygon(6, 17.0f, 30.0f), p);
    Append(hull, Plate(RegularPolygon(6, 10.0f, 30.0f), p));
    hull.push_back(Trim(Cut(Star(6, 7.0f, 3.5f), Circle(3.5f)), p));
    Append(hull, Light(3.0f, p.light, 0, 0, 4.0f));
    // The engine goes at (0, -18), behind a hull that faces down the screen.
    return ShipBuilder("Censer", 0, false)
        .Part("CeEng", 24, 32, Engine(4.0f, p, 0, 4, kUp), "Engine", {{0, -18}})
        .Pair("CePyl", 24, 48, pylon, "Pylon", 20, 6)
        .Part("CeArm", 56, 16, Plate(RoundBox(22.0f, 2.5f, 1.0f), p), "Arm", {{0, 2}})
        .Part("CeHull", 48, 48, hull, "Hull", {{0, 0}})
        .Debris("CeDebr", 24, p, 12)
        .Build();
}

Ship Obelisk(const ShipPalette& p)
{
    // A tall block with a pointed cap, like the standing stone it is named for.
    Strokes base = Plate(Polygon({{-14, -16}, {0, -26}, {14, -16}, {14, 24}, {-14, 24}}), p);
    // Two mirrored corner marks: sx flips the triangle's horizontal leg, so each sits at (±12, 22)
    // and points inward from the base's bottom corners at (±14, 24).
    for (int corner = 0; corner < 2; ++corner) {
        const float sx = corner == 0 ? -1.0f : 1.0f;
        base.push_back(Trim(Polygon({{0, 0}, {-6.0f * sx, 0}, {0, -6.0f}}), p, 12.0f * sx, 22.0f));
    }
    // A trim triangle inside the pointed cap, whose apex is at y -26.
    base.push_back(Trim(Polygon({{0, -22}, {9, -16}, {-9, -16}}), p));
    base.push_back(Trim(Ring(11.0f, 1.2f), p));
    // Base and turret both sit at the origin, so the turret turns about the stone's centre; unlike
    // Bunker, no collision or animation is assigned here.
    return ShipBuilder("Obelisk", 0, false)
        .Part("ObBase", 48, 64, base, "Base", {{0, 0}})
        .Part("ObTur", 32, 64, Turret(RoundBox(8.0f, 9.0f, 3.0f), {0}, 22.0f, p), "Turret", {{0, 0}})
        .Debris("ObDebr", 24, p, 13)
        .Build();
}

Ship Ark(const ShipPalette& p)
{
    Strokes hull = Hull(Ellipse(28.0f, 60.0f), p);
    Append(hull, Ribs(28.0f, 60.0f, {-40.0f, -22.0f, 22.0f, 40.0f}, 0.86f, 3.0f, p));
    // Two ports flank the centre at x ±12, each with a small light 6 below it at y 14.
    for (float x : {-12.0f, 12.0f}) {
        hull.push_back({RoundBox(4.0f, 7.0f, 2.0f), {style::kInk, Scaled(p.hull_rim, 0.5f), 2.0f, style::kInk, 1.0f}, x, 8});
        Append(hull, Light(1.5f, p.light, x, 14, 3.0f));
    }
    hull.push_back(Trim(RegularPolygon(4, 8.0f), p));
    Append(hull, Light(4.0f, p.light, 0, 0, 5.0f));
    // A capsule running from y -24 to 24, with a thin trim line down its middle.
    Strokes pod = Plate(Capsule({0, -24}, {0, 24}, 8.0f), p);
    pod.push_back(Trim(Capsule({0, -18}, {0, 18}, 1.2f), p));
    // The engines at (±14, -62) sit just past the hull's top end, whose ellipse is given 60 along
    // y.
    return ShipBuilder("Ark", 0, false)
        .Part("AkEng", 24, 40, Engine(5.0f, p, 0, 6, kUp), "Engine", {{-14, -62}, {14, -62}})
        .Pair("AkPod", 32, 72, pod, "Pod", 34, 4)
        .Part("AkHull", 72, 136, hull, "Hull", {{0, 0}})
        .Debris("AkDebr", 32, p, 14)
        .Build();
}

// --- Arsenal: gunmetal plates and rust marks ---

Ship Drone(const ShipPalette& p)
{
    // Two crossing capsules make an X whose arms end at (±11, ±11); the four rotors are placed at
    // (±12, ±12), over those ends.
    Strokes hull = Plate(Union(Capsule({-11, -11}, {11, 11}, 2.0f), Capsule({-11, 11}, {11, -11}, 2.0f)), p);
    Append(hull, Hull(RoundBox(7.0f, 7.0f, 2.0f), p));
    Append(hull, Light(2.5f, p.light, 0, 0, 4.0f));
    // One rotor with a trim disc at its hub, drawn once and placed four times.
    Strokes rotor = Plate(Ring(5.5f, 1.5f), p);
    rotor.push_back(Trim(Circle(2.0f), p));
    return ShipBuilder("Drone", 1, false)
        .Part("DrHull", 40, 40, hull, "Hull", {{0, 0}})
        .Part("DrRotor", 24, 24, rotor, "Rotor", {{-12, -12}, {12, -12}, {-12, 12}, {12, 12}})
        .Debris("DrDebr", 16, p, 21)
        .Build();
}

Ship Gunbird(const ShipPalette& p)
{
    // The nose is at y 24 and the tail at -24; the engine goes at y -26, just behind it.
    Strokes hull = Hull(Polygon({{0, 24}, {5, 14}, {6, -16}, {3, -24}, {-3, -24}, {-6, -16}, {-5, 14}}), p);
    Append(hull, Plate(RoundBox(3.0f, 7.0f, 1.5f), p, 0, -8));
    Append(hull, Light(2.5f, p.light, 0, 0, 4.0f));
    Strokes wing = Hull(Polygon({{12, -10}, {12, 4}, {-14, 14}, {-17, 10}, {-5, -6}}), p);
    wing.push_back(Trim(Capsule({-13, 10}, {-9, 7}, 1.5f), p));
    wing.push_back(Trim(Capsule({-7, 6}, {-3, 3}, 1.5f), p));
    // The twin guns at (±7, 14) point down beside the nose.
    return ShipBuilder("Gunbird", 1, false)
        .Part("GbEng", 24, 32, Engine(4.0f, p, 0, 4, kUp), "Engine", {{0, -26}})
        .Pair("GbWing", 48, 40, wing, "Wing", 16, -2)
        .Part("GbGun", 16, 32, Barrel(2.0f, 11.0f, p, 0, -6, kDown), "Gun", {{-7, 14}, {7, 14}})
        .Part("GbHull", 24, 64, hull, "Hull", {{0, 0}})
        .Debris("GbDebr", 24, p, 22)
        .Build();
}

Ship Bunker(const ShipPalette& p)
{
    Strokes base = Plate(RegularPolygon(8, 27.0f, 22.5f), p);
    // Five diagonal slashes 6 apart: x runs -12, -6, 0, 6, 12, all at y 20.
    for (int i = 0; i < 5; ++i)
        base.push_back(Trim(Rotated(RoundBox(1.5f, 4.0f, 0.5f), 45.0f), p, -12.0f + 6.0f * static_cast<float>(i), 20));
    // Four rivets, one per quadrant: i from 0 to 3 gives (-18, -12), (18, -12), (-18, 12) and (18,
    // 12).
    for (int i = 0; i < 4; ++i)
        base.push_back({Circle(1.5f), {Mix(p.plate, style::kWhite, 0.5f), p.plate, 1.0f, style::kInk, 1.0f},
                        i % 2 == 0 ? -18.0f : 18.0f, i < 2 ? -12.0f : 12.0f});
    // Kept in a local so that collides and animes can be assigned after Build, replacing whatever
    // those members held.
    Ship bunker = ShipBuilder("Bunker", 1, false)
                      .Part("BuBase", 64, 64, base, "Base", {{0, 0}})
                      .Part("BuTur", 40, 56, Turret(RoundBox(10.0f, 9.0f, 3.0f), {-4, 4}, 18.0f, p), "Turret", {{0, 0}})
                      .Debris("BuDebr", 24, p, 23)
                      .Build();
    // Its body is its two parts; its turret sweeps a full turn and fires halfway round.
    bunker.collides = {{"Base", 26.0f}, {"Turret", 11.0f}};
    bunker.animes = {TurningAnime("Sweep", 120, true, "Turret", 360.0f, "Fire", 60)};
    return bunker;
}

Ship Hauler(const ShipPalette& p)
{
    // A long box with plates near both ends at y ±34, six slashes from x -15 to 15 at y 14, and a
    // light at the centre.
    Strokes hull = Hull(RoundBox(24.0f, 56.0f, 5.0f), p);
    for (float y : {-34.0f, 34.0f})
        Append(hull, Plate(RoundBox(17.0f, 14.0f, 2.0f), p, 0, y));
    for (int i = 0; i < 6; ++i)
        hull.push_back(Trim(Rotated(RoundBox(1.5f, 5.0f, 0.5f), 45.0f), p, -15.0f + 6.0f * static_cast<float>(i), 14));
    Append(hull, Light(4.0f, p.light, 0, 0, 5.0f));
    Strokes cargo = Plate(RoundBox(9.0f, 30.0f, 2.0f), p);
    // Two thin ink bands cross the container at y ±12, splitting it into three.
    for (float y : {-12.0f, 12.0f})
        cargo.push_back({RoundBox(9.0f, 0.8f, 0.0f), {style::kInk, style::kInk, 1.0f}, 0, y});
    cargo.push_back(Trim(RoundBox(2.0f, 22.0f, 1.0f), p, -4, 0));
    // Four engines: two at the hull's back at (±12, -62) and two more at (±34, -34).
    return ShipBuilder("Hauler", 1, false)
        .Part("HaEng", 24, 40, Engine(5.0f, p, 0, 6, kUp), "Engine", {{-12, -62}, {12, -62}, {-34, -34}, {34, -34}})
        .Pair("HaCarg", 32, 72, cargo, "Cargo", 34, 6)
        .Part("HaHull", 64, 128, hull, "Hull", {{0, 0}})
        .Debris("HaDebr", 32, p, 24)
        .Build();
}

// --- Eschata: teal sea and sand ---

Ship Skate(const ShipPalette& p)
{
    // The wing tips reach x ±15 and the nose y 11; the back edge lies at y -6, notched to -8 in
    // the middle.
    const Shape ray = Polygon({{0, 11}, {5, 4}, {15, -3}, {13, -6}, {4, -6}, {0, -8}, {-4, -6}, {-13, -6}, {-15, -3}, {-5, 4}});
    Strokes hull = Hull(ray, p, 0, -1);
    hull.push_back(Trim(Ellipse(3.0f, 1.2f), p, -7, -2));
    hull.push_back(Trim(Ellipse(3.0f, 1.2f), p, 7, -2));
    Append(hull, Light(2.5f, p.light, 0, 1, 4.0f));
    // A thin tail from y -10 to 8 with a light at its far end, placed at (0, -14), behind the
    // hull.
    Strokes tail = Plate(Capsule({0, -10}, {0, 8}, 1.8f), p);
    Append(tail, Light(1.5f, p.light, 0, -10, 3.0f));
    return ShipBuilder("Skate", 2, false)
        .Part("SkTail", 16, 40, tail, "Tail", {{0, -14}})
        .Part("SkHull", 40, 32, hull, "Hull", {{0, 0}})
        .Debris("SkDebr", 16, p, 31)
        .Build();
}

Ship Manta(const ShipPalette& p)
{
    Strokes hull = Hull(Ellipse(10.0f, 20.0f), p);
    Append(hull, Plate(Ellipse(4.0f, 6.0f), p, 0, -11));
    Append(hull, Light(3.0f, p.light, 0, 0, 4.0f));
    // An ellipse with a slightly flatter one, moved 4 toward -x and 9 toward +y, cut away leaves a
    // crescent hollowed on its leading side.
    const Shape crescent = Cut(Ellipse(22.0f, 16.0f), Moved(Ellipse(22.0f, 14.0f), -4.0f, 9.0f));
    Strokes wing = Hull(crescent, p);
    // The trim repeats the crescent smaller, with its cut moved 7 toward +y.
    wing.push_back(Trim(Cut(Ellipse(18.0f, 12.0f), Moved(Ellipse(19.0f, 12.0f), -4.0f, 7.0f)), p));
    // The guns at (±6, 18) point down ahead of the hull.
    return ShipBuilder("Manta", 2, false)
        .Pair("MaWing", 56, 48, wing, "Wing", 20, -2)
        .Part("MaGun", 16, 32, Barrel(2.0f, 10.0f, p, 0, -6, kDown), "Gun", {{-6, 18}, {6, 18}})
        .Part("MaHull", 32, 56, hull, "Hull", {{0, 0}})
        .Debris("MaDebr", 24, p, 32)
        .Build();
}

Ship Buoy(const ShipPalette& p)
{
    // A disc of 24 with a trim ring at 18.
    Strokes base = Plate(Circle(24.0f), p);
    base.push_back(Trim(Ring(18.0f, 1.2f), p));
    for (int i = 0; i < 6; ++i) {
        // Six lights every 60 degrees at radius 21, between the ring and the rim; i 1 gives about
        // (10.5, 18.2).
        const float angle = static_cast<float>(i) * 3.14159265f / 3.0f;
        Append(base, Light(1.6f, p.light, 21.0f * std::cos(angle), 21.0f * std::sin(angle), 2.0f));
    }
    // The turret is FanTurret's three barrels, 28 degrees apart and 20 long, turning about the
    // buoy's centre.
    return ShipBuilder("Buoy", 2, false)
        .Part("ByBase", 64, 64, base, "Base", {{0, 0}})
        .Part("ByTur", 56, 56, FanTurret(Circle(10.0f), 3, 28.0f, 20.0f, p), "Turret", {{0, 0}})
        .Debris("ByDebr", 24, p, 33)
        .Build();
}

Ship Whale(const ShipPalette& p)
{
    Strokes hull = Hull(Ellipse(24.0f, 62.0f), p);
    Append(hull, Ribs(24.0f, 62.0f, {-42.0f, -24.0f, 24.0f, 42.0f}, 0.83f, 4.0f, p));
    // An ellipse with itself, moved 3 toward -y, cut away leaves a thin lower rim: an ink mouth
    // line at y 52, near the hull's front.
    hull.push_back({Cut(Ellipse(12.0f, 6.0f), Moved(Ellipse(12.0f, 6.0f), 0, -3)), {style::kInk, style::kInk, 1.0f}, 0, 52});
    Append(hull, Light(4.0f, p.light, 0, 0, 5.0f));
    Strokes fin = Hull(Polygon({{12, -14}, {12, 12}, {-14, -18}, {-12, -24}}), p);
    fin.push_back(Trim(Capsule({-10, -19}, {8, -4}, 1.0f), p));
    // Flukes spread sideways and curl back.
    Strokes tail = Hull(Union(Cut(Ellipse(21.0f, 10.0f), Moved(Ellipse(19.0f, 10.0f), 0, -6)), RoundBox(5.0f, 8.0f, 3.0f)), p, 0, -2);
    Append(tail, Light(2.0f, p.light, -14, 2, 3.0f));
    Append(tail, Light(2.0f, p.light, 14, 2, 3.0f));
    // The tail goes at (0, -66), behind a hull given 62 along y.
    return ShipBuilder("Whale", 2, false)
        .Part("WhTail", 56, 40, tail, "Tail", {{0, -66}})
        .Pair("WhFin", 40, 56, fin, "Fin", 32, -6)
        .Part("WhHull", 64, 144, hull, "Hull", {{0, 0}})
        .Debris("WhDebr", 32, p, 34)
        .Build();
}

// --- Relict: void navy and pale cyan starlight ---

Ship Mote(const ShipPalette& p)
{
    // A four-pointed star with a centre light; the halo is a separate part at the same origin.
    Strokes hull = Hull(Star(4, 15.0f, 4.0f), p);
    Append(hull, Light(2.5f, p.light, 0, 0, 4.0f));
    Strokes halo = Plate(Ring(8.0f, 1.2f), p);
    for (int i = 0; i < 4; ++i) {
        // Four trim dots at 45, 135, 225 and 315 degrees on radius 8, the halo ring's own radius:
        // i 0 gives about (5.66, 5.66).
        const float angle = (45.0f + 90.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        halo.push_back(Trim(Circle(1.4f), p, 8.0f * std::cos(angle), 8.0f * std::sin(angle)));
    }
    return ShipBuilder("Mote", 3, false)
        .Part("MoHalo", 32, 32, halo, "Halo", {{0, 0}})
        .Part("MoHull", 40, 40, hull, "Hull", {{0, 0}})
        .Debris("MoDebr", 16, p, 41)
        .Build();
}

Ship Lancer(const ShipPalette& p)
{
    // A needle from the nose at y 42 back to y -28, widest at y 4; the engine goes at y -34,
    // behind it.
    Strokes hull = Hull(Polygon({{0, 42}, {5, 4}, {4, -28}, {-4, -28}, {-5, 4}}), p);
    hull.push_back(Trim(Capsule({0, 14}, {0, 34}, 0.8f), p));
    Append(hull, Light(2.5f, p.light, 0, 0, 4.0f));
    // An elliptical band: a 22 by 7 ellipse with a 17 by 3.5 one cut from its middle, with dots at
    // x ±20 near its ends.
    Strokes ring = Plate(Cut(Ellipse(22.0f, 7.0f), Ellipse(17.0f, 3.5f)), p);
    ring.push_back(Trim(Circle(1.5f), p, -20, 0));
    ring.push_back(Trim(Circle(1.5f), p, 20, 0));
    return ShipBuilder("Lancer", 3, false)
        .Part("LaEng", 24, 40, Engine(4.0f, p, 0, 6, kUp), "Engine", {{0, -34}})
        .Part("LaRing", 64, 32, ring, "Ring", {{0, 4}})
        .Part("LaHull", 24, 96, hull, "Hull", {{0, 0}})
        .Debris("LaDebr", 24, p, 42)
        .Build();
}

Ship Prism(const ShipPalette& p)
{
    // A triangle with a triangular band between sizes 20 and 17 trimmed inside it.
    Strokes base = Plate(RegularPolygon(3, 26.0f, 180.0f), p);
    base.push_back(Trim(Cut(RegularPolygon(3, 20.0f, 180.0f), RegularPolygon(3, 17.0f, 180.0f)), p));
    // A long diamond with its point at y 20, down the screen, placed at the base's origin.
    Strokes emitter = Hull(Polygon({{0, 20}, {6, 0}, {0, -10}, {-6, 0}}), p);
    emitter.push_back(Trim(Polygon({{0, 14}, {2, 2}, {-2, 2}}), p));
    Append(emitter, Light(2.5f, p.light, 0, 0, 4.0f));
    return ShipBuilder("Prism", 3, false)
        .Part("PrBase", 64, 64, base, "Base", {{0, 0}})
        .Part("PrTur", 32, 56, emitter, "Turret", {{0, 0}})
        .Debris("PrDebr", 24, p, 43)
        .Build();
}

Ship Vault(const ShipPalette& p)
{
    // A hexagonal frame: the 50 hexagon with the 36 one cut out.
    Strokes frame = Hull(Cut(RegularPolygon(6, 50.0f, 30.0f), RegularPolygon(6, 36.0f, 30.0f)), p);
    for (int i = 0; i < 6; ++i) {
        // Six bosses every 60 degrees from 30, at radius 43, midway between 36 and 50; sine gives
        // x as in FanTurret, so i 0 sits near (21.5, 37.2).
        const float angle = (static_cast<float>(i) * 60.0f + 30.0f) * 3.14159265f / 180.0f;
        Append(frame, Plate(RegularPolygon(6, 6.0f, 30.0f), p, 43.0f * std::sin(angle), 43.0f * std::cos(angle)));
    }
    // The core is a separate part at the same origin, inside the frame's hole.
    Strokes core = Hull(RegularPolygon(6, 15.0f), p);
    core.push_back(Trim(Ring(10.0f, 1.0f), p));
    Append(core, Light(6.0f, p.light, 0, 0, 6.0f));
    // The engines go at (±22, -50), behind the frame.
    return ShipBuilder("Vault", 3, false)
        .Part("VaEng", 24, 40, Engine(5.0f, p, 0, 6, kUp), "Engine", {{-22, -50}, {22, -50}})
        .Part("VaHull", 112, 112, frame, "Frame", {{0, 0}})
        .Part("VaCore", 48, 48, core, "Core", {{0, 0}})
        .Debris("VaDebr", 32, p, 44)
        .Build();
}

}  // namespace

ShipAtlas MakeEnemyAtlas(int area)
{
    // Rows follow the area index, and each row lists fodder, gunship, turret and carrier; being
    // static, the table is built once, on the first call.
    static const std::function<Ship(const ShipPalette&)> kDesigns[style::kAreaCount][4] = {
        {Wisp, Censer, Obelisk, Ark},
        {Drone, Gunbird, Bunker, Hauler},
        {Skate, Manta, Buoy, Whale},
        {Mote, Lancer, Prism, Vault},
    };
    static const char* const kNames[style::kAreaCount] = {"FoeAnc", "FoeArs", "FoeEsc", "FoeRel"};
    // The palette is fetched once and shared by all four designs of the area.
    const ShipPalette palette = EnemyPalette(area);
    // area indexes these tables directly, so it must lie between 0 and kAreaCount - 1; the ship
    // list starts empty and is filled below.
    ShipAtlas atlas{kNames[area], 512,
                    std::string("The enemies of ") + style::kAreas[area].name +
                        ": fodder, gunship, turret and carrier in parts, and each one's debris Page of four.",
                    {}};
    // Ships enter the atlas in the row's order.
    for (const auto& design : kDesigns[area])
        atlas.ships.push_back(design(palette));
    return atlas;
}
