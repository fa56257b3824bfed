/*
 * Packs one key's value into four bytes and reads it back: floats by byte copy, colors by
 * component, and flags in byte 0. It also maps a key element's tag to its track index by table
 * position.
 */
#include "gameplay/attack/attack_time_key.h"

#include <cstring>

#include "engine/core/text_parse.h"

namespace {

// The order must match ATTACK_TIME_KEY_TYPE; for example, "Speed" at index 6 is
// ATTACK_TIME_KEY_SPEED.
constexpr const char* kTrackNames[ATTACK_TIME_KEY_COUNT] = {
    "Effect", "Attack", "Color", "Hit", "Radius", "Length", "Speed", "RotSpeed", "Accel",
};

}  // namespace

ATTACK_TIME_KEY_PARAM ATTACK_TIME_KEY_PARAM::FromFloat(float value, const ShortKey& name)
{
    ATTACK_TIME_KEY_PARAM param;
    // memcpy copies the float's bit pattern into the bytes without reading them through a cast
    // pointer.
    std::memcpy(param.bytes_.data(), &value, sizeof value);
    param.name_ = name;
    return param;
}

ATTACK_TIME_KEY_PARAM ATTACK_TIME_KEY_PARAM::FromColor(const Color& color)
{
    ATTACK_TIME_KEY_PARAM param;
    param.bytes_ = {color.r, color.g, color.b, color.a};
    return param;
}

ATTACK_TIME_KEY_PARAM ATTACK_TIME_KEY_PARAM::FromFlag(bool flag)
{
    ATTACK_TIME_KEY_PARAM param;
    param.bytes_[0] = flag ? 1 : 0;
    return param;
}

float ATTACK_TIME_KEY_PARAM::Float() const
{
    float value;
    std::memcpy(&value, bytes_.data(), sizeof value);
    return value;
}

Color ATTACK_TIME_KEY_PARAM::GetColor() const
{
    return Color(bytes_[0], bytes_[1], bytes_[2], bytes_[3]);
}

float LerpFloat(const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t)
{
    // t is not clamped. For example, t = 0.25 from 10 to 20 gives 12.5.
    return from.Float() + (to.Float() - from.Float()) * t;
}

int AttackTimeKeyTrackOf(const char* tag)
{
    return FindNameIndex(tag, kTrackNames, ATTACK_TIME_KEY_COUNT, -1);
}
