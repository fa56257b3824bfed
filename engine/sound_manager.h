#pragma once

// STAND-IN until the sound system is built: starts nothing and plays nothing.
class SoundManager {
public:
    bool Init() { return true; }
    void Update() {}
    void SetGroupVolume(int group, float volume) { volumes_[group & 1] = volume; }
    float GetGroupVolume(int group) const { return volumes_[group & 1]; }

private:
    float volumes_[2] = {0.5f, 0.5f};
};
