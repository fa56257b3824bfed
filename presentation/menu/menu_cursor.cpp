/*
 * Keeps the key of a layer's current object, moves it along the objects' neighbour keys when a
 * menu move fires, and eases the cursor bone toward that object's local position on every Update.
 * After Init, the key changes only through Select, which refreshes the layer's help text and
 * reports the move to the controller, so Move and outside callers get the same side effects.
 */
#include "presentation/menu/menu_cursor.h"

#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/menu/menu_records.h"
#include "presentation/sprite_frame/sprite_frame.h"

MenuCursor::MenuCursor(MenuLayer* layer, const MenuCursorData* data) : layer_(layer), data_(data) {}

void MenuCursor::Init(const ShortKey& root)
{
    current_ = root;
    // The start position is set straight to the root object's position, so the bone does not glide
    // in from elsewhere when the page opens.
    layer_->FindLocalPosition(root, position_);
    if (MenuObject* object = layer_->FindObject(root))
        layer_->GetController().NotifyCursorMoved(object, nullptr);
}

void MenuCursor::Select(const ShortKey& key, bool with_sound)
{
    MenuObject* object = layer_->FindObject(key);
    // An unknown key, or the key that is already current, does nothing: no sound, no help refresh
    // and no notify.
    if (object == nullptr || key == current_)
        return;
    MenuObject* before = layer_->FindObject(current_);
    current_ = key;
    if (with_sound) {
        const SpriteFrame* sprite = layer_->GetSprite();
        // The new key is also looked up as a bone name, and the sound plays only when both the
        // cursor bone and that bone have a color alpha above zero in the layer's sprite.
        if (sprite && sprite->GetBoneColor(data_->bone).a > 0 && sprite->GetBoneColor(key).a > 0)
            layer_->GetController().PlaySound(data_->move_sound, data_->move_sound_volume);
    }
    layer_->RefreshHelpText();
    layer_->GetController().NotifyCursorMoved(object, before);
}

void MenuCursor::Move()
{
    MenuObject* current = layer_->FindObject(current_);
    if (current == nullptr)
        return;
    const MenuServices& services = layer_->GetController().GetServices();
    // The directions are tried in enum order from LEFT to DOWN.
    for (int move = MENU_MOVE_LEFT; move <= MENU_MOVE_DOWN; ++move) {
        if (!current->CanLeave(move) || current->GetData().Neighbour(move).IsZero())
            continue;
        if (!MenuMoveFires(services, move))
            continue;
        if (MenuObject* target = FindTarget(*current, move)) {
            Select(target->GetKey(), true);
            // OnEnter runs after Select, so the target is already current when it handles the
            // entry.
            target->OnEnter(move);
        }
        // Returning after the first direction that fires, even with no target, gives at most one
        // move per call and keeps a dead end from falling through to another direction.
        return;
    }
}

MenuObject* MenuCursor::FindTarget(const MenuObject& from, int move) const
{
    MenuObject* target = layer_->FindObject(from.GetData().Neighbour(move));
    // A chain of disabled objects may come back on itself, so the walk gives up at some point.
    for (int steps = 0; target && !target->IsEnabled() && steps < 1024; ++steps) {
        const ShortKey& next = target->GetData().Neighbour(move);
        if (next.IsZero())
            return nullptr;
        target = layer_->FindObject(next);
    }
    return target && target->IsEnabled() ? target : nullptr;
}

void MenuCursor::Update()
{
    Vec2 target;
    if (layer_->FindLocalPosition(current_, target)) {
        // This eases by a fixed fraction per frame: with move_speed 0.5 a gap of 10 shrinks to 5,
        // then 2.5, while 1.0 reaches the target in one frame.
        position_.x += (target.x - position_.x) * data_->move_speed;
        position_.y += (target.y - position_.y) * data_->move_speed;
    }
    SpriteFrame* sprite = layer_->GetSprite();
    if (sprite == nullptr)
        return;
    sprite->SetBonePosition(data_->bone, position_.x, position_.y);
    const MenuObject* current = layer_->FindObject(current_);
    // A current key that names no object still shows the bone, as long as the layer is on top.
    sprite->SetBoneVisible(data_->bone, layer_->IsTop() && (current == nullptr || current->ShowsCursor()));
}
