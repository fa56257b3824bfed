// Plays the real world from its first state with three players, each through the game's
// own keyboard controller with no debug switch: one that presses nothing, one that wanders
// at random and taps the blade now and then, and the skilled bot. Prints one table, a row per
// player and section of the world, and whether the first area asks what it should of each.
// Not part of the test run: the target difficulty_report builds and runs it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/gameplay/world/difficulty_table.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"
#include "tests/unit/gameplay/world/wander_player.h"

namespace {

constexpr int kSecond = 60;
// An hour of play: more than any player spends in the whole world.
constexpr int kFrameLimit = 60 * 60 * kSecond;
constexpr std::uint32_t kWanderSeed = 45;

class DifficultyReport : public ReplayPlayTest {
protected:
    using Decider = std::function<std::uint8_t(World&)>;

    DifficultyTable PlayThrough(const std::string& player, const Decider& decide)
    {
        drawing_ = Drawing::kNothing;
        StartPlay(WorldStartParam{}, DebugSwitches());
        DifficultyTable table(*LoadWorld(kGameWorld), player);
        bool answer = false;
        const auto keys = [&] {
            // The result page between the areas is answered as the continue page is.
            if (world_->GetResult()->IsOpen()) {
                answer = !answer;
                return answer ? std::vector<int>{kKeyOk} : std::vector<int>();
            }
            return KeysOfBits(decide(*world_));
        };
        PlayFrames(kFrameLimit, keys, [&] { table.Watch(*world_); });
        std::fprintf(stderr, "%s: played %d frames%s\n", player.c_str(), world_->GetFrameCounter(),
                     table.GameOver() ? ", game over" : "");
        return table;
    }
};

// The first area asks something of each player: one that ignores the play loses a shield
// within 40 s and is knocked out in the first section; a newcomer is knocked out before the
// first boss is beaten; the skilled bot clears the area with at most one continue, and
// loses two shields on the way. Each later area costs the skilled bot more hits a minute
// than the one before.
void PrintConditions(const DifficultyTable& idle, const DifficultyTable& wander, const DifficultyTable& skilled)
{
    const auto verdict = [](bool holds) { return holds ? "PASS" : "FAIL"; };
    const auto knock_outs = [](const DifficultyTable& table, std::initializer_list<int> arrivals) {
        int sum = 0;
        for (int arrival : arrivals)
            if (const DifficultySection* section = table.Find(arrival))
                sum += section->knock_outs;
        return sum;
    };
    const int first_break = idle.FirstBreakFrame();
    std::printf("%s idle loses its first shield within 40 s (at frame %d) and is knocked out in 1-1 (%d times)\n",
                verdict(first_break >= 0 && first_break <= 40 * kSecond && knock_outs(idle, {10}) > 0), first_break,
                knock_outs(idle, {10}));
    std::printf("%s wander is knocked out before 1-1 B is beaten (%d times)\n",
                verdict(knock_outs(wander, {10, 11}) > 0), knock_outs(wander, {10, 11}));
    const DifficultySection first = skilled.AreaTotal(1);
    std::printf("%s skilled clears 1-1 to 1-2 B (%s) with at most one continue (%d), losing two shields or more (%d)\n",
                verdict(first.cleared && first.continues <= 1 && first.shields >= 2), first.cleared ? "cleared" : "not cleared",
                first.continues, first.shields);
    double previous = first.frames > 0 ? first.hits * 60.0 * kSecond / first.frames : 0;
    for (int area = 2;; ++area) {
        const DifficultySection total = skilled.AreaTotal(area);
        if (total.label.empty() || !total.reached)
            break;
        const double per_minute = total.frames > 0 ? total.hits * 60.0 * kSecond / total.frames : 0;
        std::printf("%s area %d costs skilled more hits a minute than area %d (%.2f against %.2f)\n",
                    verdict(per_minute > previous), area, area - 1, per_minute, previous);
        previous = per_minute;
    }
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
    PrintConditions(idle, wander, skilled);
}

}  // namespace
