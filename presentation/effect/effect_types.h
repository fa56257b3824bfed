#pragma once

// What a particle shows, named in files by the tag of its particle element.
enum EFFECT_DRAW_TYPE : int {
    EFFECT_DRAW_DUMMY = 0,
    EFFECT_DRAW_SPRITE = 1,
    EFFECT_DRAW_FRAME = 2,
    EFFECT_DRAW_LINE = 3,
    EFFECT_DRAW_FONT = 4,
    EFFECT_DRAW_SOUND = 5,
    EFFECT_DRAW_EFFECT = 6,
};

// CENTER: a ribbon around the particle's path. TIP: a band between the path and a second
// path Width pixels along the particle's local +y axis.
enum EFFECT_LINE_TYPE : int {
    EFFECT_LINE_CENTER = 0,
    EFFECT_LINE_TIP = 1,
};

// How an emitted particle moves, chosen by the emitter's motion element.
enum EFFECT_MOVE_TYPE : int {
    EFFECT_MOVE_DEFAULT = 0,
    EFFECT_MOVE_VELOCITY = 1,
    EFFECT_MOVE_FOLLOW = 2,
    EFFECT_MOVE_CIRCULAR = 3,
};

// How a moving particle's rotation is formed.
enum EFFECT_DIR_TYPE : int {
    EFFECT_DIR_ROT = 0,
    EFFECT_DIR_FIX = 1,
    EFFECT_DIR_FOLLOW = 2,
    EFFECT_DIR_CENTER = 3,
};
