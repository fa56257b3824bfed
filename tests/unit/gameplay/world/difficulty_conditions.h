#pragma once

#include <string>
#include <vector>

class DifficultyTable;

// What the play asks of each player, said in words and whether it holds.
struct DifficultyCondition {
    std::string text;
    bool holds = false;
};

namespace DifficultyConditions {

constexpr int kSecond = 60;
// The first shield of a player that presses nothing breaks within this many frames.
constexpr int kIdleFirstBreak = 40 * kSecond;

// The first area: one that ignores the play loses a shield within 40 s and is knocked out in
// the first section; a newcomer is knocked out before the first boss is beaten; the skilled
// bot clears the area with at most one continue and loses two shields or more on the way.
std::vector<DifficultyCondition> FirstArea(const DifficultyTable& idle, const DifficultyTable& wander,
                                           const DifficultyTable& skilled);
// Each later area the skilled bot reached costs it more hits a minute than the one before.
std::vector<DifficultyCondition> LaterAreas(const DifficultyTable& skilled);

}  // namespace DifficultyConditions
