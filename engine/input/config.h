#pragma once

#include "engine/input/input_config.h"
#include "engine/core/text_buffer.h"

#include <string>
#include <vector>

class InputManager;
class SoundManager;

// Switches for trying the game out; "Config.xml" writes them back only when it had them.
struct DebugSwitches {
    bool draw_dummy_bone = false;
    bool draw_collide_shape = false;
    bool overdrive_infinite = false;
    bool shield_infinite = false;
    bool blade_infinite = false;
    bool player_invincible = false;
    bool player_nodamage = false;
    bool player_hyper_attack = false;
    bool enemy_hyper_attack = false;

    bool operator==(const DebugSwitches&) const = default;
};

// The program's configuration: volumes, the full-screen flag, every player's bindings and
// the debug switches. It is read from "Config.xml" once at start, before the engine exists,
// pushed into the sound and input managers by Apply, and written back only by the options
// screen. Record i of the bindings is player i's and pairs with pad i; there is always at
// least one record, and a player without a record uses player 0's.
//
// The placeholders of help texts ("[[Blade]]" ... "[[Exit]]") show player 0's bindings;
// "[[Spear]]" and "[[Ruler]]" are the first and second concurrent key by their place in
// the lists, whatever their targets, and show "-" for a key the lists lack.
class Config {
public:
    enum BindingKind { kBindingInputBit = 0, kBindingConcurrent = 1, kBindingMenuKey = 2 };

    static void Create();
    static void Destroy();
    static Config* Get();

    Config();

    bool Load(const std::string& path);
    bool Save() const;
    // Volumes to the sound manager of the engine, dead zones to its pads.
    void Apply() const;
    void ApplyTo(SoundManager* sound, InputManager* input) const;

    // Volumes 0.7 and 0.3, windowed; the bindings stay.
    void SetSystemDefaults();
    // The system defaults and one default binding record.
    void ResetDefaults();

    const InputConfig& InputConfigAt(int player) const;
    void SetInputConfig(int player, const InputConfig& input);
    int GetInputConfigCount() const { return static_cast<int>(inputs_.size()); }

    // Player 0's binding of an input bit, a concurrent key or a menu key as a player reads
    // it: the key's name ("Z"), and with a pad also its button, shown from 1 ("Z or button
    // 1"). Without `with_pad` the pad counts when player 0's pad is connected.
    void DescribeBinding(TextBuffer& buffer, int kind, int index) const;
    void DescribeBinding(TextBuffer& buffer, int kind, int index, bool with_pad) const;
    void ExpandPlaceholders(TextBuffer& text) const;
    void ExpandPlaceholders(TextBuffer& text, bool with_pad) const;
    static bool PadConnected();

    const std::string& GetPath() const { return path_; }
    float GetBgmVolume() const { return bgm_volume_; }
    void SetBgmVolume(float volume) { bgm_volume_ = volume; }
    float GetSoundVolume() const { return sound_volume_; }
    void SetSoundVolume(float volume) { sound_volume_ = volume; }
    bool IsFullScreen() const { return full_screen_; }
    void SetFullScreen(bool full_screen) { full_screen_ = full_screen; }
    const DebugSwitches& GetDebug() const { return debug_; }

private:
    std::string path_;
    float bgm_volume_ = 0.0f;
    float sound_volume_ = 0.0f;
    bool full_screen_ = false;
    std::vector<InputConfig> inputs_;
    DebugSwitches debug_;
    bool debug_read_ = false;
};
