#pragma once

#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

class XmlElement;

// The World element of a world file: the play field, where the fighter starts, which fighter
// file it is, the keys of the four in-stage menus and of the result's tick sound, and two
// switches. Every value is at its default without a World element.
struct WorldHeader {
    // Each edge truncated toward zero to a whole number.
    Rect field;
    // From the middle of the field's top edge.
    Vec2 start_offset;
    ShortKey player;
    ShortKey pause_menu;
    ShortKey continue_menu;
    ShortKey result_menu;
    ShortKey replay_menu;
    // The Pause key ends the play at once instead of opening the pause menu.
    bool pause_exits = false;
    bool continue_enabled = false;
    ShortKey result_tick_sound;

    // The numbers, the player key and the switches; the menu and sound keys come from the
    // files they name.
    void Read(const XmlElement& element);
};
