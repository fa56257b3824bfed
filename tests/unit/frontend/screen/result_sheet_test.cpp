/*
 * Builds the play-result and record sheets from plain records and checks the finished sheet. A
 * sheet holds bone-keyed fields of text and optional colour, one such map per area or best-play
 * row, and a list of hidden bones. MakePlayResultSheet takes a play, the running totals after each
 * area, a rank index and the score rules. MakeRecordSheet takes the save data and the rules. Local
 * builders give fixed figures, so each expected text can be traced by hand through the formatting
 * helpers.
 */
#include "frontend/screen/result_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "frontend/save/save_data.h"
#include "gameplay/score/score_data.h"

namespace {

constexpr Color kSheetWhite(255, 255, 255, 255);
constexpr Color kClearedArrival(255, 220, 220, 255);
constexpr Color kNoDamage(255, 240, 64, 255);
constexpr Color kNoBreak(128, 255, 192, 255);
constexpr Color kNoContinue(192, 220, 255, 255);

// No colour means the field leaves the bone's own colour as it is.
std::string DescribeSheetColour(const std::optional<Color>& color)
{
    if (!color)
        return "no colour";
    return std::to_string(color->a) + "," + std::to_string(color->r) + "," + std::to_string(color->g) + "," +
           std::to_string(color->b);
}

// Null when the sheet wrote nothing for that bone, which is how hidden bones are told apart from
// empty texts.
const ResultSheet::Field* FindField(const ResultSheet::Fields& fields, const char* bone)
{
    auto found = fields.find(ShortKey(bone));
    return found == fields.end() ? nullptr : &found->second;
}

std::string TextOf(const ResultSheet::Fields& fields, const char* bone)
{
    const ResultSheet::Field* field = FindField(fields, bone);
    return field ? field->text : "<no field>";
}

std::string ColourOf(const ResultSheet::Fields& fields, const char* bone)
{
    const ResultSheet::Field* field = FindField(fields, bone);
    return field ? DescribeSheetColour(field->color) : "<no field>";
}

bool IsHidden(const ResultSheet& sheet, const char* bone)
{
    return std::find(sheet.hidden.begin(), sheet.hidden.end(), ShortKey(bone)) != sheet.hidden.end();
}

// Ranges chosen so that Play's rate 1.0 sits at the rate minimum (white) and its heat 2.0 at the
// heat maximum.
ScoreData Rules()
{
    ScoreData rules;
    rules.rate_min = 1.0f;
    rules.rate_max = 3.0f;
    rules.heat_min = 0.0f;
    rules.heat_max = 2.0f;
    return rules;
}

// Every figure but arrival and the three counters is fixed; frame_count 7260 shows as "2:01".
PlayRecord Play(int arrival, int damage, int break_count, int continue_count)
{
    PlayRecord record;
    record.arrival = arrival;
    record.play_id = 17;
    record.score = 123456;
    record.item_count = 321;
    record.destroy_count = 45;
    record.frame_count = 7260;
    record.damage = damage;
    record.break_count = break_count;
    record.continue_count = continue_count;
    record.rate_average = 1.0f;
    record.heat_average = 2.0f;
    return record;
}

// Items and destroys follow from the score, so each area's share can be checked: a total of 3000
// gives 300 items and 30 destroys.
AreaResult Totals(int score, int frames, int damage, int break_count, int continue_count)
{
    AreaResult area;
    area.score = score;
    area.item_count = score / 10;
    area.destroy_count = score / 100;
    area.frame_count = frames;
    area.damage = damage;
    area.break_count = break_count;
    area.continue_count = continue_count;
    area.rate_average = 3.0f;
    area.heat_average = 0.0f;
    return area;
}

// Running totals of four areas: the first without damage, the second with damage but no
// break, the third with a break but no continue, the fourth with all three.
std::vector<AreaResult> FourAreas()
{
    return {Totals(1000, 3600, 0, 0, 0), Totals(3000, 7260, 2, 0, 0), Totals(3500, 10000, 3, 1, 0),
            Totals(9000, 20000, 4, 2, 1)};
}

}  // namespace

TEST(PlayResultSheet, ShowsThePlaysFiguresInTheirFormatsAndScaleColours)
{
    // With no areas the sheet has no rows; rank index 0 puts the play first.
    const ResultSheet sheet = MakePlayResultSheet(Play(20, 1, 1, 1), {}, 0, Rules());
    const struct {
        const char* bone;
        const char* text;
    } texts[] = {{"Arrival", "Area 2-1"}, {"PlayID", "17"}, {"Time", "2:01"},  {"Score", "123456"},
                 {"Item", "321"},         {"Destroy", "45"}, {"Rate", "1.00"}, {"Heat", "200%"}};
    for (const auto& c : texts)
        EXPECT_EQ(TextOf(sheet.bones, c.bone), c.text) << c.bone;
    EXPECT_EQ(ColourOf(sheet.bones, "Rate"), DescribeSheetColour(kSheetWhite)) << "rate at the range's minimum";
    EXPECT_EQ(ColourOf(sheet.bones, "Heat"), DescribeSheetColour(Color(255, 128, 128, 255))) << "heat at the range's maximum";
    EXPECT_TRUE(sheet.rows.empty());
}

TEST(PlayResultSheet, ALostPlayRankedFourthIsWhiteWithoutAchievement)
{
    const std::vector<AreaResult> areas = {Totals(1000, 3600, 0, 0, 0), Totals(2000, 7200, 0, 0, 0)};
    // Rank index 3 shows as "4" in white. The play only reached arrival 20, so its own Damage
    // field is empty and uncoloured.
    const ResultSheet sheet = MakePlayResultSheet(Play(20, 0, 0, 0), areas, 3, Rules());
    EXPECT_EQ(TextOf(sheet.bones, "Arrival"), "Area 2-1");
    EXPECT_EQ(ColourOf(sheet.bones, "Arrival"), DescribeSheetColour(kSheetWhite));
    EXPECT_EQ(TextOf(sheet.bones, "Rank"), "4");
    EXPECT_EQ(ColourOf(sheet.bones, "Rank"), DescribeSheetColour(kSheetWhite));
    EXPECT_EQ(TextOf(sheet.bones, "Damage"), "") << "no achievement below All Clear, even without damage";
    EXPECT_EQ(ColourOf(sheet.bones, "Damage"), "no colour") << "the bone keeps its colour";
    EXPECT_TRUE(sheet.hidden.empty());
    ASSERT_EQ(sheet.rows.size(), 2u);
    // Rows still get achievements: the first area had no damage, but the last area of a lost play
    // gets none.
    EXPECT_EQ(TextOf(sheet.rows[0], "Damage"), "ND") << "an earlier area of a lost play";
    EXPECT_EQ(TextOf(sheet.rows[1], "Damage"), "") << "the area the play was lost in";
}

TEST(PlayResultSheet, APlayOutsideTheTableHidesItsRank)
{
    // Rank index -1 hides both the rank and its caption and writes no Rank field at all.
    const ResultSheet sheet = MakePlayResultSheet(Play(30, 1, 1, 1), {}, -1, Rules());
    EXPECT_TRUE(IsHidden(sheet, "CapRank"));
    EXPECT_TRUE(IsHidden(sheet, "Rank"));
    EXPECT_EQ(FindField(sheet.bones, "Rank"), nullptr);
}

// Index 9 checks that past the top three the text still counts up while the colour is white.
TEST(PlayResultSheet, RanksOneToThreeHaveTheirColours)
{
    const struct {
        int rank;
        const char* text;
        Color color;
    } cases[] = {{0, "1", Color(255, 255, 192, 255)}, {1, "2", Color(230, 230, 255, 255)},
                 {2, "3", Color(255, 230, 180, 255)}, {9, "10", kSheetWhite}};
    for (const auto& c : cases) {
        const ResultSheet sheet = MakePlayResultSheet(Play(20, 1, 1, 1), {}, c.rank, Rules());
        EXPECT_EQ(TextOf(sheet.bones, "Rank"), c.text) << "rank index " << c.rank;
        EXPECT_EQ(ColourOf(sheet.bones, "Rank"), DescribeSheetColour(c.color)) << "rank index " << c.rank;
        EXPECT_FALSE(IsHidden(sheet, "Rank")) << "rank index " << c.rank;
    }
}

// All four cases are arrival 50; the first counter that is zero names the achievement.
TEST(PlayResultSheet, AClearedPlayNamesItsFirstAchievement)
{
    const struct {
        int damage, break_count, continue_count;
        const char* text;
        std::optional<Color> color;
    } cases[] = {{0, 0, 0, "No Damage", kNoDamage},
                 {1, 0, 0, "No Break", kNoBreak},
                 {1, 1, 0, "No Continue", kNoContinue},
                 {1, 1, 1, "", std::nullopt}};
    for (const auto& c : cases) {
        const ResultSheet sheet =
            MakePlayResultSheet(Play(50, c.damage, c.break_count, c.continue_count), {}, 0, Rules());
        const std::string name = "damage " + std::to_string(c.damage) + " break " + std::to_string(c.break_count) +
                                 " continue " + std::to_string(c.continue_count);
        EXPECT_EQ(TextOf(sheet.bones, "Arrival"), "All Clear") << name;
        EXPECT_EQ(ColourOf(sheet.bones, "Arrival"), DescribeSheetColour(kClearedArrival)) << name;
        EXPECT_EQ(TextOf(sheet.bones, "Damage"), c.text) << name;
        EXPECT_EQ(ColourOf(sheet.bones, "Damage"), DescribeSheetColour(c.color)) << name;
    }
}

// Each row compares its totals with the previous row's. Area 3 added damage and a break but no
// continue, so "NC". Area 4 added a continue, so nothing. Area 5 added damage but no break, so
// "NB". Area 4's time is 20000 - 10000 frames, which is 166 s, "2:46".
TEST(PlayResultSheet, EachAreaRowShowsItsOwnShareOfTheRunningTotals)
{
    std::vector<AreaResult> areas = FourAreas();
    // Areas after earlier damage, breaks and continues: no new break, then no new continue.
    areas.push_back(Totals(9100, 20060, 5, 2, 1));
    areas.push_back(Totals(9200, 20120, 6, 3, 1));
    const ResultSheet sheet = MakePlayResultSheet(Play(50, 6, 3, 1), areas, 0, Rules());
    ASSERT_EQ(sheet.rows.size(), 6u);
    const struct {
        const char* area;
        const char* score;
        const char* item;
        const char* destroy;
        const char* time;
        const char* damage;
        std::optional<Color> damage_color;
    } rows[] = {
        {"Area1", "1000", "100", "10", "1:00", "ND", kNoDamage},
        {"Area2", "2000", "200", "20", "1:01", "NB", kNoBreak},
        {"Area3", "500", "50", "5", "0:45", "NC", kNoContinue},
        {"Area4", "5500", "550", "55", "2:46", "", std::nullopt},
        {"Area5", "100", "10", "1", "0:01", "NB", kNoBreak},
        {"Area6", "100", "10", "1", "0:01", "NC", kNoContinue},
    };
    for (std::size_t j = 0; j < sheet.rows.size(); ++j) {
        const ResultSheet::Fields& row = sheet.rows[j];
        const auto& want = rows[j];
        EXPECT_EQ(TextOf(row, "Area"), want.area) << "row " << j;
        EXPECT_EQ(TextOf(row, "Score"), want.score) << "row " << j;
        EXPECT_EQ(TextOf(row, "Item"), want.item) << "row " << j;
        EXPECT_EQ(TextOf(row, "Destroy"), want.destroy) << "row " << j;
        EXPECT_EQ(TextOf(row, "Time"), want.time) << "row " << j;
        EXPECT_EQ(TextOf(row, "Damage"), want.damage) << "row " << j;
        EXPECT_EQ(ColourOf(row, "Damage"), DescribeSheetColour(want.damage_color)) << "row " << j;
        // Every area's rate is 3.0, at the maximum, and heat 0.0, at the minimum, so each row
        // shows the end colours of both scales.
        EXPECT_EQ(TextOf(row, "Rate"), "3.00") << "row " << j;
        EXPECT_EQ(ColourOf(row, "Rate"), DescribeSheetColour(Color(255, 240, 64, 255))) << "row " << j;
        EXPECT_EQ(TextOf(row, "Heat"), "0%") << "row " << j;
        EXPECT_EQ(ColourOf(row, "Heat"), DescribeSheetColour(Color(128, 128, 255, 255))) << "row " << j;
    }
}

TEST(PlayResultSheet, AFifthAreaRowIsLabelledInThePattern)
{
    std::vector<AreaResult> areas = FourAreas();
    // The fifth total adds no damage to the fourth, so its share earns "ND".
    areas.push_back(Totals(9500, 21000, 4, 2, 1));
    const ResultSheet sheet = MakePlayResultSheet(Play(50, 4, 2, 1), areas, 0, Rules());
    ASSERT_EQ(sheet.rows.size(), 5u);
    EXPECT_EQ(TextOf(sheet.rows[4], "Area"), "Area5");
    EXPECT_EQ(TextOf(sheet.rows[4], "Damage"), "ND") << "no new damage in the fifth area of a cleared play";
}

namespace {

// The date and no_break/no_continue flags are set, with no_damage left at its default; the
// expected "No Break" in ShowsThePlayersTotals shows that default is false.
SaveData Save()
{
    SaveData save;
    save.arrival = 50;
    save.play_num = 12;
    save.clear_num = 3;
    save.total_score = 4567890;
    save.item_count = 2222;
    save.destroy_count = 333;
    save.frame_count = 200000;
    save.no_break = true;
    save.no_continue = true;
    save.last_date_time = "2026/12/16 13:00:00";
    return save;
}

// The play ID is the score in thousands, so a row's PlayID can be checked against its score: 90000
// gives "90".
PlayRecord Best(int arrival, int damage, int break_count, int continue_count, int score)
{
    PlayRecord record = Play(arrival, damage, break_count, continue_count);
    record.score = score;
    record.play_id = score / 1000;
    return record;
}

}  // namespace

TEST(RecordSheet, ShowsThePlayersTotals)
{
    // 200000 frames are 3333 s, shown as "0:55:33". The clear count of 3 is padded to "Clear   3".
    const ResultSheet sheet = MakeRecordSheet(Save(), Rules());
    const struct {
        const char* bone;
        const char* text;
    } texts[] = {{"Arrival", "All Clear"}, {"PlayNum", "12"},  {"Time", "0:55:33"},
                 {"Score", "4567890"},     {"Item", "2222"},   {"Destroy", "333"},
                 {"LastDate", "2026/12/16 13:00:00"},          {"CrearNum", "Clear   3"},
                 {"Damage", "No Break"}};
    for (const auto& c : texts)
        EXPECT_EQ(TextOf(sheet.bones, c.bone), c.text) << c.bone;
    EXPECT_EQ(ColourOf(sheet.bones, "Arrival"), DescribeSheetColour(kClearedArrival));
    EXPECT_EQ(ColourOf(sheet.bones, "Damage"), DescribeSheetColour(kNoBreak));
    EXPECT_TRUE(sheet.hidden.empty());
}

TEST(RecordSheet, EmptyDateAndNoClearsHideTheirBones)
{
    SaveData save = Save();
    save.last_date_time.clear();
    save.clear_num = 0;
    // An empty date hides the date and its caption; zero clears hide the clear count. Neither
    // writes a field.
    const ResultSheet sheet = MakeRecordSheet(save, Rules());
    EXPECT_TRUE(IsHidden(sheet, "CapLastDate"));
    EXPECT_TRUE(IsHidden(sheet, "LastDate"));
    EXPECT_TRUE(IsHidden(sheet, "CrearNum"));
    EXPECT_EQ(FindField(sheet.bones, "LastDate"), nullptr);
    EXPECT_EQ(FindField(sheet.bones, "CrearNum"), nullptr);
}

TEST(RecordSheet, TheAchievementFlagsCountOnlyOnceEverythingWasCleared)
{
    // The flags name an achievement only at arrival 50. At 49, even all three set give nothing.
    const struct {
        int arrival;
        bool no_damage, no_break, no_continue;
        const char* text;
        std::optional<Color> color;
    } cases[] = {{50, true, true, true, "No Damage", kNoDamage},
                 {50, false, true, true, "No Break", kNoBreak},
                 {50, false, false, true, "No Continue", kNoContinue},
                 {50, false, false, false, "", std::nullopt},
                 {49, true, true, true, "", std::nullopt},
                 {0, true, false, false, "", std::nullopt}};
    for (const auto& c : cases) {
        SaveData save = Save();
        save.arrival = c.arrival;
        save.no_damage = c.no_damage;
        save.no_break = c.no_break;
        save.no_continue = c.no_continue;
        const ResultSheet sheet = MakeRecordSheet(save, Rules());
        const std::string name = "arrival " + std::to_string(c.arrival) + " flags " + std::to_string(c.no_damage) +
                                 std::to_string(c.no_break) + std::to_string(c.no_continue);
        EXPECT_EQ(TextOf(sheet.bones, "Damage"), c.text) << name;
        EXPECT_EQ(ColourOf(sheet.bones, "Damage"), DescribeSheetColour(c.color)) << name;
    }
}

TEST(RecordSheet, OneRowPerBestPlayWithRankColoursAndLetters)
{
    SaveData save = Save();
    // Rows keep the save's order and are ranked one to five by position.
    save.records = {Best(50, 0, 0, 0, 90000), Best(50, 1, 0, 0, 80000), Best(50, 1, 1, 0, 70000),
                    Best(43, 0, 0, 0, 60000), Best(50, 1, 1, 1, 50000)};
    const ResultSheet sheet = MakeRecordSheet(save, Rules());
    ASSERT_EQ(sheet.rows.size(), 5u);
    const struct {
        const char* rank;
        Color rank_color;
        const char* arrival;
        Color arrival_color;
        const char* score;
        const char* play_id;
        const char* damage;
        std::optional<Color> damage_color;
    } rows[] = {
        {"1", Color(255, 255, 192, 255), "All Clear", kClearedArrival, "90000", "90", "ND", kNoDamage},
        {"2", Color(230, 230, 255, 255), "All Clear", kClearedArrival, "80000", "80", "NB", kNoBreak},
        {"3", Color(255, 230, 180, 255), "All Clear", kClearedArrival, "70000", "70", "NC", kNoContinue},
        {"4", kSheetWhite, "Area 4-2B", kSheetWhite, "60000", "60", "", std::nullopt},
        {"5", kSheetWhite, "All Clear", kClearedArrival, "50000", "50", "", std::nullopt},
    };
    for (std::size_t j = 0; j < sheet.rows.size(); ++j) {
        const ResultSheet::Fields& row = sheet.rows[j];
        const auto& want = rows[j];
        EXPECT_EQ(TextOf(row, "Rank"), want.rank) << "row " << j;
        EXPECT_EQ(ColourOf(row, "Rank"), DescribeSheetColour(want.rank_color)) << "row " << j;
        EXPECT_EQ(TextOf(row, "Arrival"), want.arrival) << "row " << j;
        EXPECT_EQ(ColourOf(row, "Arrival"), DescribeSheetColour(want.arrival_color)) << "row " << j;
        EXPECT_EQ(TextOf(row, "Score"), want.score) << "row " << j;
        EXPECT_EQ(TextOf(row, "PlayID"), want.play_id) << "row " << j;
        EXPECT_EQ(TextOf(row, "Item"), "321") << "row " << j;
        EXPECT_EQ(TextOf(row, "Destroy"), "45") << "row " << j;
        EXPECT_EQ(TextOf(row, "Damage"), want.damage) << "row " << j;
        EXPECT_EQ(ColourOf(row, "Damage"), DescribeSheetColour(want.damage_color)) << "row " << j;
        EXPECT_EQ(TextOf(row, "Rate"), "1.00") << "row " << j;
        EXPECT_EQ(ColourOf(row, "Heat"), DescribeSheetColour(Color(255, 128, 128, 255))) << "row " << j;
    }
}

// Whatever the save file held, the record page shows figures the game can store, so each
// fits its cell: the totals from 0 to their caps, a play's items and destroyed up to six
// figures and its PlayID up to five, a rate up to 99.99, a heat up to 999 %, and a date no
// longer than a date.
TEST(RecordSheet, AbsurdSavedValuesAreShownWithinWhatTheGameStores)
{
    SaveData save = Save();
    save.play_num = INT_MAX;
    save.clear_num = INT_MIN;
    save.total_score = INT_MAX;
    save.item_count = -1;
    save.destroy_count = INT_MIN;
    save.frame_count = INT_MAX;
    save.last_date_time = "2026/12/16 13:00:00 and a great deal more";
    // The best play's score of INT_MIN, and the other extremes below, must each be clamped before
    // formatting.
    PlayRecord absurd = Best(50, 0, 0, 0, INT_MIN);
    absurd.item_count = INT_MAX;
    absurd.destroy_count = -7;
    absurd.play_id = INT_MAX;
    absurd.rate_average = 3.4e38f;
    absurd.heat_average = -1e30f;
    PlayRecord unknown = Best(50, 0, 0, 0, 10);
    unknown.rate_average = std::numeric_limits<float>::quiet_NaN();
    unknown.heat_average = std::numeric_limits<float>::infinity();
    save.records = {absurd, unknown};
    const ResultSheet sheet = MakeRecordSheet(save, Rules());
    const struct {
        const char* bone;
        const char* text;
    } totals[] = {{"PlayNum", "99999999"}, {"Score", "999999999"}, {"Item", "0"}, {"Destroy", "0"},
                  {"Time", "4629:37:46"}};
    for (const auto& c : totals)
        EXPECT_EQ(TextOf(sheet.bones, c.bone), c.text) << c.bone;
    EXPECT_TRUE(IsHidden(sheet, "CrearNum")) << "no clears below zero";
    EXPECT_TRUE(IsHidden(sheet, "LastDate")) << "a text longer than a date";
    EXPECT_TRUE(IsHidden(sheet, "CapLastDate"));
    ASSERT_EQ(sheet.rows.size(), 2u);
    const struct {
        std::size_t row;
        const char* bone;
        const char* text;
    } cells[] = {{0, "Score", "0"},    {0, "Item", "999999"}, {0, "Destroy", "0"}, {0, "PlayID", "99999"},
                 {0, "Rate", "99.99"}, {0, "Heat", "0%"},        {1, "Rate", "0.00"}, {1, "Heat", "999%"}};
    for (const auto& c : cells)
        EXPECT_EQ(TextOf(sheet.rows[c.row], c.bone), c.text) << "row " << c.row << " " << c.bone;

    // The clear count is capped at 999 and then shown without padding.
    save.clear_num = INT_MAX;
    EXPECT_EQ(TextOf(MakeRecordSheet(save, Rules()).bones, "CrearNum"), "Clear 999");
}
