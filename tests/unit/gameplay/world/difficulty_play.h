#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/score/score.h"
#include "tests/unit/gameplay/world/difficulty_table.h"
#include "tests/unit/gameplay/world/replay_play_fixture.h"

// A play of the game's world from its first state, as a player starts one from the title,
// with no debug switch, driven through the game's own keyboard controller and watched section
// by section. The continue pages are answered with Continue and the result pages between the
// areas with Ok.
class DifficultyPlay : public ReplayPlayTest {
protected:
    // An hour of play: more than any player spends in the whole world.
    static constexpr int kFrameLimit = 60 * 60 * 60;

    using Decider = std::function<std::uint8_t(World&)>;
    // Ends the play early, once what it had to show has been seen.
    using Enough = std::function<bool(const DifficultyTable&, const World&)>;

    DifficultyTable PlayThrough(const std::string& player, const Decider& decide, const Enough& enough = {})
    {
        drawing_ = Drawing::kNothing;
        StartPlay(WorldStartParam{}, DebugSwitches());
        DifficultyTable table(*LoadWorld(kGameWorld), player);
        bool answer = false;
        const auto keys = [&] {
            if (world_->GetResult()->IsOpen()) {
                answer = !answer;
                return answer ? std::vector<int>{kKeyOk} : std::vector<int>();
            }
            return KeysOfBits(decide(*world_));
        };
        bool stop = false;
        PlayFrames(
            kFrameLimit, keys,
            [&] {
                table.Watch(*world_);
                stop = enough && enough(table, *world_);
            },
            [&] { return stop; });
        std::fprintf(stderr, "%s: played %d frames%s\n", player.c_str(), world_->GetFrameCounter(),
                     table.GameOver() ? ", game over" : "");
        return table;
    }

    static bool KnockedOutOrPast(const DifficultyTable& table, const World& world, int arrival)
    {
        int knock_outs = 0;
        for (const DifficultySection& section : table.Sections())
            knock_outs += section.knock_outs;
        return knock_outs > 0 || world.GetScore()->GetArrival() > arrival;
    }
};
