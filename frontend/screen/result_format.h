#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"

class ScoreData;

// The texts and colours of the play-result and record screens. An Arrival value is
// 10 x area + part (the B parts odd), 50 for all cleared; a rank is an index into the table
// of best plays, 0 for the best. Scale colours run between two fixed ends by where a value
// stands in the score rules' range; a value outside the range keeps the nearer end, so no
// value from a file pushes a channel past 0..255.

// Every area cleared.
bool IsAllClear(int arrival);
// The empty text for a value that is not a stage.
std::string ArrivalLabel(int arrival);
// White below 50, else the colour of a cleared play.
Color ArrivalColor(int arrival);
Color RankColor(int rank);
// "Area1", "Area2", ... for rows 0, 1, ...
std::string AreaRowLabel(int row);

Color RateColor(float rate, const ScoreData& rules);
Color HeatColor(float heat, const ScoreData& rules);

std::string CountText(int count);
std::string RankText(int rank);
// "Clear" and the count of cleared plays, right-aligned in three places.
std::string ClearCountText(int clear_num);
std::string RateText(float rate);
// Heat as a whole percentage.
std::string HeatText(float heat);
// Minutes and seconds of a play or an area at 60 frames a second, "m:ss".
std::string PlayTimeText(int frames);
// Hours, minutes and seconds of all plays, "h:mm:ss".
std::string TotalTimeText(int frames);

// The record screen shows values from the save file, which may hold anything: each is held
// to what the game can store and its cell can show (a count from 0 to its cap, a rate from 0
// to 99.99, a heat from 0 to 999 %; not a number counts as 0), so that every figure fits its
// cell. A date longer than the format's "YYYY/MM/DD hh:mm:ss" is shown as none.
int ShownCount(int count, int cap);
float ShownRate(float rate);
float ShownHeat(float heat);
bool IsShownDate(const std::string& date);

// What a play went without, the first of damage, break and continue: the page's words or the
// list's letters, in that achievement's colour; no colour with the empty text.
struct Achievement {
    std::string text;
    std::optional<Color> color;
};
enum ACHIEVEMENT_NAMES { ACHIEVEMENT_WORDS, ACHIEVEMENT_LETTERS };
Achievement FindAchievement(bool no_damage, bool no_break, bool no_continue, ACHIEVEMENT_NAMES names);

inline constexpr Color kResultPlainColor(255, 255, 255, 255);
