#pragma once

#include "presentation/menu/menu_object.h"

struct MenuSliderData;

// A number stepped between limits: Left and Right (Down and Up for a vertical one) add
// -Step or +Step, then the result is raised to the minimum and lowered to the maximum; the
// owner hears of it only when the value changed. A value set from outside is kept as given.
// The slider draws nothing: the owner shows its value.
class MenuSlider : public MenuObject {
public:
    void Init() override;
    void HandleInput() override;
    float GetValue() const override { return value_; }
    void SetValue(float value) override { value_ = value; }
    void SetRange(float minimum, float maximum) override;

private:
    const MenuSliderData& Slider() const;

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 0;
};
