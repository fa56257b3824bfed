#pragma once

// STAND-IN until the sound system is built: starts nothing and plays nothing.
class SoundManager {
public:
    bool Init() { return true; }
    void Update() {}
    void SetGroupVolume(int group, float volume) { if (group == 0 || group == 1) volumes_[group] = volume; }
    float GetGroupVolume(int group) const { return group == 0 || group == 1 ? volumes_[group] : 0.0f; }

private:
    float volumes_[2] = {0.5f, 0.5f};
};
