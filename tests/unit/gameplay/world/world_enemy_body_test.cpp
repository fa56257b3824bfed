#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/collision/collide_info.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/player/player_dash.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/player/player_specials.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

// The play's fighter against the first drone of the first stage: the drone's body filter
// asks the play whether the fighter's body may pass through.
class WorldEnemyBodyTest : public WorldTest {
public:
    // A play past its fade-in, with the first drone out, under these debug switches.
    void StartWith(const DebugSwitches& debug)
    {
        world_.reset();
        effects_.Clear();
        WorldServices services = Services();
        services.debug = debug;
        world_ = std::make_unique<World>(services);
        world_->Init(LoadWorld(kPlayFile), {});
        RunTo(30);
    }

    Player& Fighter() { return *world_->GetFirstPlayer(); }

    // Frames with the keys held until the condition holds (at most 60); whether it did.
    bool HoldUntil(const std::vector<int>& keys, const std::function<bool()>& condition)
    {
        for (int frame = 0; frame < 60; ++frame) {
            if (condition())
                return true;
            Frame(keys);
        }
        return condition();
    }

    // Whether the first enemy's body lets the fighter's body probe through.
    bool EnemyLetsThrough()
    {
        const auto& enemies = world_->GetEnemyManager()->Enemies();
        EXPECT_FALSE(enemies.empty());
        if (enemies.empty())
            return false;
        const CollideInfo body{COLLISION_KIND_PLAYER, &Fighter()};
        return !enemies.front()->Accept(body);
    }
};

struct BodyCase {
    const char* name;
    DebugSwitches debug;
    // Puts the fighter into its state; false when it could not be reached.
    std::function<bool(WorldEnemyBodyTest&)> enter;
    bool passes;
};

DebugSwitches Invincible()
{
    DebugSwitches debug;
    debug.player_invincible = true;
    return debug;
}

DebugSwitches EndlessOverdrive()
{
    DebugSwitches debug;
    debug.overdrive_infinite = true;
    return debug;
}

TEST_F(WorldEnemyBodyTest, EnemyBodiesLetThroughAFighterThatIsInvincibleInAnyWay)
{
    // clang-format off
    const std::vector<BodyCase> cases = {
        {"nothing",              {}, [](WorldEnemyBodyTest&) { return true; }, false},
        {"the debug switch",     Invincible(), [](WorldEnemyBodyTest&) { return true; }, true},
        {"Dead",                 {}, [](WorldEnemyBodyTest& t) {
            t.Fighter().Shield().SetForTest(0, 0, 0);
            t.Fighter().Damage(1, {0, 0}, false);
            return t.Fighter().State() == PLAYER_STATE_DEAD; }, true},
        {"Revive",               {}, [](WorldEnemyBodyTest& t) {
            t.Fighter().Revive();
            return t.Fighter().State() == PLAYER_STATE_REVIVE; }, true},
        {"the dash",             {}, [](WorldEnemyBodyTest& t) {
            return t.HoldUntil({kKeyDash, kKeyRight}, [&t] { return t.Fighter().Dash().IsInvincible(); }); }, true},
        {"the frames after a hit", {}, [](WorldEnemyBodyTest& t) {
            t.Fighter().Damage(1, {0, 0}, false);
            return t.Fighter().Shield().Invincible() > 0; }, true},
        {"the overdrive",        EndlessOverdrive(), [](WorldEnemyBodyTest& t) {
            return t.HoldUntil({kKeyDash, kKeyBlade},
                               [&t] { return t.Fighter().Overdrive().IsInvincible(); }); }, true},
        {"inside its own ruler", EndlessOverdrive(), [](WorldEnemyBodyTest& t) {
            return t.HoldUntil({kKeyDash, kKeyReload}, [&t] { return t.Fighter().IsInsideRuler(); }); }, true},
        {"held by a ruler",      {}, [](WorldEnemyBodyTest& t) {
            t.Fighter().SetHeldByRuler(true);
            return true; }, true},
    };
    // clang-format on
    for (const BodyCase& c : cases) {
        StartWith(c.debug);
        ASSERT_TRUE(c.enter(*this)) << c.name << " was not reached";
        EXPECT_EQ(EnemyLetsThrough(), c.passes) << c.name;
    }
}

}  // namespace
