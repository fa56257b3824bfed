#pragma once

// STAND-IN until the input devices are built: polls nothing.
class InputManager {
public:
    bool Init() { return true; }
    void Update() {}
    void AddWheelSteps(int) {}
};
