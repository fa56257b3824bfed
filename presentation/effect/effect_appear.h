#pragma once

#include <cstdint>
#include <variant>

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/effect/effect_types.h"

class XmlElement;

namespace Tov {
class Rand;
}

// A value and its spread, written "v,s": each particle draws its own from [v - s, v + s]
// (no number is drawn when the spread is 0).
struct EffectRange {
    float value = 0;
    float spread = 0;

    float Draw(Tov::Rand& rand) const;
};

// Per component: x from pos.x ± range.x, y from pos.y ± range.y.
struct EffectSpreadVec {
    Vec2 value;
    Vec2 range;

    float DrawX(Tov::Rand& rand) const;
    float DrawY(Tov::Rand& rand) const;
};

// The motion parameters of each move type. Angles are radians.
struct EffectDefaultMove {};

struct EffectVelocityMove {
    EffectSpreadVec pos;
    EffectRange dir;  // turns the start direction, the local +y axis
    EffectRange dist;
    EffectRange speed;
    Vec2 move_random;
    EffectRange rot;
    EffectRange rot_speed;
    float rot_random = 0;
};

struct EffectFollowMove {
    EffectSpreadVec pos;
    Vec2 move_random;
    EffectRange rot;
    EffectRange rot_speed;
};

struct EffectCircularMove {
    EffectRange dist;
    EffectRange rot;
    EffectRange rot_speed;
    EffectRange angle;
    EffectRange angle_speed;
    EffectSpreadVec axis_scale{Vec2(1, 1), Vec2()};
    EffectRange axis_angle;
};

// One emitter of an effect file: Num particles of one definition in frames first, first +
// Interval, ... up to last of its effect's counter.
struct EffectAppear {
    using Move = std::variant<EffectDefaultMove, EffectVelocityMove, EffectFollowMove, EffectCircularMove>;

    std::uint32_t first_frame = 0;
    std::uint32_t last_frame = 0;
    int interval = 1;
    int num = 1;
    ShortKey name;
    ShortKey particle;
    EFFECT_DIR_TYPE dir_type = EFFECT_DIR_ROT;
    Move move;

    EFFECT_MOVE_TYPE MoveType() const { return static_cast<EFFECT_MOVE_TYPE>(move.index()); }
    bool EmitsAt(std::uint32_t frame) const;
};

// One child of "Appear", whatever its tag. Frames are "first,last" ("30" alone is frame 30;
// the last is the larger); Interval below 1 is 1; Num 0 is 1 and a negative Num emits
// nothing. The motion is the first "Velocity" child, else "Follow", else "Circular", else
// none.
EffectAppear ReadEffectAppear(const XmlElement& element);
