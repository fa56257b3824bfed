#pragma once

#include <string>

#include "gameplay/world/world_start_param.h"

// One recorded play of the regression suite: its replay and digest files under
// tests/fixtures/replays/, the world file it plays and how it started.
struct SuiteReplay {
    static constexpr const char* kFolder = "tests/fixtures/replays";
    static constexpr const char* kGameWorld = "Data/World/World.xml";
    static constexpr const char* kTutorialWorld = "Data/World/Tutorial.xml";
    // More frames than any of the plays takes.
    static constexpr int kFrameLimit = 12000;
    // How long a play goes on after its continue, after its take-over, and in the second
    // area; how long the tutorial is played.
    static constexpr int kAfterContinue = 600;
    static constexpr int kAfterTakeOver = 1200;
    static constexpr int kInSecondArea = 500;
    static constexpr int kInThirdArea = 500;
    static constexpr int kTutorialFrames = 1500;
    // The frame at which the take-over presses Pause, and the frames it gives the replay
    // menu's page to open before each key.
    static constexpr int kTakeOverFrame = 400;
    static constexpr int kMenuSettle = 40;

    const char* name = "";
    const char* world = kGameWorld;
    WorldStartParam start;
    // The replay file's name when the play watches another play's replay.
    const char* replay = nullptr;
    // Whether the world shows a replay menu when its replay ends; without one the playback
    // plays on, so it is compared over the recorded frames only.
    bool ends_in_replay_menu = true;

    std::string ReplayPath() const { return std::string(kFolder) + "/" + (replay ? replay : name) + ".rep"; }
    std::string DigestPath() const { return std::string(kFolder) + "/" + name + ".digest"; }
};

// The suite's plays. Each is a few thousand frames long.
namespace SuiteReplays {

inline SuiteReplay Named(const char* name, const char* world = SuiteReplay::kGameWorld)
{
    SuiteReplay replay;
    replay.name = name;
    replay.world = world;
    return replay;
}

// A practice of the first area's first boss: the fighter walks into its shots until it is
// knocked out, takes the continue, and the bot plays on.
inline SuiteReplay Continue()
{
    SuiteReplay replay = Named("Continue");
    replay.start.mode = WorldStartParam::kPractice;
    replay.start.start_state = ShortKey("Area11");
    return replay;
}

// The continued play watched from its start, taken over through the replay menu long before
// the knock-out, and played on by the bot.
inline SuiteReplay TakeOver()
{
    SuiteReplay replay = Continue();
    replay.name = "TakeOver";
    return replay;
}

// From the last boss of the first area on, through the change to the second area: a play
// started at the boss's section (a practice would end with the area).
inline SuiteReplay LastBoss()
{
    SuiteReplay replay = Named("LastBoss");
    replay.start.start_state = ShortKey("Area13");
    return replay;
}

// The second area of the last-boss play, as a play that starts there: the same bytes from
// the frame the area began.
inline SuiteReplay SecondArea()
{
    SuiteReplay replay = Named("SecondArea");
    replay.start.stage = 1;
    replay.replay = "LastBoss";
    return replay;
}

// From the last boss of the second area (2-2 B) on, through the change to the third area
// and a while of its ocean: a play started at that boss's section.
inline SuiteReplay IntoTheOcean()
{
    SuiteReplay replay = Named("IntoTheOcean");
    replay.start.stage = 1;
    replay.start.start_state = ShortKey("Area23");
    return replay;
}

// The tutorial, played by the bot.
inline SuiteReplay Tutorial()
{
    SuiteReplay replay = Named("Tutorial", SuiteReplay::kTutorialWorld);
    replay.start.mode = WorldStartParam::kTutorial;
    replay.ends_in_replay_menu = false;
    return replay;
}

}  // namespace SuiteReplays
