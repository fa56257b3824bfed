#pragma once

#include "presentation/menu/menu_object.h"

struct MenuScrollData;

// A scroll bar: its own bone is the thumb, moved and stretched along the Base bone (the
// track) to show which share of the Target list is visible. The thumb's scale is the
// visible share of the content, and its position follows the list's scroll offset; both
// ease toward their targets and are set as the layer's bone overrides.
class MenuScroll : public MenuObject {
public:
    void Init() override;
    void Update() override;

    const Vec2& GetPosition() const { return position_; }
    const Vec2& GetScale() const { return scale_; }
    const Vec2& GetTargetPosition() const { return target_position_; }
    const Vec2& GetTargetScale() const { return target_scale_; }

private:
    const MenuScrollData& Scroll() const;
    void FindTarget();
    void ApplyOverrides();

    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 target_position_;
    Vec2 target_scale_{1, 1};
};
