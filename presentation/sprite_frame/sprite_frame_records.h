#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/effect/time_key_intp.h"

// The plain records of a sprite-frame file: what a bone draws, how it follows its parent,
// the eight animated channels, the three event kinds and the collision entries.

enum SPRITE_FRAME_BONE_TYPE : int {
    SPRITE_FRAME_BONE_DUMMY = 0,  // draws nothing (a debug arrow when asked)
    SPRITE_FRAME_BONE_RECT = 1,   // a texture piece
    SPRITE_FRAME_BONE_RING = 2,
    SPRITE_FRAME_BONE_FONT = 3,   // a text
};

enum SPRITE_FRAME_DIR_TYPE : int {
    SPRITE_FRAME_DIR_REL = 0,  // follows the parent's whole transform
    SPRITE_FRAME_DIR_FIX = 1,  // follows only the parent's position
};

enum SPRITE_FRAME_KEY_TYPE : int {
    SPRITE_FRAME_KEY_POS = 0,
    SPRITE_FRAME_KEY_ROT = 1,
    SPRITE_FRAME_KEY_SCALE = 2,
    SPRITE_FRAME_KEY_CENTER = 3,
    SPRITE_FRAME_KEY_COLOR = 4,
    SPRITE_FRAME_KEY_INDEX = 5,
    SPRITE_FRAME_KEY_PIECE = 6,
    SPRITE_FRAME_KEY_TEXT = 7,
};
inline constexpr int kSpriteFrameKeyTypeCount = 8;

enum SPRITE_FRAME_EVENT_TYPE : int {
    SPRITE_FRAME_EVENT_EFFECT = 0,
    SPRITE_FRAME_EVENT_SOUND = 1,
    SPRITE_FRAME_EVENT_ERASE = 2,
};

enum SPRITE_FRAME_COLLIDE_TYPE : int {
    SPRITE_FRAME_COLLIDE_EMPTY = 0,
    SPRITE_FRAME_COLLIDE_POINT = 1,  // radius
    SPRITE_FRAME_COLLIDE_LINE = 2,   // length, width
    SPRITE_FRAME_COLLIDE_RECT = 3,   // left, top, right, bottom
};

// An effect on a bone, or what an Effect event starts. The key is the effect file's.
struct SpriteFrameEffectParam {
    ShortKey effect;
    Vec2 pos;
    float rot = 0;  // radians in [0, 2π]
    Vec2 scale{1, 1};
    bool attach = false;
    Color color{255, 255, 255, 255};
};

// A sound on a bone, or what a Sound event plays. The key is the sound file's.
struct SpriteFrameSoundParam {
    ShortKey sound;
    float volume = 1.0f;
    bool pan = false;
    bool loop = false;
};

struct SpriteFrameRingParam {
    float radius_a = 0;
    float radius_b = 0;
    float angle = 0;  // radians, not normalised
    int num = 3;      // points
    int divide = 0;   // subdivisions
};

struct SpriteFrameCollide {
    SPRITE_FRAME_COLLIDE_TYPE type = SPRITE_FRAME_COLLIDE_EMPTY;
    float values[4] = {0, 0, 0, 0};
};

// One key of one channel; only the fields of its channel mean anything.
struct SpriteFrameKey {
    static constexpr std::size_t kTextLimit = 31;  // bytes

    int frame = 0;
    TIME_KEY_INTP intp = TIME_KEY_INTP_LERP;
    Vec2 vec;             // Pos, Scale, Center
    float angle = 0;      // Rot: radians, not normalised
    bool loop = true;     // Rot: the turn from the previous key takes the shorter way
    Color color{255, 255, 255, 255};
    std::uint16_t index = 0;
    std::int8_t step = 0;
    std::uint8_t interval = 1;  // at least 1
    ShortKey piece;
    std::string text;
};

struct SpriteFrameEvent {
    SPRITE_FRAME_EVENT_TYPE type = SPRITE_FRAME_EVENT_EFFECT;
    int frame = 0;
    std::unique_ptr<SpriteFrameEffectParam> effect;  // Effect events
    std::unique_ptr<SpriteFrameSoundParam> sound;    // Sound events
    ShortKey erase;                                  // Erase events: the effect or sound key
};

struct SpriteFrameNotify {
    int frame = 0;
    ShortKey key;
    std::string value;
};
