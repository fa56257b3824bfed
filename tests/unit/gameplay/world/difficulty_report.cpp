// Plays the real world from its first state with three players, each through the game's
// own keyboard controller with no debug switch: one that presses nothing, one that wanders
// at random and taps the blade now and then, and the skilled bot. Prints one table, a row per
// player and section of the world, and whether the first area asks what it should of each.
// Not part of the test run: the target difficulty_report builds and runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/unit/gameplay/world/difficulty_conditions.h"
#include "tests/unit/gameplay/world/difficulty_play.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tests/unit/gameplay/world/wander_player.h"

namespace {

constexpr std::uint32_t kWanderSeed = 45;

class DifficultyReport : public DifficultyPlay {};

void PrintConditions(const std::vector<DifficultyCondition>& conditions)
{
    for (const DifficultyCondition& condition : conditions)
        std::printf("%s %s\n", condition.holds ? "PASS" : "FAIL", condition.text.c_str());
}

TEST_F(DifficultyReport, PlaysThreePlayersThroughTheWorld)
{
    const DifficultyTable idle = PlayThrough("idle", [](World&) -> std::uint8_t { return 0; });
    WanderPlayer wanderer(kWanderSeed);
    const DifficultyTable wander = PlayThrough("wander", [&](World&) { return wanderer.Decide(); });
    FighterBot bot;
    const DifficultyTable skilled = PlayThrough("skilled", [&](World& world) { return bot.Decide(world); });
    std::printf("\n");
    DifficultyTable::PrintHeader(stdout);
    for (const DifficultyTable* table : {&idle, &wander, &skilled})
        table->Print(stdout);
    std::printf("\n");
    PrintConditions(DifficultyConditions::FirstArea(idle, wander, skilled));
    PrintConditions(DifficultyConditions::LaterAreas(skilled));
}

}  // namespace
