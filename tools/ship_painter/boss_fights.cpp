#include "tools/ship_painter/boss_fights.h"

#include <string>

#include "tools/ship_painter/ship_cut.h"

namespace {

// Where a bone of the ship rests, so an animation can move it from there.
Point RestOf(const Ship& ship, const std::string& bone)
{
    for (const Placement& placement : ship.placements)
        if (placement.bone == bone)
            return {placement.x, placement.y};
    return {0, 0};
}

// The bone moves `by` from where it rests and turns to `turn` degrees over the frames.
AnimeTrack Slide(const Ship& ship, const std::string& bone, Point by, float turn, int frames)
{
    const Point rest = RestOf(ship, bone);
    return {bone,
            {{AnimeKey::kPos, 0, rest.x, rest.y},
             {AnimeKey::kPos, frames, rest.x + by.x, rest.y + by.y},
             {AnimeKey::kRot, 0, 0, 0},
             {AnimeKey::kRot, frames, turn, 0}}};
}

AnimeTrack Turn(const std::string& bone, float from, float to, int frames)
{
    return {bone, {{AnimeKey::kRot, 0, from, 0}, {AnimeKey::kRot, frames, to, 0}}};
}

// The body's armour plates part, turning outward, and the core turns a half: the body bares
// itself for its next phase and says "Ready" once open.
ShipAnime Part(const Ship& body, const std::string& name, int frames, float spread, float tilt)
{
    ShipAnime anime{name, frames, false, {}, {{frames, "Ready", ""}}};
    anime.tracks.push_back(Slide(body, "ArmourL", {-spread, spread * 0.5f}, -tilt, frames));
    anime.tracks.push_back(Slide(body, "ArmourR", {spread, spread * 0.5f}, tilt, frames));
    anime.tracks.push_back(Turn("Core", 0, 180, frames));
    return anime;
}

// The last phase: the core spins fast and the weak point swells and shrinks with it.
ShipAnime Fury(int frames)
{
    ShipAnime anime{"Fury", frames, true, {Turn("Core", 0, 720, frames)}, {}};
    anime.tracks.push_back({"Weak",
                            {{AnimeKey::kScale, 0, 1, 1},
                             {AnimeKey::kScale, frames / 4, 1.35f, 1.35f},
                             {AnimeKey::kScale, frames / 2, 1, 1},
                             {AnimeKey::kScale, frames * 3 / 4, 1.35f, 1.35f},
                             {AnimeKey::kScale, frames, 1, 1}}});
    return anime;
}

// The last pose: the body shudders, keels over and sinks while its plates fall away and the
// weak point goes dark; "Burst" at the end is the moment of the great blast.
ShipAnime Fall(const Ship& body, int frames, float keel)
{
    ShipAnime anime{"Fall", frames, false, {}, {{frames, "Burst", ""}}};
    AnimeTrack root{"Root", {}};
    for (int frame = 0; frame <= frames; frame += 4) {
        const float shake = (frame / 4) % 2 == 0 ? 2.5f : -2.5f;
        root.keys.push_back({AnimeKey::kPos, frame, shake, shake * 0.4f});
    }
    root.keys.push_back({AnimeKey::kRot, 0, 0, 0});
    root.keys.push_back({AnimeKey::kRot, frames, keel, 0});
    root.keys.push_back({AnimeKey::kScale, 0, 1, 1});
    root.keys.push_back({AnimeKey::kScale, frames, 0.8f, 0.8f});
    anime.tracks.push_back(root);
    anime.tracks.push_back(Slide(body, "ArmourL", {-26, 30}, -80, frames));
    anime.tracks.push_back(Slide(body, "ArmourR", {30, 24}, 95, frames));
    anime.tracks.push_back({"Weak", {{AnimeKey::kAlpha, 0, 255, 0}, {AnimeKey::kAlpha, frames, 0, 0}}});
    return anime;
}

std::vector<ShipAnime> BodyAnimes(const Ship& body, float keel)
{
    return {TurningAnime("Open", 40, false, "Core", 90.0f, "Ready", 40), Part(body, "Draw", 30, 6, 14), Fury(60),
            Fall(body, 96, keel)};
}

const std::vector<std::string> kBody = {"Engine", "Engine2", "Hull", "ArmourL", "ArmourR", "Core", "Weak"};

std::string BodyAbout(const Ship& ship, const std::string& parts)
{
    return "The body of " + ship.name + " for its fight: its pieces but " + parts +
           ", which ride on the bare\n     bones of their names, and the animations its script plays.";
}

std::string PartAbout(const Ship& ship, const std::string& part)
{
    return "A part of " + ship.name + " that breaks off in its fight: " + part + ", about its own centre.";
}

// A part drawn behind the body it rides on, as wings are on the whole ship, and above the ground.
Ship BackPartCut(const Ship& ship, const ShipCutPlan& plan)
{
    Ship part = CutShip(ship, plan);
    part.phase = -1;
    return part;
}

std::vector<Ship> KnightCuts(const Ship& ship)
{
    Ship body = CutShip(ship, {"Jet", kBody, {"WingL", "WingR"}, "", BodyAbout(ship, "its wings and their turrets")});
    body.animes = BodyAnimes(body, -18);
    return {body, BackPartCut(ship, {"JetWngL", {"WingL", "Turret"}, {}, "WingL", PartAbout(ship, "the left wing with its turret")}),
            BackPartCut(ship, {"JetWngR", {"WingR", "Turret2"}, {}, "WingR", PartAbout(ship, "the right wing with its turret")})};
}

std::vector<Ship> AuthaCuts(const Ship& ship)
{
    std::vector<std::string> shown = kBody;
    shown.insert(shown.begin() + 2, {"WingL", "WingR"});
    Ship body = CutShip(ship, {"Autha", shown, {"Turret", "Turret2", "Turret3", "Turret4"}, "", BodyAbout(ship, "its four turrets")});
    body.animes = BodyAnimes(body, 14);
    // The guns stand over the wings and the hull, as on the whole ship: drawn after the body.
    return {body, CutShip(ship, {"AuthaGn", {"Turret"}, {}, "Turret", PartAbout(ship, "a turret")})};
}

// Area 2 (Arsenal): a body that keeps its wings and loses its turrets, each turret a part of
// its own drawn over the body, as AUTHA's are.
std::vector<Ship> TurretCuts(const Ship& ship, const std::string& name, const std::string& gun,
                             const std::vector<std::string>& turrets, const std::string& about, float keel)
{
    std::vector<std::string> shown = kBody;
    shown.insert(shown.begin() + 2, {"WingL", "WingR"});
    if (ship.placements.front().bone == "FinL")
        shown.insert(shown.begin(), {"FinL", "FinR"});
    Ship body = CutShip(ship, {name, shown, turrets, "", BodyAbout(ship, about)});
    body.animes = BodyAnimes(body, keel);
    return {body, CutShip(ship, {gun, {"Turret"}, {}, "Turret", PartAbout(ship, "a turret")})};
}

// Relict: the Sacred Keeper (boss 5) loses its two crystal wings, each with its two turrets;
// ERASE (boss 6) keeps its wings and fins and loses its six turrets (TurretCuts).
std::vector<Ship> SacredCuts(const Ship& ship)
{
    Ship body = CutShip(ship, {"Sacred", kBody, {"WingL", "WingR"}, "", BodyAbout(ship, "its wings and their turrets")});
    body.animes = BodyAnimes(body, 16);
    return {body,
            BackPartCut(ship, {"SacrWgL", {"WingL", "Turret", "Turret3"}, {}, "WingL", PartAbout(ship, "the left wing with its turrets")}),
            BackPartCut(ship, {"SacrWgR", {"WingR", "Turret2", "Turret4"}, {}, "WingR", PartAbout(ship, "the right wing with its turrets")})};
}

// Esperanza, the exodus ark of the third area: each wing breaks off with the two turrets it
// carries, so a broken side of the ark falls silent.
std::vector<Ship> EsperanzaCuts(const Ship& ship)
{
    Ship body = CutShip(ship, {"Exodus", kBody, {"WingL", "WingR"}, "", BodyAbout(ship, "its wings and their turrets")});
    body.animes = BodyAnimes(body, 22);
    return {body,
            BackPartCut(ship, {"ExoWngL", {"WingL", "Turret", "Turret3"}, {}, "WingL", PartAbout(ship, "the left wing with its two turrets")}),
            BackPartCut(ship, {"ExoWngR", {"WingR", "Turret2", "Turret4"}, {}, "WingR", PartAbout(ship, "the right wing with its two turrets")})};
}

}  // namespace

std::vector<Ship> BossFightCuts(int boss, const Ship& ship)
{
    if (boss == 0)
        return KnightCuts(ship);
    if (boss == 1)
        return AuthaCuts(ship);
    // Area 2 (Arsenal): the Gigas Wall's core and A.T.I.S.
    if (boss == 2)
        return TurretCuts(ship, "Gigas", "GigasGn", {"Turret", "Turret2"}, "its two turrets", 8);
    if (boss == 3)
        return TurretCuts(ship, "Atis", "AtisGn", {"Turret", "Turret2", "Turret3", "Turret4"}, "its four turrets", -16);
    // Relict: the Sacred Keeper and ERASE.
    if (boss == 4)
        return EsperanzaCuts(ship);
    if (boss == 5)
        return SacredCuts(ship);
    if (boss == 6)
        return TurretCuts(ship, "Erase", "EraseGn", {"Turret", "Turret2", "Turret3", "Turret4", "Turret5", "Turret6"},
                          "its six turrets", -22);
    return {};
}
