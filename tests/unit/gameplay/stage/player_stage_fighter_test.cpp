/*
 * Checks that PlayerStageFighter carries stage requests through to the fighter it is bound to. A
 * queued Dash command starts a dash in the given direction, the HUD flag and the position are set
 * on the fighter and read back, and state names are matched against the fighter's state. Each test
 * starts with a view bound in the fixture's constructor.
 */
#include <gtest/gtest.h>

#include "gameplay/stage/player_stage_fighter.h"
#include "tests/unit/gameplay/player/player_fixture.h"

namespace {

// The stage's view bound to a fighter of the state-test file.
class StageFighterView : public PlayerTest {
protected:
    StageFighterView() { view_.Bind(player_); }

    // A fresh fighter behind the view.
    void Renew()
    {
        // The view is rebound after each Create, since the fighter it held came from the pool that
        // was just cleared.
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
        view_.Bind(player_);
    }

    PlayerStageFighter view_;
};

TEST_F(StageFighterView, APlayerActionDashesAlongTheDirectionItGives)
{
    const Vec2 directions[] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    for (const Vec2& direction : directions) {
        SCOPED_TRACE(::testing::Message() << direction.x << "," << direction.y);
        // A fresh fighter for each direction keeps one dash's count and state out of the next
        // check, so a Count of 1 means this command alone started the dash.
        Renew();
        view_.QueueCommand("Dash", direction);
        Run(".");
        ASSERT_EQ(world_.dash->Count("Start"), 1);
        EXPECT_EQ(world_.dash->direction, direction);
        EXPECT_EQ(player_->State(), PLAYER_STATE_DASH);
    }
}

TEST_F(StageFighterView, PlayerIndicateShowsAndHidesTheFightersHud)
{
    // Starting and ending with false checks that hiding works after showing, not just the initial
    // value.
    for (bool shown : {false, true, false}) {
        view_.SetHudShown(shown);
        EXPECT_EQ(player_->IsHudShown(), shown);
    }
}

TEST_F(StageFighterView, ThePositionIsTheFightersBothWays)
{
    view_.SetPosition({120, 80});
    EXPECT_EQ(player_->Position(), Vec2(120, 80));
    EXPECT_EQ(view_.GetPosition(), Vec2(120, 80));
    EXPECT_TRUE(view_.IsState("Normal"));
    EXPECT_FALSE(view_.IsState("Dash"));
}

}  // namespace
