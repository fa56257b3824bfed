// The play scenes inside the game root, without a window: what each end writes, and the
// scene that follows.
#include "frontend/scene/game.h"

#include "engine/core/log.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "frontend/scene/play_scene.h"
#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/player/player.h"
#include "gameplay/replay/replay_event.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_start_param.h"
#include "presentation/screen/screen_fade.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A world whose normal play ends cleared with no input given: the tests below find its record at
// 71 frames, a stage of 70 frames and the frame that ends it.
constexpr const char* kShortWorld = "tests/fixtures/scenes/Short.xml";
// A world that is still playing after the 5 to 30 frames the tests run it, so they end it by hand
// with Finish, TakeOver or a crash.
constexpr const char* kLongWorld = "tests/fixtures/scenes/Long.xml";
// No file stands at this path, so a normal play of it fails to load and its scene goes to the
// title with nothing written.
constexpr const char* kMissingWorld = "tests/fixtures/scenes/Missing.xml";
// Four stages of 70 frames; stage n puts the fighter in a column of its own.
constexpr const char* kAreasWorld = "tests/fixtures/scenes/Areas.xml";
// Indexed by stage, 0 to 3: the x that FighterPlace gives for the fighter in that stage, counted
// from the middle of the field.
constexpr float kAreaColumns[] = {-240.0f, -80.0f, 80.0f, 240.0f};

// A game root in a scratch folder that reaches the project's Data/ and test fixtures.
class PlaySceneTest : public ::testing::Test {
protected:
    // Data members are built before this body runs, so scratch_ already exists here; the links let
    // the relative paths Data/... and tests/fixtures/... resolve from the current folder, and the
    // root is made last, once both links exist.
    PlaySceneTest()
    {
        Log::Open("Log.txt");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "tests", "tests");
        CreateGame();
    }
    // DestroyGame runs before any member is destroyed, so the root is gone before scratch_ goes.
    ~PlaySceneTest() override { DestroyGame(); }

    // Valid only between CreateGame and DestroyGame; each test reaches the manager anew through
    // the root.
    SceneManager& Scenes() { return *GetGame()->GetSceneManager(); }

    // Makes the scene current and runs frames until it asks for another, at most `frames`.
    // The name of the scene asked for, or "" when none was; frames_played counts the frames.
    // A null scene goes on with the current one.
    std::string PlayUntilItLeaves(std::unique_ptr<Scene> scene, int frames = 600)
    {
        // SetNext only queues the scene; the switch happens inside the next Update, as the first
        // test shows with a queued title and no current scene.
        if (scene)
            Scenes().SetNext(std::move(scene));
        frames_played = 0;
        // The frames_played == 0 term forces the first Update even though a queued scene makes
        // GetNext non-null; without it a new scene would never be switched in. For example,
        // SetNext(world) leaves GetNext set, the first Update makes it current, and the loop then
        // runs until the play queues its successor.
        while (frames_played < frames && (frames_played == 0 || !Scenes().GetNext())) {
            GetGame()->Update();
            ++frames_played;
        }
        // The names compared by the tests are short keys such as "Gameove" or "ReplayS", as the
        // scene's name returns them.
        return Scenes().GetNext() ? Scenes().GetNext()->GetName().Text() : "";
    }

    // Files that stand for replays kept from earlier plays.
    static void KeepOlderReplays(const std::vector<std::string>& names)
    {
        // create_directories also makes the Replay folder above it; the files hold text that is no
        // replay, since the tests look only at their names.
        fs::create_directories(ReplayRecorder::kSaveFolder);
        for (const std::string& name : names)
            WriteFile(fs::path(ReplayRecorder::kSaveFolder) / name, "an older replay");
    }

    // Set back to 0 by every PlayUntilItLeaves call, so it counts only the last call's Updates.
    int frames_played = 0;

    static std::set<std::string> FilesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        // With the error_code overload a missing folder yields an empty set instead of an
        // exception.
        std::error_code missing;
        // A std::set keeps names in string order, so begin() is the lowest name: "0 x" comes
        // before "1 x", and "10 a.rep" before "3 a.rep".
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing))
            names.insert(entry.path().filename().string());
        return names;
    }

    ScratchDirectory scratch_;
};

TEST_F(PlaySceneTest, TheGameRootStartsWithTheTitleInItsFirstFrame)
{
    ASSERT_NE(GetGame(), nullptr);
    Game* first = GetGame();
    // Called while a root exists, it must leave that root in place, which the next line checks.
    CreateGame();
    EXPECT_EQ(GetGame(), first) << "a second CreateGame makes no second root";
    ASSERT_NE(Scenes().GetNext(), nullptr);
    // Until the first Update the title is only queued.
    EXPECT_EQ(Scenes().GetCurrent(), nullptr);
    GetGame()->Update();
    ASSERT_NE(Scenes().GetCurrent(), nullptr);
    EXPECT_EQ(Scenes().GetCurrent()->GetName(), ShortKey("Title"));
    EXPECT_FALSE(GetGame()->IsQuitRequested());
}

TEST_F(PlaySceneTest, AClearedNormalPlayIsSubmittedSavedAndItsReplayKept)
{
    EXPECT_EQ(PlayUntilItLeaves(MakeWorldScene(kShortWorld)), "Gameove") << "the game-over screen";

    SaveData written;
    ASSERT_TRUE(written.Load(SaveData::kPath));
    EXPECT_EQ(written.play_num, 1);
    EXPECT_EQ(written.clear_num, 1);
    ASSERT_EQ(written.records.size(), 1u);
    EXPECT_EQ(written.records[0].play_id, 0);
    EXPECT_EQ(written.records[0].frame_count, 71) << "the stage's 70 frames and the one that ends it";
    EXPECT_EQ(written.records[0].rate_average, 1.0f) << "the last area's result is in the record";
    // 71 play frames plus the 25-frame fade-out that the last test measures.
    EXPECT_GE(frames_played, 71 + 25) << "the scene leaves once the play has faded out";
    EXPECT_EQ(GetGame()->GetSaveData()->play_num, 1) << "the game's own save data";

    const std::set<std::string> replays = FilesIn(fs::path(ReplayRecorder::kSaveFolder));
    ASSERT_EQ(replays.size(), 1u);
    // A kept replay's name starts with its play's number and a space; the first play is numbered
    // 0.
    EXPECT_EQ(replays.begin()->substr(0, 2), "0 ");
}

TEST_F(PlaySceneTest, ALostNormalPlayIsSubmittedUnclearedAndItsReplayKept)
{
    Scenes().SetNext(MakeWorldScene(kLongWorld));
    for (int frame = 0; frame < 30; ++frame)
        GetGame()->Update();
    auto* scene = dynamic_cast<PlayScene*>(Scenes().GetCurrent());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetWorld(), nullptr);
    // The loss is forced from outside the play's own update; the following Updates then run its
    // fade-out and leave.
    scene->GetWorld()->Finish("Dead");
    EXPECT_EQ(PlayUntilItLeaves(nullptr), "Gameove") << "the game-over screen";

    SaveData written;
    ASSERT_TRUE(written.Load(SaveData::kPath));
    EXPECT_EQ(written.play_num, 1);
    EXPECT_EQ(written.clear_num, 0);
    ASSERT_EQ(written.records.size(), 1u);
    EXPECT_EQ(written.records[0].frame_count, 30) << "one play frame in each game frame before the end";
    EXPECT_EQ(FilesIn(ReplayRecorder::kSaveFolder).size(), 1u);
}

// Play numbers follow the save's play count: the first play is 0, the second 1, and both files
// stay.
TEST_F(PlaySceneTest, ASecondClearedPlayIsNumberedOneAndBothReplaysAreKept)
{
    PlayUntilItLeaves(MakeWorldScene(kShortWorld));
    PlayUntilItLeaves(MakeWorldScene(kShortWorld));
    EXPECT_EQ(GetGame()->GetSaveData()->play_num, 2);
    EXPECT_EQ(GetGame()->GetSaveData()->clear_num, 2);
    const std::set<std::string> replays = FilesIn(fs::path(ReplayRecorder::kSaveFolder));
    ASSERT_EQ(replays.size(), 2u);
    EXPECT_EQ(replays.begin()->substr(0, 2), "0 ");
    EXPECT_EQ(replays.rbegin()->substr(0, 2), "1 ");
}

TEST_F(PlaySceneTest, WithTenReplaysKeptTheLowestNumberMakesRoomForTheNewPlay)
{
    // In string order these sort "10", "11", "12", "3", ..., "9", yet the one removed must be "3
    // a.rep", the lowest number, so the oldest is chosen by number and not by name.
    const std::vector<std::string> older = {"3 a.rep", "4 a.rep", "5 a.rep", "6 a.rep", "7 a.rep",
                                            "8 a.rep", "9 a.rep", "10 a.rep", "11 a.rep", "12 a.rep"};
    KeepOlderReplays(older);
    PlayUntilItLeaves(MakeWorldScene(kShortWorld));
    // All the older names but "3 a.rep", which the new play's file replaces to keep the count at
    // ten.
    std::set<std::string> expected(older.begin() + 1, older.end());
    std::set<std::string> replays = FilesIn(ReplayRecorder::kSaveFolder);
    ASSERT_EQ(replays.size(), 10u);
    // No save exists here, so the new play is numbered 0 even though files 3 to 12 are kept: the
    // number does not come from the folder.
    EXPECT_EQ(replays.begin()->substr(0, 2), "0 ") << "the new play's";
    replays.erase(replays.begin());
    EXPECT_EQ(replays, expected);
}

TEST_F(PlaySceneTest, AReplayWatchedToItsEndWritesNothing)
{
    PlayUntilItLeaves(MakeWorldScene(kShortWorld));
    // The one kept replay, that of the play just made.
    const std::string replay = (fs::path(ReplayRecorder::kSaveFolder) / *FilesIn(ReplayRecorder::kSaveFolder).begin()).string();
    // Read before the replay is watched, so a later read can show the file's bytes unchanged.
    const std::string save = ScratchDirectory::Read(SaveData::kPath);

    EXPECT_EQ(PlayUntilItLeaves(MakeReplayScene(kShortWorld, replay, 0)), "ReplayS") << "back to the replay browser";
    EXPECT_FALSE(fs::exists(ReplayRecorder::kRewriteFolder));
    EXPECT_EQ(FilesIn(ReplayRecorder::kSaveFolder).size(), 1u);
    EXPECT_EQ(ScratchDirectory::Read(SaveData::kPath), save);
    EXPECT_EQ(ScratchDirectory::Read("Log.txt").find("not saved"), std::string::npos) << "no save is tried";
}

TEST_F(PlaySceneTest, ATakenOverReplayIsKeptAmongTheRewrittenUnderItsPlayIdOnceMoreRewritten)
{
    PlayUntilItLeaves(MakeWorldScene(kShortWorld));
    PlayUntilItLeaves(MakeWorldScene(kShortWorld));
    // With files "0 ..." and "1 ...", rbegin picks the second play's.
    const std::string replay = (fs::path(ReplayRecorder::kSaveFolder) / *FilesIn(ReplayRecorder::kSaveFolder).rbegin()).string();
    ASSERT_EQ(fs::path(replay).filename().string().substr(0, 2), "1 ");
    const std::string save = ScratchDirectory::Read(SaveData::kPath);

    Scenes().SetNext(MakeReplayScene(kShortWorld, replay, 0));
    for (int frame = 0; frame < 30; ++frame)
        GetGame()->Update();
    auto* scene = dynamic_cast<PlayScene*>(Scenes().GetCurrent());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetWorld(), nullptr);
    // Taken over after 30 frames of watching; the checks below find the result in the rewrite
    // folder, not the save folder.
    scene->GetWorld()->TakeOver();
    EXPECT_EQ(PlayUntilItLeaves(nullptr), "ReplayS") << "back to the replay browser";

    const std::set<std::string> rewritten = FilesIn(ReplayRecorder::kRewriteFolder);
    ASSERT_EQ(rewritten.size(), 1u);
    EXPECT_EQ(rewritten.begin()->substr(0, 2), "1 ") << "the played replay's PlayID";
    ReplayData data;
    ASSERT_TRUE(data.ReadHeader((fs::path(ReplayRecorder::kRewriteFolder) / *rewritten.begin()).string()));
    EXPECT_EQ(data.Header().play_id, 1);
    EXPECT_EQ(data.Header().rewrite_count, 1);
    EXPECT_EQ(FilesIn(ReplayRecorder::kSaveFolder).size(), 2u);
    EXPECT_EQ(ScratchDirectory::Read(SaveData::kPath), save) << "the save data is not touched";
}

TEST_F(PlaySceneTest, PlaysThatSaveNothingLeaveToTheirScenes)
{
    struct Case {
        const char* what;
        std::unique_ptr<Scene> scene;
        const char* next;
    };
    // All three scenes are built before any runs; since the cases share one fixture, each later
    // check also catches a file written by an earlier case.
    Case cases[] = {
        {"a normal play whose world does not load ends Exit", MakeWorldScene(kMissingWorld), "Title"},
        {"a cleared practice", MakePracticeScene(kShortWorld, 0, ShortKey()), "StageSe"},
        {"a replay that does not load", MakeReplayScene(kShortWorld, "Replay/Save/none.rep", 0), "ReplayS"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(PlayUntilItLeaves(std::move(c.scene)), c.next) << c.what;
        EXPECT_FALSE(fs::exists(SaveData::kPath)) << c.what;
        EXPECT_FALSE(fs::exists("Replay")) << c.what;
    }
}

TEST_F(PlaySceneTest, ACompletedTutorialSavesNothingAndGoesBackToTheTitle)
{
    Scenes().SetNext(MakeTutorialScene());
    // One Update makes the tutorial current; it is then cleared by hand instead of being played.
    GetGame()->Update();
    auto* scene = dynamic_cast<PlayScene*>(Scenes().GetCurrent());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->GetWorld(), nullptr);
    EXPECT_EQ(scene->GetName(), ShortKey("Tutoria"));
    scene->GetWorld()->Finish("Clear");
    EXPECT_EQ(PlayUntilItLeaves(nullptr), "Title");
    EXPECT_FALSE(fs::exists(SaveData::kPath));
    EXPECT_FALSE(fs::exists("Replay"));
}

TEST_F(PlaySceneTest, ACrashDuringANormalPlaySavesTheRunningReplayNumberedZero)
{
    Scenes().SetNext(MakeWorldScene(kLongWorld));
    for (int frame = 0; frame < 30; ++frame)
        GetGame()->Update();
    // The tests make the crash folder before OnCrash and check that it holds only what OnCrash
    // writes.
    fs::create_directories("Crash/Now");
    GetGame()->OnCrash("Crash/Now");
    const std::set<std::string> files = FilesIn("Crash/Now");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->substr(0, 2), "0 ");
    EXPECT_EQ(files.begin()->substr(files.begin()->size() - 4), ".rep");
    // The crash keeps the running replay only; no save is written.
    EXPECT_FALSE(fs::exists(SaveData::kPath));
}

TEST_F(PlaySceneTest, ACrashOutsideANormalPlaySavesNothing)
{
    struct Case {
        const char* what;
        std::unique_ptr<Scene> scene;
    };
    Case cases[] = {
        {"the title", MakeTitleScene(ShortKey())},
        {"the tutorial", MakeTutorialScene()},
        {"a practice", MakePracticeScene(kLongWorld, 0, ShortKey())},
    };
    fs::create_directories("Crash/Now");
    // Each case replaces the current scene and runs 5 frames, so the crash hits that case's own
    // scene while it is current.
    for (Case& c : cases) {
        Scenes().SetNext(std::move(c.scene));
        for (int frame = 0; frame < 5; ++frame)
            GetGame()->Update();
        GetGame()->OnCrash("Crash/Now");
        EXPECT_TRUE(FilesIn("Crash/Now").empty()) << c.what;
    }
}

// Runs the scene's first frames and gives its play.
World* StartedPlay(SceneManager& scenes, std::unique_ptr<Scene> scene, int frames = 3)
{
    // The first Update switches the scene in, and the other frames let it start its play.
    scenes.SetNext(std::move(scene));
    for (int frame = 0; frame < frames; ++frame)
        GetGame()->Update();
    auto* play = dynamic_cast<PlayScene*>(scenes.GetCurrent());
    // Null when the current scene is no play scene or has no world yet.
    return play ? play->GetWorld() : nullptr;
}

// Where the fighter stands, measured as the stage files measure it: from the middle of the
// field's top edge.
Vec2 FighterPlace(World& world)
{
    const Rect& field = world.GetFieldRect();
    const Vec2 position = world.GetFirstPlayer()->Position();
    // x counts from the field's middle and y down from its top edge. For example, with a field
    // from 0 to 480 a fighter at x 160 gives -80, the column of stage 1.
    return Vec2(position.x - (field.left + field.right) * 0.5f, position.y - field.top);
}

TEST_F(PlaySceneTest, APracticeOfALaterAreaStartsInThatAreasStageAndState)
{
    // Each pass queues a new practice, which replaces the one before it as the current scene.
    for (int stage = 1; stage < 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        World* world = StartedPlay(Scenes(), MakePracticeScene(kAreasWorld, stage, "Later"));
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->GetMode(), WorldStartParam::kPractice);
        EXPECT_EQ(world->GetStageSequence()->GetIndex(), stage);
        const Vec2 place = FighterPlace(*world);
        EXPECT_EQ(place.x, kAreaColumns[stage]);
        EXPECT_EQ(place.y, 120.0f) << "the state Later, not the stage's Root";
    }
}

// A replay watched from a later area starts at that area's stage, with the replay read from
// the position at which the recorded play began that stage.
TEST_F(PlaySceneTest, AReplayStartedFromALaterAreaPlaysThatAreaFromItsOwnPlaceInTheReplay)
{
    // Every kept replay below is this play's, the only file in the save folder.
    ASSERT_EQ(PlayUntilItLeaves(MakeWorldScene(kAreasWorld), 1500), "Gameove") << "a play of the four areas";
    const std::string replay =
        (fs::path(ReplayRecorder::kSaveFolder) / *FilesIn(ReplayRecorder::kSaveFolder).begin()).string();
    ReplayData recorded;
    ASSERT_TRUE(recorded.Read(replay));
    for (int stage = 1; stage < 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::optional<int> began;
        // began ends as the frame of the last kStageBegan event for this stage; stage 2, for
        // example, must begin no earlier than frame 140.
        for (const ReplayEvent& event : recorded.Events())
            if (event.kind == ReplayEvent::kStageBegan && static_cast<int>(event.value) == stage)
                began = static_cast<int>(event.frame);
        ASSERT_TRUE(began.has_value()) << "the play reached the stage";
        EXPECT_GE(*began, stage * 70) << "each stage before it lasted its 70 frames";

        World* world = StartedPlay(Scenes(), MakeReplayScene(kAreasWorld, replay, stage));
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->IsReplayPlayback());
        EXPECT_EQ(world->GetStageSequence()->GetIndex(), stage);
        // The replay is read from the frame at which the recorded play began this stage.
        EXPECT_EQ(world->GetReplayRecorder()->StartOffset(), *began);
        EXPECT_EQ(FighterPlace(*world).x, kAreaColumns[stage]);
    }
}

// A play that has finished fades out over 25 frames to opaque black, and only then does its
// scene leave.
TEST_F(PlaySceneTest, AFinishedPlayFadesToOpaqueBlackForTwentyFiveFramesBeforeItsSceneLeaves)
{
    // 30 frames let the play's fade-in end before the fade-out is started.
    World* world = StartedPlay(Scenes(), MakePracticeScene(kShortWorld, 0, ShortKey()), 30);
    ASSERT_NE(world, nullptr);
    ASSERT_FALSE(world->IsFading()) << "the fade-in is over";
    world->Finish("Clear");
    std::vector<Color> covers;
    // The cap of 100 ends the loop should the scene never leave; one cover colour is kept per
    // frame.
    while (!Scenes().GetNext() && covers.size() < 100) {
        GetGame()->Update();
        covers.push_back(world->GetFade()->GetCoverColor());
    }
    ASSERT_NE(Scenes().GetNext(), nullptr);
    // 25 frames of fading and the one that finds the fade over.
    EXPECT_EQ(covers.size(), 26u) << "the frames of the fade-out, and the one that finds it over";
    for (std::size_t frame = 0; frame < covers.size(); ++frame) {
        EXPECT_EQ(covers[frame].r, 0) << frame;
        EXPECT_EQ(covers[frame].g, 0) << frame;
        EXPECT_EQ(covers[frame].b, 0) << frame;
    }
    EXPECT_LT(covers.front().a, 32) << "the fade-out begins clear";
    // Index 12 falls near the middle of 25 frames, so alpha should be near half of 255.
    EXPECT_GT(covers[12].a, 96) << "half way";
    EXPECT_LT(covers[12].a, 160) << "half way";
    EXPECT_EQ(covers.back().a, 255) << "it ends opaque";
}

}  // namespace
