#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/sprite_frame/sprite_frame_records.h"

// One bone of a sprite-frame file. Bones are numbered in pre-order (a bone, its whole
// subtree, then its next sibling), so a parent's index is always below its children's.
struct SpriteFrameBoneDef {
    SPRITE_FRAME_BONE_TYPE type = SPRITE_FRAME_BONE_DUMMY;
    SPRITE_FRAME_DIR_TYPE dir_type = SPRITE_FRAME_DIR_REL;
    ShortKey name;
    ShortKey piece;  // the piece of Rect and Ring bones, the font of Font bones
    int index = 0;
    int parent = -1;
    int next_sibling = -1;
    int first_child = -1;
    Vec2 pos;
    float rot = 0;  // radians in [0, 2π]
    Vec2 scale{1, 1};
    Vec2 center;
    Color color{255, 255, 255, 255};
    std::vector<SpriteFrameEffectParam> effects;
    std::vector<SpriteFrameSoundParam> sounds;
};
