/*
 * Checks Score's rules without a HUD: the points an item gives, and rate and heat changes scaled
 * by the heat factors. It also covers locks, timer rules, continues, the area results built from
 * samples taken every 60 updates, the arrival, the PlayRecord, and the counter cap.
 * ScoreRules::Make reads a rule file into data_ and replaces score_ with a fresh Score pointing at
 * it, so each case in a loop starts over. Most files come from PlainRules, where both heat factors
 * are 1, so a rate change equals the event's Rate times its multiplier.
 */
#include "gameplay/score/score.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/score/play_record.h"
#include "gameplay/score/score_data.h"
#include "tests/unit/gameplay/score/score_fixture.h"

namespace {

class ScoreRules : public testing::Test {
protected:
    // Resets data_, reads the rules, and builds a new Score with no HUD and a clock fixed at one
    // time, so each case starts from the initial rate, heat and counts, and date_time is
    // predictable.
    Score& Make(const std::string& xml)
    {
        data_ = ScoreData();
        ReadScoreText(data_, xml);
        score_.emplace(&data_, nullptr, [] { return platform::LocalTime{2026, 3, 4, 5, 6, 7, 890}; });
        return *score_;
    }

    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            score_->Update();
    }

    ScoreData data_;
    std::optional<Score> score_;
};

TEST_F(ScoreRules, AnItemAddsFloorOfRateTimesBaseAndTheScoreStopsAtMax)
{
    struct Case {
        const char* name;
        const char* score_attributes;
        const char* rate_min;
        int items;
        int expected;
    };
    // Each item adds floor(rate x Base), and the rate starts at Rate Min: Base 3 at rate 1.5 gives
    // floor 4.5 = 4 per item, so 8 for two. The score stops at Max, landing exactly on 1010 after
    // eleven items of 100, and 2000000000 x 8 per item, past an int, still ends at Max. item_count
    // counts every item, even capped ones.
    const Case cases[] = {
        {"rate 1.5", R"(Base="100" Max="999999999")", "1.5", 1, 150},
        {"rate 1.234 rounds down", R"(Base="100" Max="999999999")", "1.234", 1, 123},
        {"rate 1.257: 125.7 rounds down", R"(Base="100" Max="999999999")", "1.257", 1, 125},
        {"rate 1.5 of Base 3: 4.5 rounds down", R"(Base="3" Max="999999999")", "1.5", 2, 8},
        {"rate 1.999 of Base 10: 19.99 rounds down", R"(Base="10" Max="999999999")", "1.999", 1, 19},
        {"ten below Max reaches Max exactly", R"(Base="100" Max="1010")", "1", 11, 1010},
        {"points beyond an int", R"(Base="2000000000" Max="999999999")", "8", 2, 999999999},
        {"Max at the top of an int", R"(Base="2000000000" Max="2147483647")", "1", 3, INT_MAX},
        {"no Base: nothing", R"(Max="999999999")", "3", 4, 0},
    };
    for (const Case& c : cases) {
        Score& score = Make(PlainRules("", "", c.score_attributes,
                                       std::string("Min=\"") + c.rate_min + "\" Max=\"10\" Low=\"2\" High=\"5\""));
        for (int i = 0; i < c.items; ++i)
            score.AddHit();
        EXPECT_EQ(score.GetScore(), c.expected) << c.name;
        EXPECT_EQ(score.Totals().item_count, c.items) << c.name;
    }
}

TEST_F(ScoreRules, TheHeatScalesRateChangesBetweenItsFactors)
{
    // Heat 0.5 of 0..1 and plus factors 1 to 3: a rise of 0.1 counts twice.
    Score& score = Make(R"(<Score Base="100" Max="999999999"><Rate Min="0" Max="10" />
        <Heat Min="0" Max="1" RatePlusMin="1" RatePlusMax="3" RateMinusMin="4" RateMinusMax="2" /></Score>
        <Event><Hit Rate="0.1" Heat="0" /><Miss Rate="-0.1" Heat="0.5" /><Combo Rate="1" Heat="-0.75" /></Event>)");
    EXPECT_EQ(score.GetHeat(), 0.5f) << "heat starts in the middle";
    // The plus factor runs from RatePlusMin at the heat's Min to RatePlusMax at its Max, so at
    // heat 0.5 it is 1 + 0.5 x 2 = 2.
    score.Event(SCORE_EVENT_HIT);
    EXPECT_FLOAT_EQ(score.GetRate(), 0.2f);
    // The heat moves first (to 1, the bound), then the fall takes the factor at that heat.
    score.Event(SCORE_EVENT_MISS);
    EXPECT_EQ(score.GetHeat(), 1.0f);
    // The minus factor at heat 1 is RateMinusMax 2, so -0.1 x 2 takes 0.2 down to 0.
    EXPECT_FLOAT_EQ(score.GetRate(), 0.0f);
    // The multiplier scales only the rate: Combo's heat -0.75 moves 1 to 0.25, while its rate 1 is
    // doubled and then scaled by the factor 1.5.
    score.Event(SCORE_EVENT_COMBO, 2.0f);
    EXPECT_EQ(score.GetHeat(), 0.25f);
    EXPECT_FLOAT_EQ(score.GetRate(), 2.0f * 1.5f) << "factor 2 at heat 0.25: 1 + 0.25 x 2";
    score.Event(SCORE_EVENT_COMBO, 100.0f);
    EXPECT_EQ(score.GetRate(), 10.0f) << "the rate stops at its Max";
}

TEST_F(ScoreRules, HeatStartsAtAHalfWhateverItsBounds)
{
    Score& score = Make(R"(<Score><Heat Min="2" Max="4" /></Score>)");
    EXPECT_EQ(score.GetHeat(), 0.5f);
    // HeatPosition is (0.5 - 2) / (4 - 2) = -0.75; the starting heat ignores the bounds.
    EXPECT_FLOAT_EQ(score.HeatPosition(), -0.75f) << "not clamped beyond what the bounds give";
    Score& flat = Make(R"(<Score><Heat Min="3" Max="3" /></Score>)");
    EXPECT_EQ(flat.HeatPosition(), 0.0f) << "equal bounds: position 0";
}

TEST_F(ScoreRules, ALockBlocksOnlyFallsForItsFrames)
{
    Score& score = Make(PlainRules(R"(<Hit Rate="1" /><Miss Rate="-0.5" />)"));
    score.Event(SCORE_EVENT_HIT, 5.0f);
    score.LockScore(120);
    score.LockScore(30);
    EXPECT_EQ(score.GetLock(), 120) << "a shorter lock does not cut a longer one";
    // Each of the 120 frames fires a Miss and then updates; the lock runs out with the 120th
    // update.
    for (int frame = 0; frame < 120; ++frame) {
        score.Event(SCORE_EVENT_MISS);
        ASSERT_EQ(score.GetRate(), 5.0f) << "fall ignored in locked frame " << frame;
        score.Update();
    }
    score.Event(SCORE_EVENT_MISS);
    EXPECT_EQ(score.GetRate(), 4.5f) << "after 120 updates the lock is over";
    score.LockScore(10);
    score.Event(SCORE_EVENT_HIT);
    EXPECT_EQ(score.GetRate(), 5.5f) << "rises apply while locked";
}

TEST_F(ScoreRules, EventsCountOnlyTheirOwnCountersAndOnlyWhenTheFileListsThem)
{
    const std::string all_listed = R"(<Hit Rate="0" /><Combo /><Miss /><Crash /><Cancel /><BulletErase />
        <BladeErase /><Damage /><SerialDamage /><Break /><EnemyDestroy /><EnemyEscape /><GetItem />
        <LostItem /><Overdrive /><Spear /><Ruler />)";
    struct Case {
        SCORE_EVENT event;
        int AreaResult::*counter;  // null: counts nothing
    };
    // Six events each raise one AreaResult counter; Hit, GetItem and SerialDamage raise none, even
    // when listed.
    const Case cases[] = {
        {SCORE_EVENT_MISS, &AreaResult::miss},           {SCORE_EVENT_CRASH, &AreaResult::crash},
        {SCORE_EVENT_DAMAGE, &AreaResult::damage},       {SCORE_EVENT_BREAK, &AreaResult::break_count},
        {SCORE_EVENT_ENEMY_DESTROY, &AreaResult::destroy_count},
        {SCORE_EVENT_LOST_ITEM, &AreaResult::item_lost}, {SCORE_EVENT_HIT, nullptr},
        {SCORE_EVENT_GET_ITEM, nullptr},                 {SCORE_EVENT_SERIAL_DAMAGE, nullptr},
    };
    const auto counts = [](const AreaResult& r) {
        return r.miss + r.crash + r.damage + r.break_count + r.destroy_count + r.item_lost + r.item_count;
    };
    for (const Case& c : cases) {
        Score& listed = Make(PlainRules(all_listed));
        listed.Event(c.event);
        EXPECT_EQ(counts(listed.Totals()), c.counter ? 1 : 0) << kScoreEventNames[c.event];
        if (c.counter) {
            EXPECT_EQ(listed.Totals().*c.counter, 1) << kScoreEventNames[c.event];
        }

        // The file lists only Cancel, so any other event, even with multiplier 3, changes neither
        // the counters nor the rate nor the heat.
        Score& unlisted = Make(PlainRules(R"(<Cancel Rate="1" Heat="0.25" />)"));
        unlisted.Event(c.event, 3.0f);
        EXPECT_EQ(counts(unlisted.Totals()), 0) << kScoreEventNames[c.event] << " is not in the file";
        EXPECT_EQ(unlisted.GetRate(), 0.0f);
        EXPECT_EQ(unlisted.GetHeat(), 0.5f);
    }
}

TEST_F(ScoreRules, TheRateDecaysInEveryUpdateFromThe61stAfterTheLastRise)
{
    Score& score = Make(PlainRules(R"(<Hit Rate="1" />)", R"(<DecayRate Time="60" Rate="-0.01" />)"));
    score.Event(SCORE_EVENT_HIT, 3.0f);
    // The decay timer counts updates since the last rise: Time 60 first applies in update 61, and
    // after that each update takes 0.01.
    Updates(60);
    EXPECT_EQ(score.GetRate(), 3.0f) << "nothing in the first 60 updates";
    score.Update();
    EXPECT_FLOAT_EQ(score.GetRate(), 2.99f) << "the 61st update";
    Updates(9);
    EXPECT_NEAR(score.GetRate(), 2.9f, 1e-5f) << "then every update";
    score.Event(SCORE_EVENT_HIT);
    EXPECT_EQ(score.GetTimer(SCORE_TIME_VALUE_DECAY_RATE), 0) << "a rise resets the timer";
    // From 2.9 the Hit adds 1, giving 3.9, and the wait of 60 updates starts again.
    Updates(60);
    EXPECT_NEAR(score.GetRate(), 3.9f, 1e-5f);
    score.Update();
    EXPECT_NEAR(score.GetRate(), 3.89f, 1e-5f);
}

TEST_F(ScoreRules, TimersRunOnlyForListedRulesAndResetOnRequest)
{
    Score& score = Make(PlainRules("", R"(<NoDamage Time="3" Rate="0.5" Heat="0.1" />)"));
    // Time 3 first applies in the fourth update, adding 0.5 to the rate and 0.1 to the heat of
    // 0.5.
    Updates(3);
    EXPECT_EQ(score.GetRate(), 0.0f);
    score.Update();
    EXPECT_EQ(score.GetRate(), 0.5f) << "the rule applies once the timer has reached Time";
    EXPECT_FLOAT_EQ(score.GetHeat(), 0.6f);
    EXPECT_EQ(score.GetTimer(SCORE_TIME_VALUE_NO_DAMAGE), 4);
    EXPECT_EQ(score.GetTimer(SCORE_TIME_VALUE_ENEMY_EXIST), 0) << "a rule the file lacks keeps its timer";
    // After the reset, three updates stay within Time, so the rate stays at 0.5.
    score.ResetTimeValue(SCORE_TIME_VALUE_NO_DAMAGE);
    Updates(3);
    EXPECT_EQ(score.GetRate(), 0.5f);
}

TEST_F(ScoreRules, AContinueHalvesTheScoreAndRestartsRateAndHeat)
{
    Score& score = Make(PlainRules(R"(<Hit Rate="1" Heat="0.3" /><Miss />)", "", R"(Base="12345" Max="999999999")",
                                   R"(Min="1" Max="10")"));
    // One item at rate 1 adds 12345. Continue halves it to 6172, dropping the half, and puts the
    // rate back at Min 1 and the heat at 0.5.
    score.AddHit();
    score.Event(SCORE_EVENT_HIT);
    score.Event(SCORE_EVENT_MISS);
    score.Continue();
    EXPECT_EQ(score.GetScore(), 6172);
    EXPECT_EQ(score.GetRate(), 1.0f);
    EXPECT_EQ(score.GetHeat(), 0.5f);
    EXPECT_EQ(score.Totals().continue_count, 1);
    EXPECT_EQ(score.Totals().miss, 1) << "the counters stay";
    EXPECT_EQ(score.Totals().item_count, 1);
}

TEST_F(ScoreRules, SamplesEverySixtiethUpdateMakeTheAreaResults)
{
    Score& score = Make(PlainRules(R"(<Hit Rate="1" /><EnemyDestroy />)"));
    // A sample is taken at each 60th update; with none taken yet, PushAreaResult adds no result.
    Updates(59);
    score.PushAreaResult();
    EXPECT_TRUE(score.AreaResults().empty()) << "no sample before the 60th update: no result";
    score.Update();
    ASSERT_EQ(score.Samples().size(), 1u);
    score.Event(SCORE_EVENT_HIT, 2.0f);
    score.AddHit();
    // Arrive records the sample count at that moment, 1, as a marker.
    score.Arrive(11);
    Updates(60);
    ASSERT_EQ(score.Samples().size(), 2u);
    EXPECT_EQ(score.ArriveMarkers(), std::vector<int>{1});
    // Samples at rates 0 and 2 average 1 over 120 frames. Pushing clears the samples and markers
    // but keeps the arrival.
    score.PushAreaResult();
    ASSERT_EQ(score.AreaResults().size(), 1u);
    const AreaResult& first = score.AreaResults()[0];
    EXPECT_EQ(first.score, 200);
    EXPECT_EQ(first.frame_count, 120);
    EXPECT_EQ(first.item_count, 1);
    EXPECT_EQ(first.rate_average, 1.0f) << "samples at rates 0 and 2";
    EXPECT_EQ(first.heat_average, 0.5f);
    EXPECT_TRUE(score.Samples().empty());
    EXPECT_TRUE(score.ArriveMarkers().empty());
    EXPECT_EQ(score.GetArrival(), 11);

    // The second area: the running area subtracts the first result.
    score.AddHit();
    score.Event(SCORE_EVENT_ENEMY_DESTROY);
    Updates(60);
    AreaResult current;
    current.rate_average = -1;
    // CurrentAreaResult gives the totals since the last pushed result: score 400 - 200 = 200 and
    // frames 180 - 120 = 60, with the one sample at rate 2.
    score.CurrentAreaResult(current);
    EXPECT_EQ(current.score, 200);
    EXPECT_EQ(current.item_count, 1);
    EXPECT_EQ(current.destroy_count, 1);
    EXPECT_EQ(current.frame_count, 60);
    EXPECT_EQ(current.rate_average, 2.0f);

    AreaResult before_any;
    before_any.rate_average = -1;
    Make(PlainRules()).CurrentAreaResult(before_any);
    EXPECT_EQ(before_any.rate_average, -1.0f) << "without samples the caller's averages stay";
}

// A play that goes back to an earlier place (a practice of a later area, a script that
// marks a part twice) keeps the furthest it reached.
TEST_F(ScoreRules, TheArrivalIsTheHighestReachedAndEveryArriveMarksTheSampleCount)
{
    struct Case {
        std::vector<int> arrives;  // one every 60 updates, after the first sample
        int arrival;
    };
    const Case cases[] = {
        {{}, 0},
        {{11}, 11},
        {{10, 11, 20}, 20},
        {{21, 13}, 21},
        {{40, 12, 31, 50, 22}, 50},
        {{-3}, 0},
    };
    // Each Arrive raises the arrival only if the new value is higher, so 21 then 13 keeps 21, and
    // -3 leaves the starting 0. Every call adds the sample count at that moment, 1, 2 and so on,
    // as its marker.
    for (const Case& c : cases) {
        const std::string name = ::testing::PrintToString(c.arrives);
        Score& score = Make(PlainRules());
        Updates(60);
        std::vector<int> markers;
        for (const int arrive : c.arrives) {
            score.Arrive(arrive);
            markers.push_back(static_cast<int>(markers.size()) + 1);  // samples so far
            Updates(60);
        }
        EXPECT_EQ(score.GetArrival(), c.arrival) << name;
        EXPECT_EQ(score.ArriveMarkers(), markers) << name;
        PlayRecord record;
        score.FillPlayRecord(record);
        EXPECT_EQ(record.arrival, c.arrival) << name;
    }
}

TEST_F(ScoreRules, ThePlayRecordHoldsTheTotalsAndTheMeanOfTheAreaMeans)
{
    Score& score = Make(PlainRules(R"(<Hit Rate="1" Heat="0.25" /><Break />)"));
    PlayRecord record;
    record.play_id = 77;
    record.rate_average = -1;
    // FillPlayRecord returns the number of area results. With none, it leaves the averages and
    // play_id as they were and takes date_time from the clock, to the second.
    EXPECT_EQ(score.FillPlayRecord(record), 0);
    EXPECT_EQ(record.rate_average, -1.0f) << "no area result: the averages stay";
    EXPECT_EQ(record.date_time, "2026/03/04 05:06:07");

    score.Event(SCORE_EVENT_HIT, 1.0f);  // rate 1, heat 0.75
    Updates(60);
    score.PushAreaResult();
    // Hit's rate 1 x 2 at heat factor 1 takes the rate from 1 to 3, and its heat 0.25 takes 0.75
    // to 1.
    score.Event(SCORE_EVENT_HIT, 2.0f);  // rate 3, heat 1
    score.Event(SCORE_EVENT_BREAK);
    score.Arrive(21);
    score.AddHit();
    Updates(120);
    score.PushAreaResult();
    // The record's averages are the plain mean of each area's mean, (1 + 3) / 2 = 2. They are not
    // weighted by the areas' 60 and 120 frames, which would give 7/3.
    EXPECT_EQ(score.FillPlayRecord(record), 2);
    EXPECT_EQ(record.play_id, 77) << "the play's number is not the score's";
    EXPECT_EQ(record.arrival, 21);
    EXPECT_EQ(record.score, 300);
    EXPECT_EQ(record.item_count, 1);
    EXPECT_EQ(record.break_count, 1);
    EXPECT_EQ(record.frame_count, 180);
    EXPECT_EQ(record.rate_average, 2.0f) << "areas at 1 and 3";
    EXPECT_EQ(record.heat_average, 0.875f) << "areas at 0.75 and 1";
}

TEST(ScoreCounters, StopAt999999999)
{
    struct Case {
        int count;
        int expected;
    };
    const Case cases[] = {{0, 1}, {41, 42}, {999999997, 999999998}, {999999998, 999999999},
                          {999999999, 999999999}, {INT_MAX, 999999999}};
    // Each counter adds 1 up to 999999999 and no further, even from INT_MAX.
    for (const Case& c : cases)
        EXPECT_EQ(Score::CappedIncrement(c.count), c.expected) << c.count;
}

TEST(AreaResultCompare, DiffersOnlyInTheShownFields)
{
    AreaResult a;
    a.score = 5;
    a.rate_average = 1.5f;
    AreaResult b = a;
    b.miss = 3;
    b.item_lost = 9;
    // Differs gives 0 here because miss and item_lost are left out; a changed frame_count or
    // average gives 1.
    EXPECT_EQ(a.Differs(b), 0) << "misses and lost items are not compared";
    b.frame_count = 1;
    EXPECT_EQ(a.Differs(b), 1);
    b = a;
    b.heat_average = 1e-7f;
    EXPECT_EQ(a.Differs(b), 1) << "averages compare exactly";
    // Clear returns an AreaResult to its default values, so it matches a fresh one.
    b.Clear();
    EXPECT_EQ(b.Differs(AreaResult()), 0);
}

}  // namespace
