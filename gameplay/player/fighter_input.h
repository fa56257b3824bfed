#pragma once

#include "engine/core/vec2.h"

class Controller;

// The frame's input byte as the fighter reads it: the held direction, and the buttons held or
// just pressed. The questions the state handlers ask of it are named here, so a rule reads as
// it is meant.
class FighterInput {
public:
    enum BUTTON { BUTTON_BLADE = 0, BUTTON_RELOAD = 1, BUTTON_DASH = 2 };

    explicit FighterInput(const Controller& controller) : controller_(controller) {}

    // The unit vector of the direction bits (diagonals 0.70710677); zero for none or for
    // opposite directions.
    Vec2 Direction() const;
    bool Held(BUTTON button) const;
    // Held in this frame and not in the one before.
    bool Pressed(BUTTON button) const;

    // Dash held with Blade or Reload pressed: the spear or the ruler is asked for.
    bool AsksSpecial() const;
    // Dash pressed with neither Blade nor Reload pressed: a dash, when a direction is held.
    bool AsksDashAlone() const;

private:
    const Controller& controller_;
};
