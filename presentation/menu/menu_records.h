#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/hud/indicate_entries.h"
#include "presentation/menu/menu_action.h"

// The parts of a menu file as read (see MenuData); nothing changes them afterwards.

// A page's bone entries by bone; of two for one bone the first stays.
using IndicateMarkerMap = std::map<ShortKey, IndicateMarkerData>;
using IndicateSpinMap = std::map<ShortKey, IndicateSpinData>;
using IndicateLineGraphMap = std::map<ShortKey, IndicateLineGraphData>;

enum MENU_OBJECT_KIND {
    MENU_OBJECT_PLAIN = 0,
    MENU_OBJECT_SELECTOR = 1,
    MENU_OBJECT_SLIDER = 2,
    MENU_OBJECT_LIST = 3,
    MENU_OBJECT_SCROLL = 4,
};

// SelectDir: "H" 0, "V" 1 (either case), anything else 0.
enum MENU_DIRECTION {
    MENU_DIRECTION_H = 0,
    MENU_DIRECTION_V = 1,
};

struct MenuCursorData {
    ShortKey bone;
    float move_speed = 1.0f;
    ShortKey move_sound;
    float move_sound_volume = 0;
};

struct MenuSelectorEntry {
    ShortKey bone;
    float value = 0;
};

struct MenuSelectorData {
    int direction = MENU_DIRECTION_H;
    ShortKey cursor;
    float move_speed = 1.0f;
    std::vector<MenuSelectorEntry> entries;
    ShortKey move_sound;
    float move_sound_volume = 0;
};

struct MenuSliderData {
    int direction = MENU_DIRECTION_H;
    float min = 0;
    float max = 0;
    float step = 0;
    ShortKey move_sound;
    float move_sound_volume = 0;
};

struct MenuListData {
    // A list draws num_h x num_v item sprites, so a file cannot ask for more than this.
    static constexpr int kMaxCells = 64;
    // Keeps item numbers (column + LineNum x row) far from overflowing.
    static constexpr int kMaxLineNum = 65536;

    int num_h = 1;
    int num_v = 1;
    int line_num = 1;
    ShortKey sprite;
    ShortKey cursor;
    float move_speed = 1.0f;
    ShortKey move_sound;
    float move_sound_volume = 0;
};

struct MenuScrollData {
    int direction = MENU_DIRECTION_H;
    ShortKey target;
    ShortKey base;
    float move_speed = 1.0f;
};

struct MenuObjectData {
    ShortKey bone;
    ShortKey left;
    ShortKey up;
    ShortKey right;
    ShortKey down;
    int kind = MENU_OBJECT_PLAIN;
    std::string help_text;
    MenuSelectorData selector;
    MenuSliderData slider;
    MenuListData list;
    MenuScrollData scroll;
    std::vector<MenuKeyEvent> key_events;

    // Left, Up, Right, Down by direction 0 to 3.
    const ShortKey& Neighbour(int direction) const
    {
        const ShortKey* neighbours[] = {&left, &up, &right, &down};
        return *neighbours[direction & 3];
    }
};

struct MenuLayerData {
    ShortKey name;
    ShortKey sprite;
    ShortKey open_anime;
    ShortKey wait_anime;
    ShortKey close_anime;
    ShortKey root;
    ShortKey help_bone;
    Vec2 position;
    Color back_color{255, 255, 255, 255};
    bool skip_open = false;
    bool anime_wait_end = false;
    bool inactive = false;
    int close_blend = 0;
    std::string help_text;
    MenuCursorData cursor;  // no cursor when its bone is empty
    std::vector<MenuObjectData> objects;
    MenuActionList init_actions;
    MenuActionList close_actions;
    std::vector<MenuKeyEvent> key_events;
    std::vector<MenuTimeEvent> time_events;
    IndicateMarkerMap markers;
    IndicateSpinMap spins;
    IndicateLineGraphMap line_graphs;
};
