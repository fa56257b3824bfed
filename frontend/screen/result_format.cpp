/*
 * Turns play and save figures into the texts and colours of the result and record screens. Labels
 * and rank colours come from fixed tables, and rate and heat colours from LerpColor between two
 * packed ends at InverseLerp's position in the score rules' range. All number texts go through one
 * snprintf wrapper into a bounded buffer. The Shown helpers clamp save-file values before they are
 * formatted, and FindAchievement picks one achievement by a fixed priority.
 */
#include "frontend/screen/result_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/float_math.h"
#include "gameplay/score/play_record.h"
#include "gameplay/score/score_data.h"

namespace {

struct ArrivalLabelRow {
    int arrival;
    const char* label;
};

// These are the result screens' labels; 0 has a label here, unlike in the replay browser's table.
constexpr ArrivalLabelRow kArrivalLabels[] = {
    {0, "Nothing"},     {10, "Area 1-1"},  {11, "Area 1-1B"}, {12, "Area 1-2"},  {13, "Area 1-2B"},
    {20, "Area 2-1"},   {21, "Area 2-1B"}, {22, "Area 2-2"},  {23, "Area 2-2B"}, {30, "Area 3"},
    {31, "Area 3 B"},   {40, "Area 4-1"},  {41, "Area 4-1B"}, {42, "Area 4-2"},  {43, "Area 4-2B"},
    {50, "All Clear"},
};

// IsAllClear tests >= 50, so a value such as 51 counts as cleared and is coloured as one, yet it
// has no label.
constexpr int kAllClearArrival = 50;
constexpr Color kAllClearColor(255, 220, 220, 255);
// Only the first three ranks (0 to 2) get their own colours; all later ranks use the plain colour.
constexpr Color kResultRankColors[] = {Color(255, 255, 192, 255), Color(230, 230, 255, 255), Color(255, 230, 180, 255)};
// These are the low and high ends given to LerpColor, as packed 32-bit values.
constexpr std::uint32_t kResultRateLowArgb = 0xFFFFFFFF;
constexpr std::uint32_t kResultRateHighArgb = 0xFFFFF040;
constexpr std::uint32_t kResultHeatLowArgb = 0xFF8080FF;
constexpr std::uint32_t kResultHeatHighArgb = 0xFFFF8080;

constexpr float kMaxShownRate = 99.99f;
// Heat is a ratio, so 9.99 shows as 999% once HeatText multiplies it by 100.
constexpr float kMaxShownHeat = 9.99f;

float ClampShownRatio(float value, float most)
{
    // NaN is handled first because std::clamp returns NaN unchanged, since every comparison with
    // it is false.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, most);
}

constexpr unsigned kResultFramesPerSecond = 60;
constexpr unsigned kResultFramesPerMinute = kResultFramesPerSecond * 60;
// 60 frames per second gives 3600 frames per minute and 216000 per hour.
constexpr unsigned kResultFramesPerHour = kResultFramesPerMinute * 60;

template <typename... Args>
std::string FormatResultText(const char* format, Args... args)
{
    // snprintf cuts any longer text to fit the 64 bytes, ending it with a null character.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

bool IsAllClear(int arrival)
{
    return arrival >= kAllClearArrival;
}

std::string ArrivalLabel(int arrival)
{
    for (const ArrivalLabelRow& name : kArrivalLabels) {
        if (name.arrival == arrival)
            return name.label;
    }
    return "";
}

Color ArrivalColor(int arrival)
{
    return IsAllClear(arrival) ? kAllClearColor : kResultPlainColor;
}

Color RankColor(int rank)
{
    // This works out to 3, the size of the rank colour table.
    const int special = static_cast<int>(sizeof kResultRankColors / sizeof kResultRankColors[0]);
    return rank >= 0 && rank < special ? kResultRankColors[rank] : kResultPlainColor;
}

std::string AreaRowLabel(int row)
{
    // Row 0 gives "Area1".
    return FormatResultText("Area%d", row + 1);
}

Color RateColor(float rate, const ScoreData& rules)
{
    return LerpColor(kResultRateLowArgb, kResultRateHighArgb, InverseLerp(rate, rules.rate_min, rules.rate_max));
}

Color HeatColor(float heat, const ScoreData& rules)
{
    return LerpColor(kResultHeatLowArgb, kResultHeatHighArgb, InverseLerp(heat, rules.heat_min, rules.heat_max));
}

std::string CountText(int count)
{
    return FormatResultText("%d", count);
}

std::string RankText(int rank)
{
    return FormatResultText("%d", rank + 1);
}

std::string ClearCountText(int clear_num)
{
    // A count of 7 gives "Clear   7".
    return FormatResultText("Clear %3d", clear_num);
}

std::string RateText(float rate)
{
    // A rate of 1.5 gives "1.50".
    return FormatResultText("%1.2f", static_cast<double>(rate));
}

std::string HeatText(float heat)
{
    // A heat of 1.2 gives "120%"; the doubled % prints a single percent sign.
    return FormatResultText("%.0f%%", static_cast<double>(heat) * 100.0);
}

// Frame counts are divided as unsigned numbers, as they are stored.
std::string PlayTimeText(int frames)
{
    const unsigned count = static_cast<unsigned>(frames);
    // 3725 frames gives 3725 / 3600 = 1 and 3725 / 60 % 60 = 2, so the text is "1:02".
    return FormatResultText("%u:%02u", count / kResultFramesPerMinute, count / kResultFramesPerSecond % 60);
}

std::string TotalTimeText(int frames)
{
    const unsigned count = static_cast<unsigned>(frames);
    // 220000 frames gives 1 hour, 3666 % 60 = 1 minute and 3666 % 60 = 6 seconds, so the text is
    // "1:01:06".
    return FormatResultText("%u:%02u:%02u", count / kResultFramesPerHour, count / kResultFramesPerMinute % 60, count / kResultFramesPerSecond % 60);
}

int ShownCount(int count, int cap)
{
    // A negative count shows as 0, and one above the cap shows as the cap.
    return std::clamp(count, 0, cap);
}

float ShownRate(float rate)
{
    return ClampShownRatio(rate, kMaxShownRate);
}

float ShownHeat(float heat)
{
    return ClampShownRatio(heat, kMaxShownHeat);
}

bool IsShownDate(const std::string& date)
{
    // The limit is the length of PlayRecord::kNoDateTime, so a date of exactly that length is
    // still shown.
    return !date.empty() && date.size() <= std::char_traits<char>::length(PlayRecord::kNoDateTime);
}

Achievement FindAchievement(bool no_damage, bool no_break, bool no_continue, ACHIEVEMENT_NAMES names)
{
    // The checks run in priority order: a play with both no damage and no break gets only "No
    // Damage" or "ND".
    const bool words = names == ACHIEVEMENT_WORDS;
    if (no_damage)
        return {words ? "No Damage" : "ND", Color(255, 240, 64, 255)};
    if (no_break)
        return {words ? "No Break" : "NB", Color(128, 255, 192, 255)};
    if (no_continue)
        return {words ? "No Continue" : "NC", Color(192, 220, 255, 255)};
    // With none of the three, the text is empty and there is no colour.
    return {};
}
