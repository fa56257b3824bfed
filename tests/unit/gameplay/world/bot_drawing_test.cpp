#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

namespace {

// Nothing the play or its effects build only to be drawn may change the play: the bot's
// replay drawn in every frame, bones starting their effects as in the game, plays frame for
// frame as it does drawn in none, over the area's first waves (the whole area drawn takes
// minutes under the sanitizers).
class BotDrawingTest : public ReplayPlayTest {};

TEST_F(BotDrawingTest, ThePlaybackDrawnInEveryFrameGoesAsTheOneNeverDrawn)
{
    const BotArea& area = BotArea::First();
    const std::string replay = area.ReplayPath();
    const int frames = static_cast<int>(BotArea::kDrawnFrames);
    drawing_ = Drawing::kNothing;
    const std::vector<PlayDigest> undrawn = PlayBack(replay, area.Start(), BotArea::Switches(), 1, frames);
    ASSERT_EQ(undrawn.size(), BotArea::kDrawnFrames);
    drawing_ = Drawing::kPlayAndEffects;
    const std::vector<PlayDigest> drawn = PlayBack(replay, area.Start(), BotArea::Switches(), 1, frames);
    EXPECT_TRUE(SameFrames(undrawn, drawn));
}

}  // namespace
