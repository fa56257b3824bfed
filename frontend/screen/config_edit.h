#pragma once

#include "engine/core/short_key.h"
#include "engine/input/input_config.h"

#include <optional>
#include <string>

class Config;

// The options screen's copy of what it edits: the volumes (0 to 1), the screen mode and
// player 0's bindings. The configuration only sees it when the screen stores it.
struct ConfigEdit {
    float bgm_volume = 0.0f;
    float sound_volume = 0.0f;
    bool full_screen = false;
    InputConfig input;

    static ConfigEdit From(const Config& config);
    // The volumes and the screen mode.
    void StoreSystemIn(Config& config) const;
    // The system values and player 0's bindings.
    void StoreIn(Config& config) const;
    // The configuration's system defaults and the default bindings.
    void RestoreDefaults();
};

// A volume as the screen shows it: percent without decimals.
std::string VolumeText(float volume);

// What the waiting page says: its "Message" bone and its help text.
struct InputWaitPrompt {
    std::string message;
    std::string help;
};

inline const ShortKey kKeyConfigPage = "KeyConfig";
inline const ShortKey kPadConfigPage = "PadConfig";

// The prompt while a binding of capture_object on capture_page is assigned or, with
// reset_requested, while the defaults wait for a confirmation; none otherwise.
std::optional<InputWaitPrompt> PromptFor(const ShortKey& capture_page, const ShortKey& capture_object,
                                         bool reset_requested);
