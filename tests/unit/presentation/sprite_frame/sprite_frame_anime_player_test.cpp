/*
 * Tests SpriteFrameAnimePlayer against small animation files written as XML text. The fixture
 * loads a file with a posed bone B and a bare bone C and binds the player to it. Each test then
 * calls Play with a name and a smoothing length, steps Update, and reads B's pose, the frame, the
 * end and loop-frame flags, notifies, animated indexes or pending events. Bind comes before Play,
 * and binding the same file again leaves no animation current, which table rows use to start
 * fresh. A last test checks that BuildLocalMatrix composes scale, rotation and translation in that
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "presentation/sprite_frame/local_matrix.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

class SpriteFrameAnimePlayerTest : public SpriteFrameTest {
protected:
    // A file with one bone "B" (at Pos 40,0 and Rot 90 unless animated) and the given
    // animations, bound to the player.
    void Bind(const std::string& animes)
    {
        // B is bone 0 and C bone 1, which B() and GetAnimatedIndex rely on. B's definition Pos,
        // Rot and Color are what unkeyed channels hold, and what smoothing starts from when no
        // animation was current.
        file_ = LoadText("player.xml", "<Any><Bone><Bone Name=\"B\" Pos=\"40,0\" Rot=\"90\" Color=\"9,9,9,9\" />"
                                       "<Bone Name=\"C\" /></Bone><Anime>" +
                                           animes + "</Anime></Any>");
        ASSERT_NE(file_, nullptr);
        player_.Bind(*file_);
    }
    const SpriteFrameBoneState& B() const { return *player_.GetBoneState(0); }

    // Kept so that rows can call Bind on the same file again.
    const SpriteFrameFile* file_ = nullptr;
    SpriteFrameAnimePlayer player_;
};

// A Pos key whose x is its frame, so x shows the frame processed.
const char* const kFrameRamp = "<T Name=\"B\"><Pos Frame=\"0\" Pos=\"0,0\" /><Pos Frame=\"30\" Pos=\"30,0\" /></T>";

TEST_F(SpriteFrameAnimePlayerTest, ALoopingAnimationShowsZeroToEndThenLoopFrameToEndAgain)
{
    Bind(std::string("<A Name=\"Loop\" End=\"30\" Loop=\"true\" LoopFrame=\"10\">") + kFrameRamp + "</A>");
    player_.Play("Loop", 0);
    std::vector<int> shown;
    std::vector<bool> ended;
    for (int i = 0; i < 62; ++i) {
        player_.Update();
        shown.push_back(static_cast<int>(B().pos.x));
        ended.push_back(player_.IsEnd());
    }
    // The expected list is 30 first-pass frames plus two 20-frame loop passes, 70 in all, cut to
    // the 62 updates run, so the last update shows frame 21.
    std::vector<int> expected;
    for (int f = 0; f < 30; ++f)
        expected.push_back(f);
    for (int pass = 0; pass < 2; ++pass)
        for (int f = 10; f < 30; ++f)
            expected.push_back(f);
    expected.resize(62);
    EXPECT_EQ(shown, expected);
    // True between the update that brings the time to End and the restart that follows.
    EXPECT_FALSE(ended[28]);
    EXPECT_TRUE(ended[29]);
    EXPECT_FALSE(ended[30]);
    EXPECT_TRUE(ended[49]);
    // After the restarts at LoopFrame, the loop frame counts as reached.
    EXPECT_TRUE(player_.IsLoopFrameReached());
}

TEST_F(SpriteFrameAnimePlayerTest, AnAnimationThatDoesNotLoopRestsOnItsEnd)
{
    Bind(std::string("<A Name=\"Once\" End=\"30\">") + kFrameRamp +
         "<T Name=\"C\"><Notify Frame=\"30\" Key=\"End\" Value=\"e\" /><Notify Frame=\"3\" Key=\"Hit\" Value=\"first\" />"
         "<Notify Frame=\"3\" Key=\"Hit\" Value=\"second\" /></T></A>");
    player_.Play("Once", 0);
    struct Row {
        int update;
        int x;
        bool end;
        const char* end_notify;
    };
    // Update 30 processes frame 29 and already reports the end. Frame 30 itself, which carries the
    // End notify, is only processed on update 31. From then on the player holds frame 30, so x
    // stays 30 and the notify keeps being found.
    const Row rows[] = {{1, 0, false, nullptr}, {29, 28, false, nullptr}, {30, 29, true, nullptr},
                        {31, 30, true, "e"},    {32, 30, true, "e"},      {40, 30, true, "e"}};
    int done = 0;
    for (const Row& row : rows) {
        for (; done < row.update; ++done) {
            player_.Update();
            // Here done still counts the earlier updates, so done 3 is the fourth update, which
            // processes frame 3. Of the two Hit notifies on that frame, FindNotify returns the
            // first one listed.
            if (done == 3) {
                ASSERT_NE(player_.FindNotify("Hit"), nullptr);
                EXPECT_EQ(*player_.FindNotify("Hit"), "first");
            }
        }
        EXPECT_EQ(static_cast<int>(B().pos.x), row.x) << "update " << row.update;
        EXPECT_EQ(player_.IsEnd(), row.end) << "update " << row.update;
        const std::string* notify = player_.FindNotify("End");
        if (row.end_notify) {
            ASSERT_NE(notify, nullptr) << "update " << row.update;
            EXPECT_EQ(*notify, row.end_notify);
        } else {
            EXPECT_EQ(notify, nullptr) << "update " << row.update;
        }
    }
}

TEST_F(SpriteFrameAnimePlayerTest, SmoothingBlendsFromTheLastPoseInEqualSteps)
{
    Bind("<A Name=\"Here\"><T Name=\"B\"><Pos Frame=\"0\" Pos=\"0,0\" /></T></A>"
         "<A Name=\"There\"><T Name=\"B\"><Pos Frame=\"0\" Pos=\"100,-100\" /><Pos Frame=\"10\" Pos=\"100,-100\" /></T></A>");
    player_.Play("Here", 0);
    player_.Update();
    EXPECT_EQ(B().pos, Vec2(0, 0));
    // Four smoothing updates move B from Here's 0,0 to There's 100,-100 by 25 per update on each
    // axis; after that the animation itself holds 100.
    player_.Play("There", 4);
    for (float expected : {25.0f, 50.0f, 75.0f, 100.0f, 100.0f}) {
        player_.Update();
        EXPECT_FLOAT_EQ(B().pos.x, expected);
        EXPECT_FLOAT_EQ(B().pos.y, -expected);
    }

    // With no animation current before, the blend starts from the definition pose.
    player_.Bind(*file_);
    player_.Play("There", 2);
    player_.Update();
    // From the definition's x of 40, two smoothing steps give (40 + 100) / 2 = 70 and then 100.
    EXPECT_FLOAT_EQ(B().pos.x, 70.0f);
    player_.Update();
    EXPECT_FLOAT_EQ(B().pos.x, 100.0f);
}

TEST_F(SpriteFrameAnimePlayerTest, ChannelsInterpolateAndHoldTheDefinitionBeforeTheirFirstKey)
{
    Bind("<A Name=\"Move\"><T Name=\"B\">"
         "<Pos Frame=\"4\" Pos=\"0,0\" /><Pos Frame=\"14\" Pos=\"100,0\" />"
         "<Color Frame=\"0\" Color=\"0,0,0,255\" /><Color Frame=\"8\" Color=\"200,100,40,255\" />"
         "<Scale Frame=\"0\" Scale=\"2,2\" Intp=\"Fix\" /><Scale Frame=\"10\" Scale=\"4,4\" />"
         "</T></A>");
    player_.Play("Move", 0);
    struct Row {
        int frame;
        Vec2 pos;
        Color color;
        Vec2 scale;
    };
    // Pos has no key before frame 4, so x holds the definition's 40 and then jumps to the key's 0.
    // Color interpolates linearly: at frame 2 it is a quarter of the way to 200,100,40, giving
    // 50,25,10. The Fix Scale key holds 2,2 until the key at frame 10.
    const Row rows[] = {
        {0, Vec2(40, 0), Color(0, 0, 0, 255), Vec2(2, 2)},
        {2, Vec2(40, 0), Color(50, 25, 10, 255), Vec2(2, 2)},
        {4, Vec2(0, 0), Color(100, 50, 20, 255), Vec2(2, 2)},
        {6, Vec2(20, 0), Color(150, 75, 30, 255), Vec2(2, 2)},
        {8, Vec2(40, 0), Color(200, 100, 40, 255), Vec2(2, 2)},
        {9, Vec2(50, 0), Color(200, 100, 40, 255), Vec2(2, 2)},
        {10, Vec2(60, 0), Color(200, 100, 40, 255), Vec2(4, 4)},
        {14, Vec2(100, 0), Color(200, 100, 40, 255), Vec2(4, 4)},
    };
    int frame = 0;
    for (const Row& row : rows) {
        // Updates run through row.frame inclusive, because an update processes the player's
        // current frame and leaves it one frame on.
        for (; frame <= row.frame; ++frame)
            player_.Update();
        EXPECT_FLOAT_EQ(B().pos.x, row.pos.x) << "frame " << row.frame;
        EXPECT_EQ(B().color, row.color) << "frame " << row.frame;
        EXPECT_EQ(B().scale, row.scale) << "frame " << row.frame;
        EXPECT_FLOAT_EQ(B().rot, 90.0f * kDegreesToRadians) << "unkeyed channels keep the definition";
    }
}

TEST_F(SpriteFrameAnimePlayerTest, RotationKeysTurnTheShortWayAcrossZeroOnlyWithLoop)
{
    Bind("<A Name=\"Short\"><T Name=\"B\"><Rot Frame=\"0\" Rot=\"350\" /><Rot Frame=\"10\" Rot=\"10\" /></T></A>"
         "<A Name=\"Long\"><T Name=\"B\"><Rot Frame=\"0\" Rot=\"350\" /><Rot Frame=\"10\" Rot=\"10\" Loop=\"false\" /></T></A>");
    struct Row {
        const char* anime;
        int frame;
        float degrees;
    };
    // Both animations turn from 350 to 10 degrees. The plain pair crosses 0 and is at 0 halfway,
    // while the key marked Loop false turns back the long way and is at 180 halfway.
    const Row rows[] = {{"Short", 0, 350}, {"Short", 5, 0},   {"Short", 10, 10},
                        {"Long", 0, 350},  {"Long", 5, 180}, {"Long", 10, 10}};
    for (const Row& row : rows) {
        player_.Bind(*file_);
        player_.Play(row.anime, 0);
        for (int f = 0; f <= row.frame; ++f)
            player_.Update();
        // Angles are compared through AngleDiff against a normalised expectation, so values such
        // as 350 and -10 degrees count as equal.
        const float expected = NormalizeAngle(row.degrees * kDegreesToRadians);
        const float diff = AngleDiff(B().rot, expected);
        EXPECT_NEAR(diff, 0.0f, 1e-4f) << row.anime << " frame " << row.frame << " gave " << B().rot;
    }
}

// Each row plays its animation (after the lead-in, when it has one, has run its one frame)
// for a number of updates and reads bone B's pose.
TEST_F(SpriteFrameAnimePlayerTest, KeyCursorsRotationKindsAndSmoothingGiveThePoseOfEachFrame)
{
    Bind("<A Name=\"Cycle\" End=\"30\" Loop=\"true\" LoopFrame=\"5\"><T Name=\"B\">"
         "<Pos Frame=\"0\" Pos=\"0,0\" /><Pos Frame=\"10\" Pos=\"100,0\" /><Pos Frame=\"20\" Pos=\"200,0\" />"
         "<Pos Frame=\"30\" Pos=\"300,0\" /></T></A>"
         "<A Name=\"Step\" End=\"20\"><T Name=\"B\"><Rot Frame=\"0\" Rot=\"0\" Intp=\"Fix\" />"
         "<Rot Frame=\"10\" Rot=\"90\" /></T></A>"
         "<A Name=\"Glide\" End=\"20\"><T Name=\"B\"><Rot Frame=\"0\" Rot=\"0\" />"
         "<Rot Frame=\"10\" Rot=\"90\" /></T></A>"
         "<A Name=\"Hold\"><T Name=\"B\"><Rot Frame=\"0\" Rot=\"350\" /></T></A>"
         "<A Name=\"Turn\" End=\"20\"><T Name=\"B\"><Rot Frame=\"0\" Rot=\"10\" /></T></A>");
    struct Row {
        const char* lead_in;  // played for one update first, or null
        const char* anime;
        int smoothing;
        int updates;
        float x;
        float degrees;
        const char* why;
    };
    // Cycle's time runs 0 to 29 over 30 updates and restarts at LoopFrame 5 on the 31st. So 41
    // updates reach frame 15 and 46 reach frame 20, each x being ten times its frame. Rows for
    // other animations leave Pos unkeyed, so x stays at the definition's 40.
    const Row rows[] = {
        {nullptr, "Cycle", 0, 30, 290, 90, "frame 29, the last before the restart"},
        {nullptr, "Cycle", 0, 31, 50, 90, "the restart at frame 5 finds the key of frame 0 again"},
        {nullptr, "Cycle", 0, 41, 150, 90, "frame 15 of the second pass lies between the keys of 10 and 20"},
        {nullptr, "Cycle", 0, 46, 200, 90, "frame 20 of the second pass"},
        {nullptr, "Step", 0, 6, 40, 0, "a Fix key holds its angle until the next key"},
        {nullptr, "Step", 0, 11, 40, 90, "and then jumps"},
        {nullptr, "Glide", 0, 6, 40, 45, "a Lerp key turns halfway by frame 5"},
        {"Hold", "Turn", 2, 1, 40, 0, "smoothing turns halfway from 350 to 10 degrees the short way, through 0"},
        {"Hold", "Turn", 2, 2, 40, 10, "and reaches the animation after its frames"},
        {nullptr, "Turn", 4, 1, 40, 70, "a quarter of the short way from the definition's 90 degrees"},
    };
    for (const Row& row : rows) {
        // Rebinding before each row leaves no animation current, so a row without a lead-in
        // smooths from the definition pose.
        player_.Bind(*file_);
        if (row.lead_in) {
            player_.Play(row.lead_in, 0);
            player_.Update();
        }
        player_.Play(row.anime, row.smoothing);
        for (int i = 0; i < row.updates; ++i)
            player_.Update();
        const std::string name = std::string(row.anime) + " after " + std::to_string(row.updates) + ": " + row.why;
        EXPECT_NEAR(B().pos.x, row.x, 1e-3f) << name;
        const float expected = NormalizeAngle(row.degrees * kDegreesToRadians);
        EXPECT_NEAR(AngleDiff(B().rot, expected), 0.0f, 1e-4f) << name << " gave " << B().rot;
    }
}

TEST_F(SpriteFrameAnimePlayerTest, IndexKeysCountInStepsOfTheirInterval)
{
    Bind("<A Name=\"Count\" End=\"30\"><T Name=\"B\"><Index Frame=\"10\" Index=\"2\" Step=\"1\" Interval=\"3\" /></T>"
         "<T Name=\"C\"><Index Frame=\"0\" Index=\"10\" Step=\"-2\" Interval=\"0\" /></T></A>");
    player_.Play("Count", 0);
    // The index is read at the player's current frame.
    struct Row {
        int frame;
        int b;
        int c;
    };
    // B's key at frame 10 with Interval 3 gives 2 + (frame - 10) / 3 in whole steps, so frame 30
    // gives 2 + 6 = 8; before that key B reads 0. C's Interval 0 steps every frame, giving 10 - 2
    // * frame, so frame 30 gives -50.
    const Row rows[] = {{1, 0, 8},   {9, 0, -8},  {10, 2, -10}, {12, 2, -14},
                        {13, 3, -16}, {15, 3, -20}, {16, 4, -22}, {30, 8, -50}};
    for (const Row& row : rows) {
        // Rows are reached by GetFrame rather than by update counts, so each row reads at the
        // player's current frame.
        while (player_.GetFrame() < row.frame)
            player_.Update();
        EXPECT_EQ(player_.GetAnimatedIndex(0), row.b) << "frame " << row.frame;
        EXPECT_EQ(player_.GetAnimatedIndex(1), row.c) << "frame " << row.frame;
    }
    // Only bones 0 and 1 exist; indexes outside them give 0.
    EXPECT_EQ(player_.GetAnimatedIndex(2), 0);
    EXPECT_EQ(player_.GetAnimatedIndex(-1), 0);
}

TEST_F(SpriteFrameAnimePlayerTest, EventsListedOutOfFrameOrderFireOnlyUpToTheFirstFired)
{
    Bind("<A Name=\"Ev\" End=\"40\" Loop=\"true\"><T Name=\"B\"><Erase Frame=\"20\" Name=\"late\" />"
         "<Erase Frame=\"10\" Name=\"early\" /><Erase Frame=\"10\" Name=\"also\" /></T></A>");
    player_.Play("Ev", 0);
    // Updates count from 0, so update 10 processes frame 10. After End 40 restarts the loop at
    // frame 0 on update 40, update 50 processes frame 10 again. The event at frame 20, listed
    // first, fires in neither pass.
    std::vector<std::string> fired;
    for (int update = 0; update < 90; ++update) {
        player_.Update();
        // pending holds only what fired on this update; otherwise the list below would repeat
        // entries on later updates.
        for (const SpriteFrameEvent* event : B().pending)
            fired.push_back(std::to_string(update) + " " + event->erase.Text());
    }
    // The restart at 40 rescans from the start of the list.
    EXPECT_EQ(fired, (std::vector<std::string>{"10 early", "10 also", "50 early", "50 also"}));
}

TEST_F(SpriteFrameAnimePlayerTest, PlayOfAnUnknownNameStopsButKeepsPoseNameAndNotifies)
{
    Bind("<A Name=\"Go\" End=\"5\"><T Name=\"B\"><Pos Frame=\"0\" Pos=\"5,6\" /><Notify Frame=\"0\" Key=\"N\" Value=\"v\" /></T></A>");
    EXPECT_FALSE(player_.IsEnd());
    player_.Play("Go", 0);
    player_.Update();
    player_.SetPause(true);
    player_.Update();
    EXPECT_EQ(player_.GetFrame(), 1) << "paused: the time stays";
    player_.Play("Nothing", 0);
    EXPECT_FALSE(player_.HasAnime());
    EXPECT_FALSE(player_.IsEnd());
    EXPECT_FALSE(player_.IsLoopFrameReached());
    EXPECT_EQ(player_.GetName().Text(), "Go");
    player_.Update();
    EXPECT_EQ(B().pos, Vec2(5, 6));
    ASSERT_NE(player_.FindNotify("N"), nullptr);
    EXPECT_EQ(*player_.FindNotify("N"), "v");

    player_.Play("Go", 0);
    EXPECT_FALSE(player_.IsPaused()) << "Play clears the pause";
    // The notify found before the second Play is gone straight after it, before any update.
    EXPECT_EQ(player_.FindNotify("N"), nullptr);
}

}  // namespace

namespace {

TEST(BuildLocalMatrix, ScalesThenTurnsThenMoves)
{
    for (float degrees : {0.0f, 30.0f, 90.0f, 200.0f, 359.0f}) {
        const float angle = degrees * kDegreesToRadians;
        Matrix expected;
        expected.m[0] = 2;
        expected.m[4] = -3;
        expected.Multiply(Matrix::Rotation(angle));
        Matrix move;
        move.m[6] = 5;
        move.m[7] = 7;
        expected.Multiply(move);
        // The expectation is a scale matrix times a rotation times a translation in m[6] and m[7].
        // EXPECT_EQ compares the results exactly.
        EXPECT_EQ(BuildLocalMatrix(Vec2(5, 7), angle, Vec2(2, -3)), expected) << degrees;
    }
    // Worked through: (1,0) scaled by 2,1 becomes (2,0), turned a quarter becomes (0,2), and moved
    // by 10,0 becomes (10,2).
    const Vec2 p = BuildLocalMatrix(Vec2(10, 0), kHalfPi, Vec2(2, 1)).TransformPoint(Vec2(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_NEAR(p.y, 2, 1e-3f);
}

}  // namespace
