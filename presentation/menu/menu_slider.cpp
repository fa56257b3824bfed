/*
 * Holds a slider's value and limits, seeds them from the definition in Init (SetRange can change
 * the limits later), and steps the value on directional input.
 */
#include "presentation/menu/menu_slider.h"

#include "presentation/menu/menu_records.h"
#include "presentation/menu/menu_services.h"

const MenuSliderData& MenuSlider::Slider() const { return GetData().slider; }

void MenuSlider::Init()
{
    value_ = Slider().min;
    minimum_ = Slider().min;
    maximum_ = Slider().max;
}

void MenuSlider::SetRange(float minimum, float maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void MenuSlider::HandleInput()
{
    const MenuSliderData& slider = Slider();
    // A zero step could never change the value, so input is ignored outright.
    if (slider.step == 0)
        return;
    const bool vertical = slider.direction == MENU_DIRECTION_V;
    float step = 0;
    if (MenuMoveFires(Services(), vertical ? MENU_MOVE_DOWN : MENU_MOVE_LEFT))
        step = -slider.step;
    else if (MenuMoveFires(Services(), vertical ? MENU_MOVE_UP : MENU_MOVE_RIGHT))
        step = slider.step;
    if (step == 0)
        return;
    float value = value_ + step;
    if (value < minimum_)
        value = minimum_;
    if (value > maximum_)
        value = maximum_;
    // At a limit the clamped value equals the current one, so no notification or sound follows.
    // Example: with min 0, max 10 and step 3, a value of 9 goes to 10 and then stays.
    if (value == value_)
        return;
    value_ = value;
    NotifyValueChanged();
    PlaySound(slider.move_sound, slider.move_sound_volume);
}
