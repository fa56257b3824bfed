/*
 * Base behaviour shared by every menu cursor target. Bind attaches the object to its layer and its
 * read-only definition. After that, Tick and HandleKeyEvents drive it each frame by calling the
 * virtual Update and HandleInput that the kinds override. The object reaches the controller,
 * services, sprite and sounds only through its layer, so Bind must run before any other member
 * that reads layer_ or data_.
 */
#include "presentation/menu/menu_object.h"

#include <cstdarg>

#include "engine/core/text_buffer.h"
#include "engine/core/text_format.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_records.h"
#include "presentation/sprite_frame/sprite_frame.h"

void MenuObject::Bind(MenuLayer* layer, const MenuObjectData* data)
{
    layer_ = layer;
    data_ = data;
    frame_ = 0;
    // Init runs after layer_ and data_ are set, so overrides may read the definition and the
    // layer's sprite.
    Init();
}

void MenuObject::Tick()
{
    Update();
    // The counter counts finished updates, so the first Update after Bind sees frame 0.
    ++frame_;
}

void MenuObject::HandleKeyEvents()
{
    // A disabled object neither fires its key events nor gets HandleInput.
    if (!enabled_)
        return;
    MenuController& controller = Controller();
    for (std::size_t i = 0; i < data_->key_events.size(); ++i) {
        const MenuKeyEvent& event = data_->key_events[i];
        if (!controller.KeyEventFires(event))
            continue;
        for (std::size_t k = 0; k < event.actions.size(); ++k)
            controller.RunCommand(event.actions[k], layer_, this);
    }
    // HandleInput runs after the key events' commands, so it sees whatever state those commands
    // changed.
    HandleInput();
}

void MenuObject::SetItemText(int index, const ShortKey& bone, const char* format, ...)
{
    TextBuffer text;
    va_list arguments;
    va_start(arguments, format);
    // The formatted text is cut to the buffer's size rather than running past it.
    FormatTextCutV(text, sizeof text, format, arguments);
    va_end(arguments);
    SetItemTextAsIs(index, bone, text);
}

bool MenuObject::IsCurrent() const { return layer_->CurrentObject() == this; }

const ShortKey& MenuObject::GetKey() const { return data_->bone; }

Matrix MenuObject::GetBoneWorldMatrix() const
{
    const SpriteFrame* sprite = layer_->GetSprite();
    const Matrix* world = sprite ? sprite->GetBoneWorldMatrix(data_->bone) : nullptr;
    // Falls back to the page root when the layer has no sprite or the sprite has no bone by this
    // object's key.
    return world ? *world : layer_->GetSpriteRoot();
}

MenuController& MenuObject::Controller() const { return layer_->GetController(); }

const MenuServices& MenuObject::Services() const { return Controller().GetServices(); }

bool MenuObject::FindLocalPosition(const ShortKey& bone, Vec2& position) const
{
    return layer_->FindLocalPosition(bone, position);
}

void MenuObject::PlaySound(const ShortKey& sound, float volume) const { Controller().PlaySound(sound, volume); }

void MenuObject::NotifyValueChanged() { Controller().NotifyValueChanged(this); }
