/*
 * Places and stretches a scroll-bar thumb bone each frame from the scroll state of a target object
 * on the same layer. FindTarget computes the wanted position and scale. Init jumps straight to
 * them, while Update eases toward them by move_speed. ApplyOverrides then writes the current
 * values into the layer's bone overrides.
 */
#include "presentation/menu/menu_scroll.h"

#include "engine/core/rect.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_records.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

float Width(const Rect& rect) { return rect.right - rect.left; }
float Height(const Rect& rect) { return rect.bottom - rect.top; }

// The share of the content the window shows, 1 when it all fits. A thumb of no size on a
// track of some size keeps its full scale: it has nothing to stretch.
float VisibleShare(int visible, int content, float thumb, float track)
{
    // For example, 4 visible of 10 with a thumb 20 wide gives 0.4. With 12 visible, or a thumb of
    // 0 on a track of 100, it gives 1.
    return visible < content && (thumb != 0 || track == 0) ? static_cast<float>(visible) / static_cast<float>(content)
                                                           : 1.0f;
}

float OffsetShare(int offset, int content)
{
    // An offset at or past the content maps to 0, which also covers content 0 and avoids dividing
    // by zero.
    return offset < content ? static_cast<float>(offset) / static_cast<float>(content) : 0.0f;
}

}  // namespace

const MenuScrollData& MenuScroll::Scroll() const { return GetData().scroll; }

void MenuScroll::Init()
{
    FindTarget();
    position_ = target_position_;
    scale_ = target_scale_;
    ApplyOverrides();
}

void MenuScroll::Update()
{
    FindTarget();
    const float speed = Scroll().move_speed;
    // move_speed is the share of the remaining gap closed each frame: 1 snaps at once, and 0.5
    // halves the gap every frame.
    position_.x += (target_position_.x - position_.x) * speed;
    position_.y += (target_position_.y - position_.y) * speed;
    scale_.x += (target_scale_.x - scale_.x) * speed;
    scale_.y += (target_scale_.y - scale_.y) * speed;
    ApplyOverrides();
}

void MenuScroll::FindTarget()
{
    // Every early return below keeps the previous target position but resets the target scale to
    // 1.
    target_scale_ = Vec2(1, 1);
    const MenuScrollData& scroll = Scroll();
    const SpriteFrame* sprite = GetLayer()->GetSprite();
    if (sprite == nullptr)
        return;
    const Rect thumb = sprite->GetBoneBounds(GetKey());
    const Rect track = sprite->GetBoneBounds(scroll.base);
    // Bounds with neither width nor height leave nothing to place the thumb along.
    if ((Width(track) == 0 && Height(track) == 0) || (Width(thumb) == 0 && Height(thumb) == 0))
        return;
    const MenuObject* list = GetLayer()->FindObject(scroll.target);
    if (list == nullptr)
        return;
    const int axis = scroll.direction == MENU_DIRECTION_V ? 1 : 0;
    const int visible = list->GetVisibleCount(axis);
    const int content = list->GetContentSize(axis);
    const float p = OffsetShare(list->GetScrollOffset(axis), content);
    Vec2 target;
    if (axis == 0) {
        const float s = VisibleShare(visible, content, Width(thumb), Width(track));
        target_scale_.x = s;
        // Example: a track with left 0 and width 100, a thumb 20 wide, p 0.3 and s 0.4 give x = 0
        // + 30 + 4 = 34. That is the centre of the shrunk 8-wide thumb spanning 30 to 38.
        target = Vec2(track.left + Width(track) * p + s * Width(thumb) / 2, (track.top + track.bottom) / 2);
    } else {
        const float s = VisibleShare(visible, content, Height(thumb), Height(track));
        target_scale_.y = s;
        target = Vec2((track.left + track.right) / 2, track.top + Height(track) * p + s * Height(thumb) / 2);
    }
    const Matrix* local = sprite->GetBoneLocalMatrix(scroll.base);
    // The target is computed in the base bone's bounds space. The base bone's local matrix, when
    // present, transforms it before it becomes the target position.
    target_position_ = local ? local->TransformPoint(target) : target;
}

void MenuScroll::ApplyOverrides()
{
    GetLayer()->SetBonePosition(GetKey(), position_.x, position_.y);
    GetLayer()->SetBoneScale(GetKey(), scale_.x, scale_.y);
}
