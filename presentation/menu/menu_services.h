#pragma once

#include "engine/input/menu_queries.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class BgmPlayer;
class EffectManager;
class SoundManager;

// What a menu reaches outside itself: the sound manager (menu sounds play in group 1), the
// effect runtime, the music player, the players' key bindings and devices (and through them
// the placeholders of help texts), and what its sprite frames start sounds and effects with.
// A missing service makes the commands that need it do nothing.
struct MenuServices {
    SoundManager* sounds = nullptr;
    EffectManager* effects = nullptr;
    BgmPlayer* music = nullptr;
    InputDevices input;
    SpriteFrameServices sprites;
};

// Directions of menu moves: 0 Left, 1 Up, 2 Right, 3 Down.
enum MENU_MOVE {
    MENU_MOVE_LEFT = 0,
    MENU_MOVE_UP = 1,
    MENU_MOVE_RIGHT = 2,
    MENU_MOVE_DOWN = 3,
};

// The direction key of any player in the repeat mode: on the press, then on the 20th, 25th,
// 30th ... frame of holding.
bool MenuMoveFires(const MenuServices& services, int move);
