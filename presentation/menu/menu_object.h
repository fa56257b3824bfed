#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

class MenuController;
class MenuLayer;
struct MenuObjectData;
struct MenuServices;

// A place for the cursor on a menu page: a bone of the page's sprite with neighbours, a
// help text and key events. The kinds (list, selector, slider, scroll bar) override what
// they use; the base answers 0, empty or true and does nothing. Only the current object of
// the top layer gets keys, and only while enabled; a disabled object is passed over by
// cursor moves but may still be current.
class MenuObject {
public:
    MenuObject() = default;
    virtual ~MenuObject() = default;

    MenuObject(const MenuObject&) = delete;
    MenuObject& operator=(const MenuObject&) = delete;

    // Stores the definition, resets the frame counter and calls Init.
    void Bind(MenuLayer* layer, const MenuObjectData* data);
    // Update, then frame counter + 1.
    void Tick();
    // The object's key events that fire run their commands, then HandleInput.
    void HandleKeyEvents();

    virtual void Init() {}
    virtual void Update() {}
    virtual void HandleInput() {}
    virtual void Draw(const Matrix&) {}
    // The layer's cursor arrived moving in this direction (MENU_MOVE).
    virtual void OnEnter(int) {}
    virtual bool CanLeave(int) const { return true; }
    virtual bool ShowsCursor() const { return true; }
    virtual float GetValue() const { return 0; }
    virtual void SetValue(float) {}
    virtual void SetRange(float, float) {}
    virtual ShortKey GetSelectedKey() const { return ShortKey(); }
    virtual void SelectKey(const ShortKey&) {}
    virtual int GetIndex() const { return 0; }
    virtual void SetIndex(int) {}
    // Axis 0 horizontal, 1 vertical.
    virtual int GetContentSize(int) const { return 0; }
    virtual int GetItemCount() const { return 0; }
    virtual void SetItemCount(int) {}
    virtual int GetScrollOffset(int) const { return 0; }
    virtual int GetVisibleCount(int) const { return 0; }
    // printf-style, at most 255 bytes; the format comes from code, never from a file.
    void SetItemText(int index, const ShortKey& bone, const char* format, ...) __attribute__((format(printf, 4, 5)));
    virtual void SetItemTextAsIs(int, const ShortKey&, const std::string&) {}
    virtual void SetItemColor(int, const ShortKey&, const Color&) {}

    bool IsCurrent() const;
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    MenuLayer* GetLayer() const { return layer_; }
    const MenuObjectData& GetData() const { return *data_; }
    const ShortKey& GetKey() const;
    int GetFrame() const { return frame_; }
    // The world transform of the object's bone, or the page's root without that bone.
    Matrix GetBoneWorldMatrix() const;

protected:
    MenuController& Controller() const;
    const MenuServices& Services() const;
    // The translation of the bone's local transform in the page sprite; false without it.
    bool FindLocalPosition(const ShortKey& bone, Vec2& position) const;
    void PlaySound(const ShortKey& sound, float volume) const;
    void NotifyValueChanged();

private:
    MenuLayer* layer_ = nullptr;
    const MenuObjectData* data_ = nullptr;
    bool enabled_ = true;
    int frame_ = 0;
};
