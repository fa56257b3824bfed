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

}  // namespace
