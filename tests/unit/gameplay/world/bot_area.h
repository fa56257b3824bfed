#pragma once

#include <cstddef>
#include <string>

#include "engine/input/config.h"
#include "gameplay/world/world_start_param.h"

// The bot's recorded play of the first area: from its first state to its end, with the
// fighter invincible.
struct BotArea {
    static constexpr const char* kFolder = "tests/fixtures/bot";
    static constexpr const char* kReplayName = "Ancient.rep";
    static constexpr const char* kDigestName = "Ancient.digest";
    // The arrival the area's last boss raises.
    static constexpr int kLastArrival = 13;
    static constexpr std::size_t kBosses = 2;
    // More frames than the area takes; a bot that gets stuck stops here.
    static constexpr int kFrameLimit = 60 * 60 * 20;
    // The frames of the area's first waves, which a playback at the lowest speed compares.
    static constexpr std::size_t kDrawnFrames = 6000;

    static WorldStartParam Start() { return WorldStartParam{}; }
    // The configuration beside the replay holds the debug switches it was recorded with,
    // which every playback uses: the game's own, a benchmark's, a test's.
    static constexpr const char* kConfigName = "Config.xml";

    static DebugSwitches Switches()
    {
        Config config;
        config.Load(std::string(kFolder) + "/" + kConfigName);
        return config.GetDebug();
    }
};
