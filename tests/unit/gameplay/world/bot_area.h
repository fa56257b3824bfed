#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/config.h"
#include "gameplay/world/world_start_param.h"

// The bot's recorded plays, one an area: each from the area's first state to its end, with
// the fighter invincible. A new area adds its row to `All`; the recorder, the replay suite
// and the benchmarks take every row.
struct BotArea {
    static constexpr const char* kFolder = "tests/fixtures/bot";
    // More frames than an area takes; a bot that gets stuck stops here.
    static constexpr int kFrameLimit = 60 * 60 * 20;
    // The frames of an area's first waves, which a playback at the lowest speed compares.
    static constexpr std::size_t kDrawnFrames = 6000;
    // The configuration beside the replays holds the debug switches they were recorded with,
    // which every playback uses: the game's own, a benchmark's, a test's.
    static constexpr const char* kConfigName = "Config.xml";

    // The area's name in the world file's stage list; its replay and digest are named after it.
    const char* name;
    // The index of the area in that list: the play starts at its Root, as a normal play does.
    int stage;
    // The arrival the area's last boss raises (the last area's: its fall, the game cleared).
    int last_arrival;
    std::size_t bosses;

    WorldStartParam Start() const
    {
        WorldStartParam start;
        start.stage = stage;
        return start;
    }
    std::string ReplayName() const { return std::string(name) + ".rep"; }
    std::string DigestName() const { return std::string(name) + ".digest"; }
    std::string ReplayPath() const { return std::string(kFolder) + "/" + ReplayName(); }
    std::string DigestPath() const { return std::string(kFolder) + "/" + DigestName(); }

    static const std::vector<BotArea>& All()
    {
        static const std::vector<BotArea> areas = {
            {"Ancient", 0, 13, 2},
            {"Industrial", 1, 23, 2},
            {"Eschata", 2, 31, 1},
            // From its first wave to the fall of ERASE: the whole game cleared.
            {"Relict", 3, 50, 2},
        };
        return areas;
    }
    static const BotArea& First() { return All().front(); }

    static DebugSwitches Switches()
    {
        Config config;
        config.Load(std::string(kFolder) + "/" + kConfigName);
        return config.GetDebug();
    }
};

inline void PrintTo(const BotArea& area, std::ostream* out) { *out << area.name; }

// The bot's whole game: one normal play from the first area's first state through every area
// of the table to the fall of the last boss, the fighter invincible, no continue taken. Its
// replay and digest lie beside the areas' and are played under the same switches.
struct BotGame {
    static constexpr const char* kName = "Game";
    // More frames than the whole game takes.
    static constexpr int kFrameLimit = BotArea::kFrameLimit * 4;
    // The frames watched at the lowest speed before and after each change of area.
    static constexpr int kChangeWindow = 300;
    // The arrival of the game cleared, and the bosses the bot beats on the way.
    static constexpr int kLastArrival = 50;

    static std::size_t Bosses()
    {
        std::size_t bosses = 0;
        for (const BotArea& area : BotArea::All())
            bosses += area.bosses;
        return bosses;
    }
    static std::string ReplayPath() { return std::string(BotArea::kFolder) + "/" + kName + ".rep"; }
    static std::string DigestPath() { return std::string(BotArea::kFolder) + "/" + kName + ".digest"; }
};
