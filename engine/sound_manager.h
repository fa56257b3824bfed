#pragma once

// STAND-IN until the sound system is built: starts nothing and plays nothing.
class SoundManager {
public:
    bool Init() { return true; }
    void Update() {}
};
