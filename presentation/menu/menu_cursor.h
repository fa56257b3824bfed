#pragma once

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

class MenuLayer;
class MenuObject;
struct MenuCursorData;

// The cursor of a page: which object is current, and a cursor bone that eases toward it.
// A move follows the current object's neighbour in the first direction (Left, Up, Right,
// Down) whose key fires and that the object lets go of; a disabled neighbour passes the move
// on to its own neighbour in that direction, and a chain that ends on a disabled object (or
// names no object) goes nowhere. The bone shows only on the top layer and not over objects
// that draw their own cursor.
class MenuCursor {
public:
    MenuCursor(MenuLayer* layer, const MenuCursorData* data);

    void Init(const ShortKey& root);
    void Select(const ShortKey& object, bool with_sound);
    void Move();
    void Update();

    const ShortKey& GetCurrent() const { return current_; }
    const Vec2& GetPosition() const { return position_; }

private:
    // The enabled object reached from the current one in that direction, or null.
    MenuObject* FindTarget(const MenuObject& from, int move) const;

    MenuLayer* layer_;
    const MenuCursorData* data_;
    Vec2 position_;
    ShortKey current_;
};
