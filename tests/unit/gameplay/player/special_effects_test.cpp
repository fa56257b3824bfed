// The effects the game's fighter file gives its dash, overdrive, spear and ruler.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gameplay/player/player_data.h"
#include "gameplay/player/player_resource.h"
#include "presentation/effect/effect_file.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

struct EffectCase {
    const char* name;
    std::function<ShortKey(const PlayerData&)> key;
    bool held;  // kept and steered by its special; the others nobody tracks
};

// clang-format off
const std::vector<EffectCase> kSpecialEffects = {
    {"Dash Effect", [](const PlayerData& d) { return d.dash.effect; }, false},
    {"Splash Effect", [](const PlayerData& d) { return d.dash.splash.effect; }, false},
    {"Splash HitEffect", [](const PlayerData& d) { return d.dash.splash.hit_effect; }, false},
    {"Overdrive ChargeEffect", [](const PlayerData& d) { return d.overdrive.charge_effect; }, false},
    {"Overdrive MaxEffect", [](const PlayerData& d) { return d.overdrive.max_effect; }, false},
    {"Overdrive Effect1", [](const PlayerData& d) { return d.overdrive.level_effects[0]; }, true},
    {"Overdrive Effect2", [](const PlayerData& d) { return d.overdrive.level_effects[1]; }, true},
    {"Overdrive Effect3", [](const PlayerData& d) { return d.overdrive.level_effects[2]; }, true},
    {"Spear Effect", [](const PlayerData& d) { return d.overdrive.spear.effect; }, true},
    {"Spear HitEffect", [](const PlayerData& d) { return d.overdrive.spear.hit_effect; }, false},
    {"Spear CrashEffect", [](const PlayerData& d) { return d.overdrive.spear.crash_effect; }, false},
    {"Spear LockEffect", [](const PlayerData& d) { return d.overdrive.spear.lock_effect; }, true},
    {"Ruler Effect", [](const PlayerData& d) { return d.overdrive.ruler.effect; }, true},
    {"Ruler CrashEffect", [](const PlayerData& d) { return d.overdrive.ruler.crash_effect; }, false},
    {"Ruler PlayerEffect", [](const PlayerData& d) { return d.overdrive.ruler.player_effect; }, true},
};
// clang-format on

class SpecialEffects : public SpriteFrameTest {};

// An endless effect that nobody tracks stops at once, so a one-shot must end by itself; a
// held one goes on for as long as its special keeps it.
TEST_F(SpecialEffects, OneShotsEndByThemselvesAndHeldOnesLastWhileHeld)
{
    PlayerResource* resource = cache_.LoadOrShare<PlayerResource>("Data/Player/Player.xml");
    ASSERT_NE(resource, nullptr);
    loaded_.push_back(resource);
    const PlayerData& data = *resource->Get();
    for (const EffectCase& c : kSpecialEffects) {
        const EffectFile* file = data.FindEffect(c.key(data));
        ASSERT_NE(file, nullptr) << c.name;
        EXPECT_EQ(file->IsEndless(), c.held) << c.name << (c.held ? " is held: it must loop" : " must end");
    }
}

}  // namespace
