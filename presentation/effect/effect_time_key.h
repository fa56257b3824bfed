#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "presentation/effect/time_key.h"

class XmlElement;

// The channels of an effect particle's tracks, named in files by the key element's tag
// (case ignored). Channels from Rot on go to the particle's motion.
enum EFFECT_TIME_KEY_TYPE : int {
    EFFECT_TIME_KEY_COLOR = 0,
    EFFECT_TIME_KEY_INDEX = 1,
    EFFECT_TIME_KEY_UPDATE_ENABLE = 2,
    EFFECT_TIME_KEY_VOL = 3,
    EFFECT_TIME_KEY_ROT = 4,
    EFFECT_TIME_KEY_ROT_SPEED = 5,
    EFFECT_TIME_KEY_SCALE = 6,
    EFFECT_TIME_KEY_VELOCITY = 7,
    EFFECT_TIME_KEY_SPEED = 8,
    EFFECT_TIME_KEY_POS = 9,
    EFFECT_TIME_KEY_DIST = 10,
    EFFECT_TIME_KEY_ANGLE = 11,
    EFFECT_TIME_KEY_ANGLE_SPEED = 12,
    EFFECT_TIME_KEY_AXIS_SCALE = 13,
    EFFECT_TIME_KEY_AXIS_ANGLE = 14,
    EFFECT_TIME_KEY_COUNT = 15,
};

// The eight bytes of one key's value. Color keeps red, green, blue, alpha in bytes 0-3;
// Index the ID and the piece index as signed bytes 0 and 1; UpdateEnable a flag in byte 0;
// every other channel one float (x) or two (x, y).
class EFFECT_TIME_KEY_PARAM {
public:
    static EFFECT_TIME_KEY_PARAM FromColor(const Color& color);
    static EFFECT_TIME_KEY_PARAM FromIndex(std::int8_t id, std::int8_t index);
    static EFFECT_TIME_KEY_PARAM FromFlag(bool flag);
    static EFFECT_TIME_KEY_PARAM FromFloats(float x, float y = 0.0f);

    Color GetColor() const;
    std::int8_t Id() const { return static_cast<std::int8_t>(bytes_[0]); }
    std::int8_t Index() const { return static_cast<std::int8_t>(bytes_[1]); }
    bool Flag() const { return bytes_[0] == 1; }
    float X() const;
    float Y() const;

private:
    std::array<std::uint8_t, 8> bytes_{};
};
static_assert(sizeof(EFFECT_TIME_KEY_PARAM) == 8);

using EffectTimeKey = TimeKeyRecord<EFFECT_TIME_KEY_PARAM>;
using EffectTimeKeyCursor = TimeKey<EFFECT_TIME_KEY_PARAM, EFFECT_TIME_KEY_TYPE, EFFECT_TIME_KEY_COUNT>;

struct EffectChannelKey {
    EFFECT_TIME_KEY_TYPE channel;
    EffectTimeKey key;
};

// One child of a particle's "TimeKey" element: its channel by tag, "Frame" (an integer
// taken as unsigned), "Intp" and the value by channel, angles converted from degrees.
// Nothing when the tag names no channel.
std::optional<EffectChannelKey> ReadEffectTimeKey(const XmlElement& element);
