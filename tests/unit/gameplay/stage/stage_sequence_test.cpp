/*
 * Tests StageSequence, which runs a list of stage files one after another over the StagePlay
 * fixture. Each test calls Start with a stage index and a start state, drives Update some number
 * of times, and compares the calls the stages made with an expected list. Each recorded call
 * carries the number of the update in which it happened. Between stages the play receives a Reseed
 * call carrying the index of the stage about to start. In practice mode only the starting stage
 * runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/stage/stage_sequence.h"
#include "tests/unit/gameplay/stage/stage_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Three stages that tell the play their number at their first update, and end by an
// EndStage (the first), by their Time (the second) or at frame 3 (the third).
class StageSequenceTest : public StagePlay {
protected:
    StageSequenceTest()
    {
        sequence_.Add(&Stage(R"(<Stage Root="Main" InitAction="Init" /><State><A Name="Main"><Arrive Param="0" />
                               <EndStage Frame="2" /></A><A Name="Init"><LockScore Time="100" /></A>
                               <A Name="Later"><Arrive Param="5" /><EndStage Frame="1" /></A></State>)", "One.xml"));
        sequence_.Add(&Stage(R"(<Stage Root="Main" Time="4" /><State><A Name="Main"><Arrive Param="1" /></A></State>)", "Two.xml"));
        sequence_.Add(&Stage(R"(<Stage Root="Main" /><State><A Name="Main"><Arrive Param="2" /><EndStage Frame="3" /></A></State>)",
                             "Three.xml"));
    }

    // Tags each call with the update it happened in, so that "Arrive 1 #3" means the call came
    // during the fourth Update.
    void Record(const std::string& call) override
    {
        calls_.push_back(call + " #" + std::to_string(update_));
    }

    void Updates(int count)
    {
        // Stops once the sequence finishes, so update_ ends as the count of updates that actually
        // ran.
        for (int i = 0; i < count && !sequence_.IsFinished(); ++i) {
            sequence_.Update();
            ++update_;
        }
    }

    // The fixture itself is the play the sequence reports to, so every stage's calls end up in
    // calls_ through Record.
    StageSequence sequence_{*this};
    int update_ = 0;
};

TEST_F(StageSequenceTest, EachStageStartsInTheUpdateTheLastOneEndedAndOnlyLaterStagesReseed)
{
    sequence_.Start(0, ShortKey());
    Updates(100);
    EXPECT_TRUE(sequence_.IsFinished());
    // Frame n of a stage falls in the update after its start update plus n. Stage two starts in
    // update 2 and runs frames 0 to 3 in updates 3 to 6, which is its Time of 4. Stage three
    // starts in update 6, and its EndStage at frame 3 falls in update 10.
    EXPECT_EQ(calls_, (Calls{"LockScore 100 #0", "Arrive 0 #0", "Reseed 1 #2", "Arrive 1 #3", "Reseed 2 #6", "Arrive 2 #7"}))
        << "stage one ends in update 2, its successor starts there and first runs in update 3";
    EXPECT_EQ(update_, 11) << "the third ends in update 10";
}

TEST_F(StageSequenceTest, APracticePlayEndsWithTheStageItStartedWith)
{
    // Stage two runs alone, with its frames 0 to 3 in the four updates. When its Time ends the
    // sequence finishes and has no current stage.
    mode_ = StageWorld::kPracticeMode;
    sequence_.Start(1, ShortKey());
    Updates(4);
    EXPECT_TRUE(sequence_.IsFinished());
    EXPECT_EQ(calls_, Calls{"Arrive 1 #0"});
    EXPECT_EQ(sequence_.GetCurrent(), nullptr);
}

TEST_F(StageSequenceTest, AStartStateIsUsedForTheFirstStageOnly)
{
    // Stage one runs its InitAction, then begins at "Later" instead of Main. Its frame-1 EndStage
    // ends it in update 1.
    sequence_.Start(0, "Later");
    Updates(3);
    EXPECT_EQ(calls_, (Calls{"LockScore 100 #0", "Arrive 5 #0", "Reseed 1 #1", "Arrive 1 #2"}))
        << "the second stage starts at its Root";
}

TEST_F(StageSequenceTest, AStartOutsideTheListFinishesAtOnce)
{
    // -1 lies below the list and 3 and 100 lie past its three stages. Update and Draw are still
    // called to show that they cope with no current stage.
    for (int index : {-1, 3, 100}) {
        StageSequence sequence(*this);
        sequence.Add(stages_[0].get());
        sequence.Add(stages_[1].get());
        sequence.Add(stages_[2].get());
        sequence.Start(index, ShortKey());
        EXPECT_TRUE(sequence.IsFinished()) << index;
        EXPECT_EQ(sequence.GetCurrent(), nullptr) << index;
        sequence.Update();
        sequence.Draw();
    }
    // Unlike an out-of-range index, Start(0) on an empty list leaves the sequence unfinished. No
    // calls are recorded in either case.
    StageSequence empty(*this);
    empty.Start(0, ShortKey());
    empty.Update();
    EXPECT_FALSE(empty.IsFinished()) << "a play without stages waits for its end elsewhere";
    EXPECT_TRUE(calls_.empty());
}

TEST_F(StageSequenceTest, NoticesReachTheRunningStage)
{
    // A notice sent before Start reaches no stage, so only "Gate" is recorded.
    sequence_.Notify("Early");
    sequence_.Start(0, ShortKey());
    sequence_.Notify("Gate");
    ASSERT_NE(sequence_.GetCurrent(), nullptr);
    EXPECT_EQ(sequence_.GetCurrent()->GetScript()->Notified(), std::set<ShortKey>{"Gate"});
}

// The InitAction of a later stage runs after the play was reseeded for it, so what it draws
// comes from the new stage's generators; the first stage is not reseeded at all.
TEST_F(StageSequenceTest, ALaterStageRunsItsInitActionAfterTheReseed)
{
    StageSequence sequence(*this);
    for (const char* name : {"A.xml", "B.xml", "C.xml"})
        sequence.Add(&Stage(R"(<Stage Root="Main" InitAction="Init" /><State><A Name="Main"><EndStage Frame="1" /></A>
                               <A Name="Init"><Arrive Frame="5" Param="7" /></A></State>)", name));
    sequence.Start(0, ShortKey());
    for (int i = 0; i < 10 && !sequence.IsFinished(); ++i) {
        sequence.Update();
        ++update_;
    }
    // Though the init Arrive has Frame="5", the expected list shows each one in its stage's start
    // update. Each stage ends at frame 1, two updates after it started.
    EXPECT_EQ(calls_, (Calls{"Arrive 7 #0", "Reseed 1 #1", "Arrive 7 #1", "Reseed 2 #3", "Arrive 7 #3"}));
}

}  // namespace
