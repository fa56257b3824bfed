#include "tools/ship_painter/fighter_animes.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fighter's bones, back to front, as the placements list them. The core marks the hit
// circle over everything: it stays on the fighter's point whatever the parts do.
enum Bone { kEngineL, kEngineR, kWingL, kWingR, kBody, kBlade, kCore, kBoneCount };

const char* const kBoneNames[kBoneCount] = {"EngineL", "EngineR", "WingL", "WingR", "Body", "Blade", "Core"};

// The frames of every Page: plain, charge glow, dash streak, shield flash, damage tint.
enum Look { kPlain, kGlow, kStreak, kFlash, kTint };

// Blade angles: the blade bone is half turned, so 180 holds it straight ahead (up the screen);
// larger angles sweep it clockwise over the right side, smaller ones over the left.
constexpr float kAhead = 180;
constexpr float kBackLeft = 135;
constexpr float kBackLow = 120;
constexpr float kLowLeft = 60;

struct Part {
    float x = 0, y = 0;
    float rot = 0;
    float sx = 1, sy = 1;
    int look = kPlain;
    int alpha = 255;
};

using Pose = std::array<Part, kBoneCount>;

Pose Rest()
{
    Pose pose;
    pose[kEngineL] = {-4, 26};
    pose[kEngineR] = {4, 26};
    pose[kWingL] = {-12, 16};
    pose[kWingR] = {12, 16};
    pose[kBody] = {0, 16};
    pose[kBlade] = {0, -29, kAhead};
    pose[kCore] = {0, 0};
    return pose;
}

Pose InLook(Pose pose, int look)
{
    for (Part& part : pose)
        part.look = look;
    return pose;
}

Pose BladeAt(Pose pose, float angle)
{
    pose[kBlade].rot = angle;
    return pose;
}

// Wings out (positive) or in, and the whole ship moved.
Pose Spread(Pose pose, float by)
{
    pose[kWingL].x -= by;
    pose[kWingR].x += by;
    return pose;
}

Pose Moved(Pose pose, float dx, float dy)
{
    for (Part& part : pose) {
        part.x += dx;
        part.y += dy;
    }
    return pose;
}

// Engines stretched (above 1) as they push, squashed as they brake.
Pose Thrust(Pose pose, float stretch)
{
    for (Bone engine : {kEngineL, kEngineR}) {
        pose[engine].sy = stretch;
        pose[engine].y += 6 * (stretch - 1);
    }
    return pose;
}

// Rolled toward its right side: the right wing seen edge-on, the left one broad.
Pose Banked(Pose pose, float amount)
{
    pose[kWingR].sx = 1 - 0.3f * amount;
    pose[kWingR].x -= 2 * amount;
    pose[kWingL].sx = 1 + 0.1f * amount;
    pose[kWingL].x -= 0.5f * amount;
    pose[kBody].sx = 1 - 0.08f * amount;
    pose[kEngineR].x -= 1 * amount;
    pose[kEngineL].x -= 0.5f * amount;
    return pose;
}

// Every part fades to the alpha.
Pose Faded(Pose pose, int alpha)
{
    for (Part& part : pose)
        part.alpha = alpha;
    return pose;
}

// The parts blown apart, as the fighter is destroyed.
Pose Scattered()
{
    Pose pose = Rest();
    pose[kWingL] = {-30, 26, -70};
    pose[kWingR] = {30, 26, 70};
    pose[kEngineL] = {-12, 46, -40};
    pose[kEngineR] = {12, 46, 40};
    pose[kBody] = {0, 22, 15};
    pose[kBlade] = {10, -62, kAhead + 200};
    pose[kCore].alpha = 0;
    return pose;
}

struct Keyframe {
    int frame;
    Pose pose;
};

void AddPart(std::vector<AnimeKey>& keys, const Part& part, int frame)
{
    keys.push_back({AnimeKey::kPos, frame, part.x, part.y});
    keys.push_back({AnimeKey::kRot, frame, part.rot, 0});
    keys.push_back({AnimeKey::kScale, frame, part.sx, part.sy});
    keys.push_back({AnimeKey::kIndex, frame, static_cast<float>(part.look), 0});
    keys.push_back({AnimeKey::kAlpha, frame, static_cast<float>(part.alpha), 0});
}

// Every bone keyed in every channel at every keyframe, so no pose is left over from the
// animation before.
ShipAnime Anime(const std::string& name, int end, bool loop, const std::vector<Keyframe>& keyframes,
                std::vector<AnimeNotify> notifies = {})
{
    ShipAnime anime{name, end, loop, {}, std::move(notifies)};
    for (int bone = 0; bone < kBoneCount; ++bone) {
        AnimeTrack track{kBoneNames[bone], {}};
        for (const Keyframe& key : keyframes) {
            Part part = key.pose[static_cast<std::size_t>(bone)];
            if (bone == kCore)
                part = {0, 0, 0, 1, 1, part.look, part.alpha};
            AddPart(track.keys, part, key.frame);
        }
        anime.tracks.push_back(std::move(track));
    }
    return anime;
}

// A dash or splash: invincible from the start, the warp at frame 4, vulnerable again and the
// follow-up open near the end.
std::vector<AnimeNotify> DashNotifies(int vulnerable, int follow_up)
{
    return {{1, "Invincible", "true"}, {4, "Warp", ""}, {vulnerable, "Invincible", "false"}, {follow_up, "End", ""}};
}

// A swing: the resting glow hides as the blade whips back, the edge lights as it strikes, and
// "End" marks where its motion is over.
std::vector<AnimeNotify> SwingNotifies(int end)
{
    return {{0, "Blade", "Invisible"}, {2, "Blade", "Visible"}, {end, "End", ""}};
}

// A special: invincible through the wind-up until after it fires at "Exec".
std::vector<AnimeNotify> SpecialNotifies(int exec)
{
    return {{0, "Invincible", "true"}, {exec, "Exec", ""}, {36, "Invincible", "false"}};
}

void AddWalks(std::vector<ShipAnime>& animes)
{
    const Pose rest = Rest();
    animes.push_back(Anime("Wait", 60, true, {{0, rest}, {30, Moved(rest, 0, 1)}, {60, rest}}));
    const Pose forward = Thrust(Spread(rest, -1), 1.25f);
    animes.push_back(Anime("MoveF", 30, true, {{0, forward}, {15, Thrust(Spread(rest, -1), 1.1f)}, {30, forward}}));
    const Pose side = BladeAt(Banked(rest, 1), kAhead + 5);
    animes.push_back(Anime("MoveS", 30, true, {{0, side}, {15, Moved(side, 0, 0.5f)}, {30, side}}));
    const Pose back = Thrust(Spread(rest, 1.5f), 0.75f);
    animes.push_back(Anime("MoveB", 30, true, {{0, back}, {15, Moved(back, 0, 0.5f)}, {30, back}}));
}

// The charge holds the blade back, trembling, all aglow; the swing sweeps it through the front
// to the far side and brings it back to guard.
void AddSwings(std::vector<ShipAnime>& animes)
{
    struct Direction {
        const char* suffix;
        float held;
        float strike;
        float lunge_x, lunge_y;
    };
    const Direction directions[] = {
        {"F", kBackLeft, 250, 0, -2}, {"S", kBackLow, 300, 2, 0}, {"B", kLowLeft, 330, 0, 2}};
    const Pose rest = Rest();
    for (const Direction& d : directions) {
        const Pose held = InLook(BladeAt(Moved(Spread(rest, 1), 0, 1), d.held), kGlow);
        animes.push_back(Anime(std::string("Charge") + d.suffix, 20, true,
                               {{0, held}, {10, BladeAt(held, d.held + 6)}, {20, held}}));
        const Pose strike = BladeAt(Moved(rest, d.lunge_x, d.lunge_y), d.strike);
        animes.push_back(Anime(std::string("Blade") + d.suffix, 20, false,
                               {{0, BladeAt(rest, d.held)}, {5, strike}, {12, BladeAt(strike, d.strike - 15)}, {20, rest}},
                               SwingNotifies(12)));
        Pose smash = InLook(BladeAt(Moved(rest, 1.5f * d.lunge_x, 1.5f * d.lunge_y), d.strike + 15), kGlow);
        smash[kBlade].sy = 1.3f;
        Pose smash_held = smash;
        smash_held[kBlade].rot = d.strike;
        animes.push_back(Anime(std::string("Smash") + d.suffix, 28, false,
                               {{0, InLook(BladeAt(rest, d.held), kGlow)}, {6, smash}, {16, smash_held}, {28, rest}},
                               SwingNotifies(16)));
    }
}

void AddGaugeMoves(std::vector<ShipAnime>& animes)
{
    const Pose rest = Rest();
    Pose drawn_in = Spread(rest, -3);
    drawn_in[kBlade].sy = 0.15f;
    drawn_in[kEngineL].look = drawn_in[kEngineR].look = kFlash;
    animes.push_back(Anime("Reload", 30, false, {{0, rest}, {8, drawn_in}, {20, drawn_in}, {30, rest}}));
    Pose flourish = rest;
    flourish[kBody].look = kFlash;
    animes.push_back(Anime("Cancel", 20, false,
                           {{0, flourish}, {6, BladeAt(rest, kAhead + 200)}, {14, BladeAt(rest, kAhead + 360)},
                            {20, BladeAt(rest, kAhead + 360)}}));
}

void AddDashes(std::vector<ShipAnime>& animes)
{
    const Pose rest = Rest();
    // Squashed along its flight, the nose drawn in: the blade's hilt follows it.
    Pose squashed = InLook(rest, kStreak);
    squashed[kBody].sy = 0.8f;
    squashed[kBlade].y += 8;
    const Pose banked = Banked(squashed, 1);
    animes.push_back(Anime("DashN", 24, false, {{0, InLook(rest, kStreak)}, {4, squashed}, {16, InLook(rest, kStreak)}, {24, rest}},
                           DashNotifies(14, 18)));
    animes.push_back(Anime("DashS", 24, false,
                           {{0, InLook(rest, kStreak)}, {4, BladeAt(banked, kAhead + 20)}, {16, InLook(Banked(rest, 0.5f), kStreak)},
                            {24, rest}},
                           DashNotifies(14, 18)));
    Pose lance = squashed;
    lance[kBlade].look = kGlow;
    lance[kBlade].sy = 1.3f;
    Pose side_lance = BladeAt(Banked(lance, 1), kAhead + 50);
    animes.push_back(Anime("SplashN", 28, false, {{0, InLook(rest, kStreak)}, {4, lance}, {18, lance}, {28, rest}},
                           DashNotifies(16, 20)));
    animes.push_back(Anime("SplashS", 28, false, {{0, InLook(rest, kStreak)}, {4, side_lance}, {18, side_lance}, {28, rest}},
                           DashNotifies(16, 20)));
}

void AddSpecials(std::vector<ShipAnime>& animes)
{
    const Pose rest = Rest();
    Pose aglow = rest;
    aglow[kBlade].look = kGlow;
    Pose drawn_back = InLook(Moved(rest, 0, 2), kGlow);
    drawn_back[kBlade].y = -22;
    Pose thrust = InLook(rest, kGlow);
    thrust[kBlade].y = -40;
    thrust[kBlade].sy = 1.2f;
    animes.push_back(Anime("Spear", 40, false, {{0, aglow}, {18, drawn_back}, {21, thrust}, {30, aglow}, {40, rest}},
                           SpecialNotifies(20)));
    const Pose spread = InLook(Spread(rest, 3), kGlow);
    animes.push_back(Anime("Ruler", 40, false,
                           {{0, aglow}, {10, BladeAt(spread, kAhead + 180)}, {24, BladeAt(spread, kAhead + 720)},
                            {40, BladeAt(rest, kAhead + 720)}},
                           SpecialNotifies(22)));
}

void AddFalls(std::vector<ShipAnime>& animes)
{
    const Pose rest = Rest();
    Pose hit = InLook(Banked(Moved(rest, 0, 2), 0.6f), kTint);
    hit[kBlade].rot = kAhead + 35;
    animes.push_back(Anime("Knock", 30, false,
                           {{0, hit}, {6, InLook(hit, kPlain)}, {10, InLook(hit, kTint)}, {16, InLook(hit, kPlain)}, {30, rest}}));
    animes.push_back(Anime("Dead", 60, false,
                           {{0, InLook(rest, kTint)}, {20, InLook(Faded(Moved(Scattered(), 0, -6), 200), kTint)},
                            {60, InLook(Faded(Scattered(), 0), kTint)}}));
    animes.push_back(Anime("Revive", 60, false,
                           {{0, InLook(Faded(Scattered(), 0), kFlash)}, {40, InLook(rest, kFlash)}, {60, rest}}));
}

}  // namespace

std::vector<ShipAnime> FighterAnimes()
{
    std::vector<ShipAnime> animes;
    AddWalks(animes);
    AddSwings(animes);
    AddGaugeMoves(animes);
    AddDashes(animes);
    AddSpecials(animes);
    AddFalls(animes);
    return animes;
}
