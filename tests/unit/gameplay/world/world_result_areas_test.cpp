// The result page of a later area, what the frame that opened the page still scored, a Skip
// as the page opens, and the tick of a total that counts alone.
#include "tests/unit/gameplay/world/world_result_fixture.h"

namespace {

class WorldResultAreaTest : public WorldResultTest {
protected:
    // A first area worth `first` that lasted `frames` (at least one score sample's 60, or
    // no area is kept), then the stage change.
    void LeaveFirstArea(int first, int frames)
    {
        ScoreArea(first);
        PlayFrames(frames);
        score_->PushAreaResult();
    }
};

// The figures are the second area's own; the total is the play's.
TEST_F(WorldResultAreaTest, ASecondAreasPageCountsThatAreaAloneAndTotalsThePlay)
{
    LeaveFirstArea(600, 120);
    rules_.base = 300;
    score_->AddHit();
    PlayFrames(60);
    ASSERT_EQ(score_->GetScore(), 900);
    WorldResult& menu = OpenAt("Total");
    EXPECT_EQ(menu.GetFinal().score, 300);
    EXPECT_EQ(menu.GetFinal().item_count, 1);
    EXPECT_EQ(menu.GetFinal().frame_count, 60);
    Step(menu);
    EXPECT_EQ(menu.GetShown().score, 5) << "a sixtieth of the area's 300";
    EXPECT_EQ(menu.GetShownTotal(), 15) << "a sixtieth of the play's 900";
    Steps(menu, 59);
    MenuLayer* page = Page(menu);
    EXPECT_EQ(BoneText(page, "Score"), "300");
    EXPECT_EQ(BoneText(page, "Item"), "1");
    EXPECT_EQ(BoneText(page, "Time"), "0:01");
    EXPECT_EQ(BoneText(page, "Total"), "900");
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
}

// The stage opens the page part-way through a frame; an item caught later in that frame is
// the area's too, as the area's row in the play's result counts it.
TEST_F(WorldResultAreaTest, WhatTheFrameThatOpenedThePageStillScoredIsTheAreas)
{
    LeaveFirstArea(600, 120);
    rules_.base = 300;
    score_->AddHit();
    PlayFrames(60);
    WorldResult& menu = OpenAt("Total");
    score_->AddHit();
    score_->Update();
    Steps(menu, 60);
    score_->PushAreaResult();
    const AreaResult& row = score_->AreaResults().back();
    const AreaResult& before = score_->AreaResults().front();
    EXPECT_EQ(menu.GetFinal().score, row.score - before.score);
    EXPECT_EQ(menu.GetFinal().item_count, 2);
    EXPECT_EQ(menu.GetFinal().frame_count, 61);
    MenuLayer* page = Page(menu);
    EXPECT_EQ(BoneText(page, "Score"), "600");
    EXPECT_EQ(BoneText(page, "Item"), "2");
    EXPECT_EQ(BoneText(page, "Total"), "1200") << "the area's figures add up to the play's";
}

TEST_F(WorldResultAreaTest, ASkipAtTheOpeningStepShowsEveryFinalAtOnce)
{
    LeaveFirstArea(600, 60);
    rules_.base = 300;
    score_->AddHit();
    score_->Event(SCORE_EVENT_DAMAGE);
    PlayFrames(130);
    WorldResult& menu = OpenAt("Open");
    Step(menu);
    ASSERT_EQ(menu.GetStep(), WorldResult::STEP_OPEN);
    EXPECT_EQ(menu.GetShown().score, 0) << "nothing counts at the opening";
    Skip(menu);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    const AreaResult& shown = menu.GetShown();
    const AreaResult& final_result = menu.GetFinal();
    EXPECT_EQ(shown.score, 300);
    EXPECT_EQ(shown.item_count, final_result.item_count);
    EXPECT_EQ(shown.frame_count, 130);
    EXPECT_EQ(shown.damage, final_result.damage);
    EXPECT_EQ(shown.rate_average, final_result.rate_average);
    EXPECT_EQ(shown.heat_average, final_result.heat_average);
    EXPECT_FALSE(shown.Differs(final_result));
    EXPECT_EQ(menu.GetShownTotal(), 900);
    Step(menu);
    EXPECT_EQ(BoneText(Page(menu), "Score"), "300");
    EXPECT_EQ(BoneText(Page(menu), "Time"), "0:02");
    EXPECT_EQ(BoneText(Page(menu), "Total"), "900");
    EXPECT_TRUE(menu.IsOpen()) << "the first Skip only finishes the counting";
}

// An area that gained nothing has every figure final from the start; the play's total still
// counts, and ticks.
TEST_F(WorldResultAreaTest, ATickSoundsWhileOnlyTheTotalCounts)
{
    LeaveFirstArea(600, 60);
    const Tov::SoundFile* tick = Tick();
    ASSERT_NE(tick, nullptr);
    WorldResult& menu = OpenAt("Total", 0, tick);
    ASSERT_FALSE(AreaResult().Differs(menu.GetFinal())) << "the area's figures are all zero";
    const int before = SoundsStarted();
    struct Case {
        int updates;
        int ticks;
    };
    // The total of 600 counts by 10 and is reached at the 60th update.
    const Case cases[] = {{1, 1}, {3, 1}, {4, 2}, {58, 20}, {60, 20}, {90, 20}};
    int done = 0;
    for (const Case& c : cases) {
        Steps(menu, c.updates - done);
        done = c.updates;
        EXPECT_EQ(SoundsStarted() - before, c.ticks) << "after " << c.updates << " updates";
    }
    EXPECT_EQ(menu.GetShownTotal(), 600);
}

// Nothing ticks while the page only opens: the tick goes with the counting, which begins at
// the score's step. In four counting updates a tick sounds at the first and the fourth.
TEST_F(WorldResultAreaTest, NoTickSoundsBeforeTheScoresStep)
{
    ScoreArea(600);
    PlayFrames(120);
    const Tov::SoundFile* tick = Tick();
    ASSERT_NE(tick, nullptr);
    struct Case {
        const char* state;
        int step;
        int ticks;
    };
    const Case cases[] = {
        {"None", WorldResult::STEP_NONE, 0},
        {"Open", WorldResult::STEP_OPEN, 0},
        {"Score", WorldResult::STEP_SCORE, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        WorldResult& menu = OpenAt(c.state, 0, tick);
        const int before = SoundsStarted();
        Steps(menu, 4);
        EXPECT_EQ(menu.GetStep(), c.step);
        EXPECT_EQ(SoundsStarted() - before, c.ticks);
    }
}

// The page opened again for the next area starts over: no step, nothing shown, no total, and
// that area's own figures and samples to count toward, read again after its opening frame.
TEST_F(WorldResultAreaTest, APageOpenedAgainForTheNextAreaCountsFromNothing)
{
    ScoreArea(600);
    PlayFrames(120);
    WorldResult& menu = OpenAt("Total");
    Steps(menu, 60);
    ASSERT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    ASSERT_EQ(menu.GetShown().score, 600);
    ASSERT_EQ(menu.GetRateGraph().size(), 2u);
    Skip(menu);
    for (int update = 0; update < 100 && menu.IsOpen(); ++update)
        Step(menu);
    ASSERT_FALSE(menu.IsOpen());

    score_->PushAreaResult();
    rules_.base = 300;
    score_->AddHit();
    PlayFrames(60);
    menu.Open();
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_NONE);
    EXPECT_FALSE(menu.GetShown().Differs(AreaResult())) << "nothing is shown yet";
    EXPECT_EQ(menu.GetShownTotal(), 0);
    EXPECT_EQ(menu.GetFinal().score, 300);
    EXPECT_EQ(menu.GetFinal().item_count, 1);
    EXPECT_EQ(menu.GetFinal().frame_count, 60);
    EXPECT_EQ(menu.GetRateGraph(), std::vector<float>{0.0f}) << "one sample, easing from 0 again";
    EXPECT_EQ(menu.GetHeatGraph(), std::vector<float>{0.5f});

    // The frame that opened this page too still scores.
    score_->AddHit();
    score_->Update();
    Step(menu);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_TOTAL);
    EXPECT_EQ(menu.GetFinal().item_count, 2);
    EXPECT_EQ(menu.GetFinal().frame_count, 61);
    EXPECT_EQ(menu.GetShown().score, 10) << "a sixtieth of the area's 600, up from 0";
    EXPECT_EQ(menu.GetShown().item_count, 1);
    EXPECT_EQ(menu.GetShownTotal(), 20) << "a sixtieth of the play's 1200, up from 0";
    Steps(menu, 59);
    EXPECT_EQ(BoneText(Page(menu), "Score"), "600");
    EXPECT_EQ(BoneText(Page(menu), "Total"), "1200");
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
}

}  // namespace
