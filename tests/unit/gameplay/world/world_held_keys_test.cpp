// Keys held for many frames on the pause and replay menus: each acts once, at its press.
#include "tests/unit/gameplay/world/world_menu_fixture.h"

#include <memory>

#include "gameplay/world/world_pause.h"
#include "gameplay/world/world_replay_menu.h"

namespace {

// Longer than any page's opening or closing.
constexpr int kPageFrames = 40;
constexpr int kHeldFrames = 40;

using Calls = std::vector<std::string>;

class WorldHeldKeyTest : public WorldMenuTest {
protected:
    WorldPause& StartPause(bool exit_at_once)
    {
        pause_ = std::make_unique<WorldPause>(host_);
        pause_->Init(LoadMenu("Data/Menu/Pause.xml"), exit_at_once);
        return *pause_;
    }

    WorldReplayMenu& StartReplayMenu()
    {
        replay_ = std::make_unique<WorldReplayMenu>(host_);
        replay_->Init(LoadMenu("Data/Menu/ReplayMenu.xml"));
        return *replay_;
    }

    // The key held for many frames, then let go.
    template <typename Menu>
    void Hold(Menu& menu, int key)
    {
        for (int i = 0; i < kHeldFrames; ++i)
            Step(menu, {key});
        Step(menu);
    }

    std::unique_ptr<WorldPause> pause_;
    std::unique_ptr<WorldReplayMenu> replay_;
};

TEST_F(WorldHeldKeyTest, AHeldPauseEndsThePlayOrOpensTheReplayMenuOnce)
{
    struct Case {
        const char* what;
        bool exit_at_once;
        bool playback;
        const char* call;
    };
    const Case cases[] = {
        {"PauseExit", true, false, "Finish Exit"},
        {"replay playback", false, true, "OpenReplayMenu 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.calls.clear();
        host_.playback = c.playback;
        WorldPause& menu = StartPause(c.exit_at_once);
        Hold(menu, kKeyPause);
        EXPECT_EQ(host_.calls, Calls{c.call});
    }
}

// The press that closes the page does not open it again while it stays held.
TEST_F(WorldHeldKeyTest, APauseHeldFromClosingThePageLeavesItClosed)
{
    WorldPause& menu = StartPause(false);
    Press(menu, kKeyPause);
    Steps(menu, kPageFrames);
    ASSERT_TRUE(menu.IsOpen());
    Hold(menu, kKeyPause);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(EffectsRun());
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(WorldHeldKeyTest, ACancelHeldDuringPlaybackDoublesTheSpeedOnce)
{
    host_.playback = true;
    WorldReplayMenu& menu = StartReplayMenu();
    Hold(menu, kKeyCancel);
    EXPECT_EQ(menu.GetSpeed(), 2);
    EXPECT_EQ(host_.divisor, 2);
    Hold(menu, kKeyCancel);
    EXPECT_EQ(menu.GetSpeed(), 4) << "a second press, held, doubles once more";
}

}  // namespace
