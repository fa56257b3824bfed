// The first area asks something of every player, with no debug switch: one that presses
// nothing, a newcomer wandering at random and the skilled bot each play it from its start
// through the game's own keyboard controller, the first two only as far as their conditions
// need. The skilled bot plays on through the whole world, and each later area must cost it
// more hits a minute than the one before.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/unit/gameplay/world/difficulty_conditions.h"
#include "tests/unit/gameplay/world/difficulty_play.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tests/unit/gameplay/world/wander_player.h"

namespace {

constexpr std::uint32_t kWanderSeed = 45;
// The arrivals of 1-1, 1-1 B and 1-2 B.
constexpr int kFirstSection = 10;
constexpr int kFirstBoss = 11;

class WorldDifficulty : public DifficultyPlay {};

TEST_F(WorldDifficulty, IgnoringThePlayLosesNewcomersAreKnockedOutAndEachAreaCostsTheSkilledBotMore)
{
    const DifficultyTable idle =
        PlayThrough("idle", [](World&) -> std::uint8_t { return 0; },
                    [](const DifficultyTable& table, const World& world) {
                        return KnockedOutOrPast(table, world, kFirstSection);
                    });
    WanderPlayer wanderer(kWanderSeed);
    const DifficultyTable wander = PlayThrough(
        "wander", [&](World&) { return wanderer.Decide(); },
        [](const DifficultyTable& table, const World& world) { return KnockedOutOrPast(table, world, kFirstBoss); });
    FighterBot bot;
    const DifficultyTable skilled = PlayThrough("skilled", [&](World& world) { return bot.Decide(world); });
    for (const DifficultyCondition& condition : DifficultyConditions::FirstArea(idle, wander, skilled))
        EXPECT_TRUE(condition.holds) << condition.text;
    const std::vector<DifficultyCondition> later = DifficultyConditions::LaterAreas(skilled);
    EXPECT_EQ(later.size(), 3u) << "the skilled bot reaches every later area";
    for (const DifficultyCondition& condition : later)
        EXPECT_TRUE(condition.holds) << condition.text;
}

}  // namespace
