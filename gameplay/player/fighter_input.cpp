/*
 * Reads the fighter's buttons through the controller's Test, with mode 0 for held and mode 1 for
 * just pressed. It also combines them into the two chords the state handlers check.
 */
#include "gameplay/player/fighter_input.h"

#include "gameplay/replay/controller.h"

namespace {

constexpr int kHeld = 0;
constexpr int kPressed = 1;

}  // namespace

Vec2 FighterInput::Direction() const
{
    return controller_.GetDirection();
}

bool FighterInput::Held(BUTTON button) const
{
    return controller_.Test(button, kHeld);
}

bool FighterInput::Pressed(BUTTON button) const
{
    return controller_.Test(button, kPressed);
}

bool FighterInput::AsksSpecial() const
{
    return Held(BUTTON_DASH) && (Pressed(BUTTON_BLADE) || Pressed(BUTTON_RELOAD));
}

bool FighterInput::AsksDashAlone() const
{
    return Pressed(BUTTON_DASH) && !Pressed(BUTTON_BLADE) && !Pressed(BUTTON_RELOAD);
}
