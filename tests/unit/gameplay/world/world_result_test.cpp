// The result page of an area: its counts, ticks, colour ramps, graphs, verdict and music
// fades, on a page whose sprite names one step, and on the game's own result page.
#include "tests/unit/gameplay/world/world_result_fixture.h"

namespace {

// Each step adds a sixtieth of the final score, rounded away from zero to at least one, and the
// last step stops on the final. For 61: a step of 2 makes 60 after 30 updates, and the 31st stops
// at 61 instead of 62. For -120 the step is -2; for 0 nothing counts, so no update is needed.
TEST_F(WorldResultTest, TheScoreCountsBySixtiethsOfAtLeastOneInEitherDirection)
{
    struct Case {
        int final_score;
        int after_first;
        int updates_to_reach;
    };
    const Case cases[] = {
        {6000, 100, 60}, {59, 1, 59},   {60, 1, 60}, {61, 2, 31}, {-30, -1, 30},
        {-59, -1, 59},   {-61, -1, 61}, {-120, -2, 60}, {1, 1, 1},  {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("final " + std::to_string(c.final_score));
        // Each case gets a new Score, so hits from earlier cases don't add to this one; the host
        // must point at the new Score, because the menu reads it from there.
        score_ = std::make_unique<Score>(&rules_, nullptr);
        host_.score = score_.get();
        // A negative points value goes through the fixture's earlier area and continue, so the
        // area's own score ends up below zero.
        ScoreArea(c.final_score);
        WorldResult& menu = OpenAt("Score");
        ASSERT_EQ(menu.GetFinal().score, c.final_score);
        int updates = 0;
        // The cap of 1000 updates ends the loop if the shown score never lands on the final.
        while (menu.GetShown().score != c.final_score && updates < 1000) {
            Step(menu);
            // Only the first update is checked, because it shows the step size.
            if (++updates == 1) {
                EXPECT_EQ(menu.GetShown().score, c.after_first);
            }
        }
        EXPECT_EQ(updates, c.updates_to_reach);
        // One more update after the final is reached shows that the count does not overshoot or
        // turn back.
        Step(menu);
        EXPECT_EQ(menu.GetShown().score, c.final_score) << "it stops on the final score";
        EXPECT_EQ(BoneText(Page(menu), "Score"), std::to_string(c.final_score));
    }
}

// The page's State notify is at frame 3, so the first three updates show nothing. The fourth
// reaches Item, and the score's step, which comes earlier, starts counting as well. The None
// notify at frame 8 does not move the step back.
TEST_F(WorldResultTest, NothingCountsBeforeItsStepAndTheStepNeverFalls)
{
    ScoreArea(600);
    PlayFrames(120);
    WorldResult& menu = OpenAt("Item", 3);
    Steps(menu, 3);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_NONE);
    EXPECT_EQ(menu.GetShown().score, 0);
    EXPECT_EQ(BoneText(Page(menu), "Score"), "");
    Step(menu);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_ITEM);
    // 600 over sixty updates gives 10 after one counting update.
    EXPECT_EQ(menu.GetShown().score, 10) << "the score's step is reached too";
    EXPECT_EQ(menu.GetShown().item_count, 1);
    EXPECT_EQ(menu.GetShown().frame_count, 0) << "time comes later";
    Steps(menu, 10);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_ITEM) << "None came later";
}

TEST_F(WorldResultTest, TimeShowsMinutesAndSeconds)
{
    // That is 3 minutes, 7 seconds and 59 frames at 60 frames a second. The shown time drops the
    // leftover frames.
    PlayFrames(3 * 3600 + 7 * 60 + 59);
    WorldResult& menu = OpenAt("Time");
    Steps(menu, 60);
    EXPECT_EQ(BoneText(Page(menu), "Time"), "3:07");
}

// A Skip that comes before the page's first State notify is ignored. Once counting has begun, a
// Skip fills in every final value at once. Another Skip closes the page.
TEST_F(WorldResultTest, SkipBeforeTheFirstStateDoesNothingThenShowsTheFinalsThenCloses)
{
    ScoreArea(6000);
    PlayFrames(120);
    WorldResult& menu = OpenAt("Score", 5);
    Step(menu);
    Skip(menu);
    Step(menu);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_NONE) << "a Skip before the first State";
    EXPECT_EQ(menu.GetShown().score, 0);
    // With the State notify at frame 5, the sixth update is the one that reaches the score's step.
    Steps(menu, 4);
    ASSERT_EQ(menu.GetStep(), WorldResult::STEP_SCORE);
    Skip(menu);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    EXPECT_EQ(menu.GetShown().score, 6000);
    EXPECT_EQ(menu.GetShown().frame_count, 120);
    EXPECT_EQ(menu.GetShown().rate_average, menu.GetFinal().rate_average);
    EXPECT_EQ(menu.GetShownTotal(), 6000);
    Step(menu);
    EXPECT_EQ(BoneText(Page(menu), "Total"), "6000");
    EXPECT_TRUE(menu.IsOpen());
    Skip(menu);
    Step(menu);
    EXPECT_FALSE(menu.IsOpen()) << "a second Skip closes";
    EXPECT_TRUE(EffectsRun());
}

// The total counts the play's score, not the area's. A total of 30 counts by 1, so the 30th update
// reaches it and completes the page.
TEST_F(WorldResultTest, TheTotalCountsThePlaysScoreAndCompletesThePage)
{
    // The area lost 30 of the 60 the play had; the total shows the play's 30.
    ScoreArea(-30);
    ASSERT_EQ(score_->GetScore(), 30);
    WorldResult& menu = OpenAt("Total");
    Steps(menu, 29);
    EXPECT_EQ(menu.GetShownTotal(), 29);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_TOTAL);
    Step(menu);
    EXPECT_EQ(menu.GetShownTotal(), 30);
    EXPECT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    EXPECT_EQ(BoneText(Page(menu), "Total"), "30");
}

// Counting begins at the fourth update, because the State notify is at frame 3. A tick sounds on
// counting updates 1, 4, 7 … 58, which makes 20 ticks. The total of 600 counts by 10 and is
// reached at update 60, after which no tick sounds.
TEST_F(WorldResultTest, ATickSoundsEveryThirdUpdateWhileNumbersCount)
{
    ScoreArea(600);
    const Tov::SoundFile* tick = Tick();
    ASSERT_NE(tick, nullptr);
    WorldResult& menu = OpenAt("Total", 3, tick);
    const int before = SoundsStarted();
    Steps(menu, 3);
    EXPECT_EQ(SoundsStarted(), before) << "no tick before the score's step";
    // Counting from the 4th update: ticks at its 1st, 4th ... 58th; the total reaches 600 at
    // its 60th, and then nothing ticks.
    struct Case {
        int updates;
        int ticks;
    };
    const Case cases[] = {{1, 1}, {3, 1}, {4, 2}, {7, 3}, {58, 20}, {60, 20}, {61, 20}, {100, 20}};
    int done = 0;
    for (const Case& c : cases) {
        Steps(menu, c.updates - done);
        done = c.updates;
        EXPECT_EQ(SoundsStarted() - before, c.ticks) << "after " << c.updates << " counting updates";
    }
}

TEST_F(WorldResultTest, ColourRampsStayWithinTheirColours)
{
    // Heat from blue (its minimum 0.2) to red (1); the shown heat starts at 0, below it.
    struct Case {
        int updates;
        Color heat;
    };
    // A new Score with no hit, so the rate stays at its minimum of 1.
    score_ = std::make_unique<Score>(&rules_, nullptr);
    host_.score = score_.get();
    PlayFrames(60);  // one sample: rate 1, heat 0.5
    ASSERT_EQ(score_->Samples().size(), 1u);
    WorldResult& menu = OpenAt("Heat");
    // After 1 update the shown heat is 0.5/60, which is below the 0.2 minimum and shows as pure
    // blue. After 24 updates it is 0.5 × 24/60 = 0.2, still blue. At 0.5 it sits (0.5-0.2)/(1-0.2)
    // = 0.375 of the way to red.
    const Case cases[] = {
        {1, Color(128, 128, 255, 255)},   // 0.0083: below the minimum
        {24, Color(128, 128, 255, 255)},  // 0.2
        {60, Color(175, 128, 208, 255)},  // 0.5: t 0.375
    };
    int done = 0;
    for (const Case& c : cases) {
        Steps(menu, c.updates - done);
        done = c.updates;
        EXPECT_EQ(BoneColor(Page(menu), "Heat"), c.heat) << "after " << c.updates;
    }
    EXPECT_EQ(BoneText(Page(menu), "Heat"), "50%");
    EXPECT_EQ(BoneText(Page(menu), "Rate"), "1.00");
    EXPECT_EQ(BoneColor(Page(menu), "Rate"), Color(255, 255, 255, 255)) << "the rate at its minimum";
}

// The verdict is the first of No Damage, No Break and No Continue whose count is zero, checked in
// that order. When none of them is zero, the text is empty and white.
TEST_F(WorldResultTest, TheVerdictNamesTheBestThatHeld)
{
    struct Case {
        int damages;
        int breaks;
        int continues;
        const char* text;
        Color colour;
    };
    const Case cases[] = {
        {0, 0, 0, "No Damage", Color(255, 240, 64, 255)},
        {0, 1, 1, "No Damage", Color(255, 240, 64, 255)},
        {1, 0, 1, "No Break", Color(128, 255, 192, 255)},
        {1, 0, 0, "No Break", Color(128, 255, 192, 255)},
        {0, 1, 0, "No Damage", Color(255, 240, 64, 255)},
        {1, 1, 0, "No Continue", Color(192, 220, 255, 255)},
        {1, 1, 1, "", Color(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.damages) + " " + std::to_string(c.breaks) + " " + std::to_string(c.continues));
        score_ = std::make_unique<Score>(&rules_, nullptr);
        host_.score = score_.get();
        for (int i = 0; i < c.damages; ++i)
            score_->Event(SCORE_EVENT_DAMAGE);
        for (int i = 0; i < c.breaks; ++i)
            score_->Event(SCORE_EVENT_BREAK);
        for (int i = 0; i < c.continues; ++i)
            score_->Continue();
        WorldResult& menu = OpenAt("Damage");
        Step(menu);
        EXPECT_EQ(BoneText(Page(menu), "Damage"), c.text);
        EXPECT_EQ(BoneColor(Page(menu), "Damage"), c.colour);
    }
}

// With no menu data there is no page to show. The result closes on its first update and still runs
// its closing effects.
TEST_F(WorldResultTest, WithoutAMenuFileTheResultClosesAtItsNextUpdate)
{
    WorldResult& menu = Start(nullptr);
    menu.Open();
    EXPECT_TRUE(menu.IsOpen());
    Step(menu);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_TRUE(EffectsRun());
}

// The game's page names every step in order, eases both graphs toward the samples (the
// rate's with the arrival marks), ends complete with the finals shown, and turns the music
// down while it is open and up again when it closes.
TEST_F(WorldResultTest, TheGamesPageCountsEveryPartDrawsItsGraphsAndFadesTheMusic)
{
    // 60 frames, an arrival at 11, then 65 more frames make 125 frames. That gives two samples of
    // 60 and a shown time of 0:02.
    ScoreArea(6000);
    PlayFrames(60);
    score_->Arrive(11);
    PlayFrames(65);
    ASSERT_EQ(score_->Samples().size(), 2u);
    music_.Play("tests/fixtures/data/Music/Theme.ogg", 1.0f);
    WorldResult& menu = OpenGamePage();
    int updates = 0;
    int last_step = 0;
    // The cap of 2000 updates ends the loop if the page never completes.
    while (menu.GetStep() < WorldResult::STEP_COMPLETE && updates < 2000) {
        Step(menu);
        music_.Update();
        ++updates;
        EXPECT_LE(menu.GetStep() - last_step, 1) << "no step skipped at update " << updates;
        last_step = menu.GetStep();
        // The base volume still reads 1 during the 30-frame fade and reads 0.05 once the fade is
        // done.
        if (updates == 29) {
            EXPECT_FLOAT_EQ(music_.GetBaseVolume(), 1.0f) << "still turning down";
        }
        if (updates == 31) {
            EXPECT_FLOAT_EQ(music_.GetBaseVolume(), 0.05f) << "turned down once, over 30 frames";
        }
    }
    ASSERT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    MenuLayer* page = Page(menu);
    EXPECT_EQ(BoneText(page, "Score"), "6000");
    EXPECT_EQ(BoneText(page, "Item"), "1");
    EXPECT_EQ(BoneText(page, "Time"), "0:02");
    EXPECT_EQ(BoneText(page, "Rate"), "1.00");
    EXPECT_EQ(BoneText(page, "Heat"), "50%");
    EXPECT_EQ(BoneText(page, "Damage"), "No Damage");
    EXPECT_EQ(BoneText(page, "Total"), "6000");

    const auto& graphs = page->LineGraphs();
    ASSERT_EQ(graphs.count("GraphRate"), 1u);
    ASSERT_EQ(graphs.count("GraphHeat"), 1u);
    const LineGraph& rate = graphs.at("GraphRate");
    const LineGraph& heat = graphs.at("GraphHeat");
    ASSERT_EQ(rate.GetValues().size(), 2u);
    EXPECT_GT(rate.GetValues()[0], 0.0f);
    EXPECT_LT(rate.GetValues()[0], 1.0f) << "easing from 0 toward the sample's 1";
    // The arrival marks the boundary before the second sample, at index 1. Heat has no marks.
    EXPECT_EQ(rate.GetSeparators(), std::vector<int>{1});
    EXPECT_TRUE(heat.GetSeparators().empty());
    EXPECT_NE(rate.GetRibbon(), nullptr) << "the ribbon has its piece";
    EXPECT_NE(heat.GetRibbon(), nullptr);
    EXPECT_EQ(menu.GetHeatGraph()[0], 0.5f) << "heat eases from a half toward a half";

    Skip(menu);
    // After the Skip, the page closes within 30 updates. Meanwhile the music is faded back up,
    // reading 0.05 until that fade ends.
    for (int i = 0; i < 30; ++i) {
        Step(menu);
        music_.Update();
        if (i == 8) {
            EXPECT_FLOAT_EQ(music_.GetBaseVolume(), 0.05f) << "still turning up";
        }
    }
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FLOAT_EQ(music_.GetBaseVolume(), 1.0f) << "turned up again as the page closed";
}

}  // namespace
