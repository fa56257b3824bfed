#pragma once

#include "gameplay/world/world_start_param.h"

// The bot's recorded play of the first area: from its first state to its end, with the
// fighter invincible.
struct BotArea {
    static constexpr const char* kFolder = "tests/fixtures/bot";
    static constexpr const char* kReplayName = "Ancient.rep";
    static constexpr const char* kDigestName = "Ancient.digest";
    // The arrival the area's last boss raises.
    static constexpr int kLastArrival = 13;
    // More frames than the area takes; a bot that gets stuck stops here.
    static constexpr int kFrameLimit = 60 * 60 * 20;

    static WorldStartParam Start() { return WorldStartParam{}; }
};
