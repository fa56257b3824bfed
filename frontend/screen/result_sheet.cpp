/*
 * Builds ResultSheet values and writes them onto a menu page. A sheet holds named fields (text
 * with an optional colour) for the page's bones, a list of bones to hide, and per-row fields for
 * the page's "List" object. MakePlayResultSheet fills it from one finished play and its per-area
 * results, and MakeRecordSheet from the save's totals and stored best plays. Both use the same Put
 * helpers and the formatting of result_format. Area results are differenced row by row against the
 * area before. Save values are clamped through the Shown helpers before formatting, and ApplyTo is
 * the only step that touches the page.
 */
#include "frontend/screen/result_sheet.h"

#include "frontend/save/save_data.h"
#include "frontend/screen/result_format.h"
#include "gameplay/score/score_data.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"

namespace {

// ApplyTo fills this object with the sheet's rows.
const ShortKey kResultListObject = "List";

ResultSheet::Field SheetText(std::string text)
{
    // A field with no colour leaves the bone's own colour untouched in ApplyTo.
    return {std::move(text), std::nullopt};
}

ResultSheet::Field SheetColouredText(std::string text, const Color& color)
{
    return {std::move(text), color};
}

ResultSheet::Field AchievementSheetField(const Achievement& achievement)
{
    return {achievement.text, achievement.color};
}

void PutSheetCounts(ResultSheet::Fields& fields, int score, int items, int destroys)
{
    // Assigning through the key inserts the field or replaces an earlier one with the same bone
    // name.
    fields["Score"] = SheetText(CountText(score));
    fields["Item"] = SheetText(CountText(items));
    fields["Destroy"] = SheetText(CountText(destroys));
}

void PutSheetRatios(ResultSheet::Fields& fields, float rate, float heat, const ScoreData& rules)
{
    fields["Rate"] = SheetColouredText(RateText(rate), RateColor(rate, rules));
    fields["Heat"] = SheetColouredText(HeatText(heat), HeatColor(heat, rules));
}

void PutSheetArrival(ResultSheet::Fields& fields, int arrival)
{
    fields["Arrival"] = SheetColouredText(ArrivalLabel(arrival), ArrivalColor(arrival));
}

// Only a play that cleared everything has its achievement shown.
ResultSheet::Field PlayAchievement(const PlayRecord& record, ACHIEVEMENT_NAMES names)
{
    // A play that did not clear gets empty text and no colour.
    if (!IsAllClear(record.arrival))
        return AchievementSheetField(Achievement());
    return AchievementSheetField(
        FindAchievement(record.damage == 0, record.break_count == 0, record.continue_count == 0, names));
}

ResultSheet::Fields AreaResultRow(int row, const AreaResult& area, const AreaResult& previous, bool last_of_lost_play,
                            const ScoreData& rules)
{
    ResultSheet::Fields fields;
    fields["Area"] = SheetText(AreaRowLabel(row));
    // Area results are running totals, so each row shows the difference: a score of 5000 after
    // 2000 shows 3000. The rate and heat averages are shown as they are, without a difference.
    PutSheetCounts(fields, area.score - previous.score, area.item_count - previous.item_count,
              area.destroy_count - previous.destroy_count);
    PutSheetRatios(fields, area.rate_average, area.heat_average, rules);
    fields["Time"] = SheetText(PlayTimeText(area.frame_count - previous.frame_count));
    const Achievement none;
    // An area earns its achievement when a count did not change since the area before. The area
    // where a play that did not clear ended gets no achievement.
    fields["Damage"] = AchievementSheetField(
        last_of_lost_play ? none
                          : FindAchievement(area.damage == previous.damage, area.break_count == previous.break_count,
                                            area.continue_count == previous.continue_count, ACHIEVEMENT_LETTERS));
    return fields;
}

// The record list's cells are narrower than the page's: a score keeps its nine figures, the
// items and destroyed of one play six, a PlayID five.
constexpr int kMostShownRowCount = 999999;
constexpr int kMostShownPlayId = 99999;

ResultSheet::Fields BestPlayRow(int row, const PlayRecord& record, const ScoreData& rules)
{
    ResultSheet::Fields fields;
    // The row index is the rank, so only rows 0 to 2 get rank colours.
    fields["Rank"] = SheetColouredText(RankText(row), RankColor(row));
    PutSheetCounts(fields, ShownCount(record.score, SaveData::kMaxTotal),
                   ShownCount(record.item_count, kMostShownRowCount),
                   ShownCount(record.destroy_count, kMostShownRowCount));
    fields["PlayID"] = SheetText(CountText(ShownCount(record.play_id, kMostShownPlayId)));
    PutSheetArrival(fields, record.arrival);
    // The rate and heat are clamped before both the text and the colour are made from them.
    PutSheetRatios(fields, ShownRate(record.rate_average), ShownHeat(record.heat_average), rules);
    fields["Damage"] = PlayAchievement(record, ACHIEVEMENT_LETTERS);
    return fields;
}

}  // namespace

void ResultSheet::ApplyTo(MenuLayer& page) const
{
    // Hiding runs after all the texts are set, so a bone that is both set and listed as hidden
    // ends up hidden.
    for (const auto& [bone, field] : bones) {
        page.SetText(bone, field.text);
        if (field.color)
            page.SetBoneColor(bone, *field.color);
    }
    for (const ShortKey& bone : hidden)
        page.SetBoneVisible(bone, false);
    // Without a "List" object the rows are skipped, while the bones above stay applied.
    MenuObject* list = page.FindObject(kResultListObject);
    if (!list)
        return;
    // The item count is set first, so every row index written below exists.
    list->SetItemCount(static_cast<int>(rows.size()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (const auto& [bone, field] : rows[row]) {
            list->SetItemTextAsIs(static_cast<int>(row), bone, field.text);
            if (field.color)
                list->SetItemColor(static_cast<int>(row), bone, *field.color);
        }
    }
}

ResultSheet MakePlayResultSheet(const PlayRecord& record, const std::vector<AreaResult>& areas, int rank,
                                const ScoreData& rules)
{
    ResultSheet sheet;
    ResultSheet::Fields& bones = sheet.bones;
    PutSheetArrival(bones, record.arrival);
    bones["PlayID"] = SheetText(CountText(record.play_id));
    bones["Time"] = SheetText(PlayTimeText(record.frame_count));
    PutSheetCounts(bones, record.score, record.item_count, record.destroy_count);
    PutSheetRatios(bones, record.rate_average, record.heat_average, rules);
    // A negative rank means the play is not in the best-play table, so both the rank value and its
    // caption bone are hidden.
    if (rank < 0) {
        sheet.hidden = {"CapRank", "Rank"};
    } else {
        bones["Rank"] = SheetColouredText(RankText(rank), RankColor(rank));
    }
    const bool cleared = IsAllClear(record.arrival);
    bones["Damage"] = PlayAchievement(record, ACHIEVEMENT_WORDS);
    // The first row is differenced against a default AreaResult, since it has no area before it.
    const AreaResult start;
    for (std::size_t row = 0; row < areas.size(); ++row) {
        const AreaResult& previous = row == 0 ? start : areas[row - 1];
        // Only the last row of a play that did not clear is marked.
        const bool last_of_lost_play = !cleared && row + 1 == areas.size();
        sheet.rows.push_back(AreaResultRow(static_cast<int>(row), areas[row], previous, last_of_lost_play, rules));
    }
    return sheet;
}

ResultSheet MakeRecordSheet(const SaveData& save, const ScoreData& rules)
{
    ResultSheet sheet;
    ResultSheet::Fields& bones = sheet.bones;
    // Totals share the one cap of SaveData::kMaxTotal; the play and clear counts have their own
    // caps.
    constexpr int cap = SaveData::kMaxTotal;
    PutSheetArrival(bones, save.arrival);
    bones["PlayNum"] = SheetText(CountText(ShownCount(save.play_num, SaveData::kMaxPlayNum)));
    // The frame total is capped before being split into hours, minutes and seconds.
    bones["Time"] = SheetText(TotalTimeText(ShownCount(save.frame_count, cap)));
    PutSheetCounts(bones, ShownCount(save.total_score, cap), ShownCount(save.item_count, cap),
                   ShownCount(save.destroy_count, cap));
    if (!IsShownDate(save.last_date_time)) {
        sheet.hidden = {"CapLastDate", "LastDate"};
    } else {
        bones["LastDate"] = SheetText(save.last_date_time);
    }
    const int clear_num = ShownCount(save.clear_num, SaveData::kMaxClearNum);
    // With no clears, the field is hidden instead of showing "Clear   0".
    if (clear_num == 0)
        sheet.hidden.push_back("CrearNum");
    else
        bones["CrearNum"] = SheetText(ClearCountText(clear_num));
    const bool cleared = IsAllClear(save.arrival);
    // The save's three flags are shown only once everything has been cleared.
    bones["Damage"] = AchievementSheetField(
        cleared ? FindAchievement(save.no_damage, save.no_break, save.no_continue, ACHIEVEMENT_WORDS) : Achievement());
    // Each stored best play becomes one row, and its index becomes its rank.
    for (std::size_t row = 0; row < save.records.size(); ++row)
        sheet.rows.push_back(BestPlayRow(static_cast<int>(row), save.records[row], rules));
    return sheet;
}
