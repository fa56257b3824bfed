#include <cmath>

#include "tools/ship_painter/ship_builder.h"
#include "tools/ship_painter/ship_kit.h"

// The rest of the Relict garrison, beside the four of its first atlas: a swordsman of the
// mausoleum, a winged shield-bearer, an orrery that lays rings and a halo tower. Each reads by
// its outline alone: a tall robed spire with one long arm, a body between two swept wings
// under a halo, three nested rings round a bead, a column crowned with a ring. All face down
// the screen (+y); engines glow up.
namespace relict_garrison {
namespace {

constexpr float kUp = -1.0f;
constexpr float kPi = 3.14159265f;

Point OnCircle(float radius, float degrees)
{
    const float angle = degrees * kPi / 180.0f;
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Ship Acolyte(const ShipPalette& p)
{
    // A tall robed spire; its right arm reaches out and holds the long blade from its end.
    Strokes robe = Hull(Polygon({{0, 26}, {10, 10}, {14, -14}, {6, -24}, {-6, -24}, {-14, -14}, {-10, 10}}), p);
    robe.push_back(Trim(Capsule({0, -18}, {0, 20}, 0.9f), p));
    Append(robe, Plate(Polygon({{0, -20}, {6, -12}, {0, -6}, {-6, -12}}), p));
    Append(robe, Light(2.5f, p.light, 0, 4, 4.0f));
    Strokes arm = Plate(Capsule({-4, -16}, {0, -2}, 2.8f), p);
    Append(arm, Hull(RegularPolygon(4, 4.5f, 45.0f), p));
    Append(arm, Light(1.5f, p.light, 0, 0, 3.0f));
    const Strokes sleeve = Plate(Polygon({{3, 8}, {3, -8}, {-6, -12}, {-8, 2}}), p);
    return ShipBuilder("Acolyte", 3, false)
        .Part("AcEng", 24, 32, Engine(3.5f, p, 0, 3, kUp), "Engine", {{0, -26}})
        .Pair("AcSlv", 24, 32, sleeve, "Sleeve", 13, -2)
        .Part("AcArm", 32, 48, arm, "Arm", {{20, 16}})
        .Part("AcRobe", 40, 64, robe, "Hull", {{0, 0}})
        .Debris("AcDebr", 16, p, 61)
        .Build();
}

Ship Seraph(const ShipPalette& p)
{
    // A small body between two swept wings under a halo; its shield is the attack's ring.
    Strokes body = Hull(Polygon({{0, 18}, {8, 2}, {6, -14}, {-6, -14}, {-8, 2}}), p);
    Append(body, Light(3.0f, p.light, 0, 0, 4.5f));
    Strokes wing = Plate(Polygon({{6, -8}, {6, 6}, {-10, 14}, {-18, 4}, {-16, -14}}), p);
    for (float y : {-6.0f, 0.0f, 6.0f})
        wing.push_back(Trim(Capsule({2, y * 0.5f}, {-13, y}, 0.7f), p));
    Strokes halo = Plate(Ring(9.0f, 1.6f), p);
    Append(halo, Light(1.5f, p.light, 0, -9, 3.0f));
    return ShipBuilder("Seraph", 3, false)
        .Part("SeEng", 24, 32, Engine(3.5f, p, 0, 3, kUp), "Engine", {{0, -18}})
        .Pair("SeWing", 48, 40, wing, "Wing", 16, -2)
        .Part("SeBody", 32, 48, body, "Hull", {{0, 0}})
        .Part("SeHalo", 32, 32, halo, "Halo", {{0, -20}})
        .Debris("SeDebr", 24, p, 62)
        .Build();
}

Ship Orrery(const ShipPalette& p)
{
    // Three nested rings, each with a bead on it, round a glowing bead: they turn apart.
    Strokes outer = Plate(Ring(22.0f, 1.6f), p);
    outer.push_back(Trim(Circle(2.6f), p, 0, 22));
    Strokes inner = Plate(Ring(14.0f, 1.4f), p);
    const Point bead = OnCircle(14.0f, 200.0f);
    inner.push_back(Trim(Circle(2.2f), p, bead.x, bead.y));
    Strokes heart = Hull(Circle(7.0f), p);
    Append(heart, Light(3.0f, p.light, 0, 0, 4.0f));
    return ShipBuilder("Orrery", 3, false)
        .Part("OyEng", 24, 32, Engine(3.5f, p, 0, 3, kUp), "Engine", {{0, -26}})
        .Part("OyOuter", 56, 56, outer, "Outer", {{0, 0}})
        .Part("OyInner", 40, 40, inner, "Inner", {{0, 0}})
        .Part("OyHeart", 24, 24, heart, "Hull", {{0, 0}})
        .Debris("OyDebr", 24, p, 63)
        .Build();
}

Ship Nimbus(const ShipPalette& p)
{
    // A square plinth of the mausoleum with a column on it, crowned with a turning ring: the
    // beams leave the ring.
    Strokes plinth = Plate(RoundBox(24.0f, 24.0f, 4.0f), p);
    plinth.push_back(Trim(Cut(RoundBox(19.0f, 19.0f, 3.0f), RoundBox(17.0f, 17.0f, 2.0f)), p));
    for (int i = 0; i < 4; ++i) {
        const Point corner = OnCircle(24.0f, 45.0f + 90.0f * static_cast<float>(i));
        plinth.push_back(Trim(Circle(2.0f), p, corner.x, corner.y));
    }
    Strokes crown = Plate(Ring(13.0f, 2.0f), p);
    for (int i = 0; i < 6; ++i) {
        const Point tip = OnCircle(13.0f, 60.0f * static_cast<float>(i));
        crown.push_back(Trim(Star(4, 3.5f, 1.2f), p, tip.x, tip.y));
    }
    Append(crown, Hull(Circle(6.0f), p));
    Append(crown, Light(3.0f, p.light, 0, 0, 4.5f));
    return ShipBuilder("Nimbus", 3, false)
        .Part("NbBase", 56, 56, plinth, "Base", {{0, 0}})
        .Part("NbCrown", 40, 40, crown, "Turret", {{0, 0}})
        .Debris("NbDebr", 24, p, 64)
        .Build();
}

}  // namespace
}  // namespace relict_garrison

ShipAtlas MakeRelictGarrisonAtlas()
{
    return MakeGarrisonAtlas("FoeRel2", 3,
                             "swordsman, winged shield-bearer, ring layer and halo tower in parts, and each one's debris "
                             "Page of four.",
                             {relict_garrison::Acolyte, relict_garrison::Seraph, relict_garrison::Orrery, relict_garrison::Nimbus});
}
