/*
 * Checks that ScoreData::Read takes base, max, and the Rate and Heat bounds from the Score
 * element. It also takes one entry per event from Event and one per timer rule from TimeValue. The
 * last test loads the game's own file as a ScoreResource through ResourceManager. FindEvent and
 * FindTimeValue give null for any type the file does not list.
 */
#include "gameplay/score/score_data.h"

#include <gtest/gtest.h>

#include "gameplay/score/score_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/scratch_directory.h"
#include "tests/unit/gameplay/score/score_fixture.h"

namespace {

TEST(ScoreData, ReadsEveryFieldOfTheThreeElements)
{
    ScoreData data;
    // Element and attribute names are read here without regard to letter case (score, MAX, hit,
    // attackexist), and Nonsense, which is not an event name, is skipped.
    ReadScoreText(data, R"(<?xml version="1.0"?>
        <score base="250" MAX="5000">
            <Rate Min="1" Max="8" Low="2" High="5" />
            <Heat Min="-1" Max="3" RatePlusMin="0.5" RatePlusMax="2" RateMinusMin="1.5" RateMinusMax="0.25" />
        </score>
        <Event><hit Rate="0.1" Heat="0.2" /><Ruler Rate="-3" Heat="4" /><Nonsense Rate="9" /></Event>
        <TimeValue><attackexist Time="90" Rate="-0.5" Heat="0.125" /></TimeValue>)");
    EXPECT_EQ(data.base, 250);
    EXPECT_EQ(data.max, 5000);
    EXPECT_EQ(data.rate_min, 1);
    EXPECT_EQ(data.rate_max, 8);
    EXPECT_EQ(data.rate_low, 2);
    EXPECT_EQ(data.rate_high, 5);
    EXPECT_EQ(data.heat_min, -1);
    EXPECT_EQ(data.heat_max, 3);
    EXPECT_EQ(data.heat_rate_plus_min, 0.5f);
    EXPECT_EQ(data.heat_rate_plus_max, 2);
    EXPECT_EQ(data.heat_rate_minus_min, 1.5f);
    EXPECT_EQ(data.heat_rate_minus_max, 0.25f);

    ASSERT_NE(data.FindEvent(SCORE_EVENT_HIT), nullptr);
    EXPECT_EQ(data.FindEvent(SCORE_EVENT_HIT)->rate, 0.1f);
    EXPECT_EQ(data.FindEvent(SCORE_EVENT_HIT)->heat, 0.2f);
    ASSERT_NE(data.FindEvent(SCORE_EVENT_RULER), nullptr);
    EXPECT_EQ(data.FindEvent(SCORE_EVENT_RULER)->rate, -3);
    // Only Hit and Ruler are listed, so every type from Combo up to Ruler has no entry.
    for (int type = SCORE_EVENT_COMBO; type < SCORE_EVENT_RULER; ++type)
        EXPECT_EQ(data.FindEvent(static_cast<SCORE_EVENT>(type)), nullptr) << kScoreEventNames[type];

    const ScoreData::TimeValueEntry* attack = data.FindTimeValue(SCORE_TIME_VALUE_ATTACK_EXIST);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->time, 90);
    EXPECT_EQ(attack->rate, -0.5f);
    EXPECT_EQ(attack->heat, 0.125f);
    EXPECT_EQ(data.FindTimeValue(SCORE_TIME_VALUE_DECAY_RATE), nullptr);
}

TEST(ScoreData, KeepsTheDefaultsOfWhatIsMissingAndTheFirstEntryOfAName)
{
    ScoreData untouched;
    // With two Miss entries, the first is kept whole: its absent Heat reads as 0 rather than
    // taking the later 7.
    ReadScoreText(untouched, R"(<Event><Miss Rate="-1" /><Miss Rate="-2" Heat="7" /></Event>)");
    EXPECT_EQ(untouched.base, 100) << "no Score element: the built-in Base";
    EXPECT_EQ(untouched.max, 999999999);
    ASSERT_NE(untouched.FindEvent(SCORE_EVENT_MISS), nullptr);
    EXPECT_EQ(untouched.FindEvent(SCORE_EVENT_MISS)->rate, -1) << "the first Miss stays";
    EXPECT_EQ(untouched.FindEvent(SCORE_EVENT_MISS)->heat, 0) << "a missing Heat reads as 0";

    ScoreData bare;
    // A Score element that is present but lacks Base and Max sets both to 0, while absent children
    // leave their bounds alone.
    ReadScoreText(bare, R"(<Score><Heat Max="2" /></Score>)");
    EXPECT_EQ(bare.base, 0) << "a Score element without Base gives items no points";
    EXPECT_EQ(bare.max, 0);
    EXPECT_EQ(bare.rate_max, 0) << "no Rate child: the rate bounds stay";
    EXPECT_EQ(bare.heat_max, 2);
}

TEST(ScoreData, LoadsTheGameFileThroughTheCacheAndRefusesAMissingOne)
{
    ScratchDirectory scratch;
    ResourceManager cache;
    // A path that does not exist gives null rather than an empty resource.
    EXPECT_EQ(cache.LoadOrShare<ScoreResource>("Data/Score/Missing.xml"), nullptr);
    // The game's file is expected to list every event and timer type, with a positive base and
    // rate_min below rate_max. Release is called once, matching the one LoadOrShare.
    ScoreResource* resource = cache.LoadOrShare<ScoreResource>(std::string(QUILL_SOURCE_DIR) + "/Data/Score/Score.xml");
    ASSERT_NE(resource, nullptr);
    const ScoreData& data = *resource->Get();
    EXPECT_GT(data.base, 0);
    EXPECT_LT(data.rate_min, data.rate_max);
    for (int type = 0; type < SCORE_EVENT_COUNT; ++type)
        EXPECT_NE(data.FindEvent(static_cast<SCORE_EVENT>(type)), nullptr) << kScoreEventNames[type];
    for (int type = 0; type < SCORE_TIME_VALUE_COUNT; ++type)
        EXPECT_NE(data.FindTimeValue(static_cast<SCORE_TIME_VALUE>(type)), nullptr) << kScoreTimeValueNames[type];
    resource->Release();
}

}  // namespace
