#pragma once

class BoneEffectHost;
class SoundManager;

// Where the bones of a sprite frame start their sounds and effects, and the screen width
// their sounds are panned over. Null services start nothing.
struct SpriteFrameServices {
    SoundManager* sounds = nullptr;
    BoneEffectHost* effects = nullptr;
    float screen_width = 640.0f;

    // The running game's: the engine's sound manager, the installed effect host and the
    // window's logical width (640 without a window).
    static SpriteFrameServices Running();
};
