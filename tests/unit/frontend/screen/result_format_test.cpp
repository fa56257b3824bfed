/*
 * Checks the result-screen formatting helpers on their own, all free functions fed plain values.
 * These include stage labels and arrival and rank colours, and rate and heat colours scaled
 * between the ranges in ScoreData. They also include the number, percent and time texts, and the
 * choice of one achievement from three flags. Colours are compared through a printed text of their
 * four channels, so failures show readable values.
 */
#include "frontend/screen/result_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "gameplay/score/score_data.h"

namespace {

constexpr Color kWhite(255, 255, 255, 255);

// Prints the channels in the order a, r, g, b.
std::string Describe(const Color& color)
{
    return std::to_string(color.a) + "," + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
           std::to_string(color.b);
}

// Only the four range fields are set; everything else in ScoreData keeps its default.
ScoreData RulesWithRanges(float rate_min, float rate_max, float heat_min, float heat_max)
{
    ScoreData rules;
    rules.rate_min = rate_min;
    rules.rate_max = rate_max;
    rules.heat_min = heat_min;
    rules.heat_max = heat_max;
    return rules;
}

}  // namespace

// Unlike the replay browser's labels, odd stages have no space before "B", except "Area 3 B".
// Arrival 0 reads "Nothing" while 1 is empty.
TEST(ResultFormat, ArrivalLabelsAreTheStagesVerbatimAndEmptyOtherwise)
{
    const struct {
        int arrival;
        const char* label;
    } cases[] = {
        {0, "Nothing"},     {10, "Area 1-1"},  {11, "Area 1-1B"}, {12, "Area 1-2"},  {13, "Area 1-2B"},
        {20, "Area 2-1"},   {21, "Area 2-1B"}, {22, "Area 2-2"},  {23, "Area 2-2B"}, {30, "Area 3"},
        {31, "Area 3 B"},   {40, "Area 4-1"},  {41, "Area 4-1B"}, {42, "Area 4-2"},  {43, "Area 4-2B"},
        {50, "All Clear"},  {1, ""},           {14, ""},          {32, ""},          {51, ""},
        {-10, ""},          {std::numeric_limits<int>::min(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrivalLabel(c.arrival), c.label) << "arrival " << c.arrival;
}

// The arrival colour changes at 50 and stays for higher values. Only rank indices 0 to 2 have
// their own colour; every other index, -1 included, is white.
TEST(ResultFormat, ArrivalAndRankColoursFollowTheTable)
{
    const struct {
        int arrival;
        Color color;
    } arrivals[] = {{0, kWhite}, {43, kWhite}, {49, kWhite}, {50, Color(255, 220, 220, 255)},
                    {51, Color(255, 220, 220, 255)}};
    for (const auto& c : arrivals)
        EXPECT_EQ(Describe(ArrivalColor(c.arrival)), Describe(c.color)) << "arrival " << c.arrival;

    const struct {
        int rank;
        Color color;
    } ranks[] = {{0, Color(255, 255, 192, 255)}, {1, Color(230, 230, 255, 255)}, {2, Color(255, 230, 180, 255)},
                 {3, kWhite}, {9, kWhite}, {-1, kWhite}};
    for (const auto& c : ranks)
        EXPECT_EQ(Describe(RankColor(c.rank)), Describe(c.color)) << "rank index " << c.rank;
}

// Below the minimum a scale gives its first colour and above the maximum its last. Infinity counts
// as above the maximum and NaN as below the minimum. The midpoint 2.0 of the rate range gives a
// colour between white and the last rate colour.
TEST(ResultFormat, ScaleColoursRunBetweenTheirEndsAndStayThereOutsideTheRange)
{
    const ScoreData rules = RulesWithRanges(1.0f, 3.0f, 0.0f, 2.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        Color rate;
        Color heat;
    } cases[] = {
        // value    rate colour (range 1..3)         heat colour (range 0..2)
        {1.0f, kWhite, Color(191, 128, 192, 255)},
        {3.0f, Color(255, 240, 64, 255), Color(255, 128, 128, 255)},
        {2.0f, Color(255, 248, 160, 255), Color(255, 128, 128, 255)},
        {0.0f, kWhite, Color(128, 128, 255, 255)},
        {-50.0f, kWhite, Color(128, 128, 255, 255)},
        {50.0f, Color(255, 240, 64, 255), Color(255, 128, 128, 255)},
        {inf, Color(255, 240, 64, 255), Color(255, 128, 128, 255)},
        {nan, kWhite, Color(128, 128, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(RateColor(c.value, rules)), Describe(c.rate)) << "rate " << c.value;
        EXPECT_EQ(Describe(HeatColor(c.value, rules)), Describe(c.heat)) << "heat " << c.value;
    }
}

// When minimum equals maximum, every value, even the one equal to both ends, gives the first
// colour of the scale.
TEST(ResultFormat, AnEmptyRangeGivesTheFirstColour)
{
    const ScoreData rules = RulesWithRanges(2.0f, 2.0f, 0.5f, 0.5f);
    for (float value : {-1.0f, 0.5f, 2.0f, 9.0f}) {
        EXPECT_EQ(Describe(RateColor(value, rules)), Describe(kWhite)) << "rate " << value;
        EXPECT_EQ(Describe(HeatColor(value, rules)), Describe(Color(128, 128, 255, 255))) << "heat " << value;
    }
}

// RankText shows the index plus one. ClearCountText pads the count to three places. HeatText shows
// the fraction as a whole percent, and PlayTimeText does not pad minutes. TotalTimeText adds
// hours: 216000 × 12 + 3600 × 5 + 60 × 9 frames are 12 h, 5 min and 9 s, so "12:05:09".
TEST(ResultFormat, NumbersAndTimesUseTheScreensFormats)
{
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {CountText(0), "0"},
        {CountText(-12), "-12"},
        {CountText(999999999), "999999999"},
        {RankText(0), "1"},
        {RankText(9), "10"},
        {ClearCountText(7), "Clear   7"},
        {ClearCountText(999), "Clear 999"},
        {RateText(1.0f), "1.00"},
        {RateText(2.345f), "2.35"},
        {HeatText(0.5f), "50%"},
        {HeatText(1.234f), "123%"},
        {HeatText(0.0f), "0%"},
        {PlayTimeText(0), "0:00"},
        {PlayTimeText(7260), "2:01"},
        {PlayTimeText(59), "0:00"},
        {PlayTimeText(200000), "55:33"},
        {PlayTimeText(216000), "60:00"},
        {TotalTimeText(200000), "0:55:33"},
        {TotalTimeText(216000), "1:00:00"},
        {TotalTimeText(216000 * 12 + 3600 * 5 + 60 * 9), "12:05:09"},
        // A negative count is read as the unsigned number it is stored as.
        {PlayTimeText(-1), "1193046:28"},
        {TotalTimeText(-1), "19884:06:28"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// No damage outranks no break, which outranks no continue. The word and letter forms always agree
// on which achievement wins and on its colour.
TEST(ResultFormat, TheFirstAchievementWinsInItsColourAndNamesAreWordsOrLetters)
{
    const Color damage(255, 240, 64, 255);
    const Color breaks(128, 255, 192, 255);
    const Color continues(192, 220, 255, 255);
    const struct {
        bool no_damage, no_break, no_continue;
        const char* words;
        const char* letters;
        std::optional<Color> color;
    } cases[] = {
        {true, true, true, "No Damage", "ND", damage},
        {true, false, false, "No Damage", "ND", damage},
        {false, true, true, "No Break", "NB", breaks},
        {false, true, false, "No Break", "NB", breaks},
        {false, false, true, "No Continue", "NC", continues},
        {false, false, false, "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.no_damage) + std::to_string(c.no_break) + std::to_string(c.no_continue);
        const Achievement words = FindAchievement(c.no_damage, c.no_break, c.no_continue, ACHIEVEMENT_WORDS);
        const Achievement letters = FindAchievement(c.no_damage, c.no_break, c.no_continue, ACHIEVEMENT_LETTERS);
        EXPECT_EQ(words.text, c.words) << name;
        EXPECT_EQ(letters.text, c.letters) << name;
        ASSERT_EQ(words.color.has_value(), c.color.has_value()) << name;
        ASSERT_EQ(letters.color.has_value(), c.color.has_value()) << name;
        if (c.color) {
            EXPECT_EQ(Describe(*words.color), Describe(*c.color)) << name;
            EXPECT_EQ(Describe(*letters.color), Describe(*c.color)) << name;
        }
    }
}

// Row labels are "Area" plus the index plus one, with no upper limit at four.
TEST(ResultFormat, AreaRowsAreNumberedFromOneAndAFifthFollowsThePattern)
{
    EXPECT_EQ(AreaRowLabel(0), "Area1");
    EXPECT_EQ(AreaRowLabel(3), "Area4");
    EXPECT_EQ(AreaRowLabel(4), "Area5");
}
