/*
 * Turns one key element of a particle track into a channel, a frame, an interpolation kind and an
 * eight-byte value. ReadEffectTimeKey finds the channel from the tag, then ReadValue picks that
 * channel's attributes and defaults. The value codec writes colours, indices and flags as bytes
 * and floats by memcpy, and the getters read them back from the same offsets.
 */
#include "presentation/effect/effect_time_key.h"

#include <cstring>

#include "engine/core/angle.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

// The order must match EFFECT_TIME_KEY_TYPE, because the tag's index here is the channel, and for
// angle and pair channels the name is also the attribute read.
constexpr const char* kChannelNames[EFFECT_TIME_KEY_COUNT] = {
    "Color", "Index", "UpdateEnable", "Vol", "Rot", "RotSpeed", "Scale", "Velocity",
    "Speed", "Pos", "Dist", "Angle", "AngleSpeed", "AxisScale", "AxisAngle",
};

float Degrees(const XmlElement& element, const char* name)
{
    // Files give angles in degrees, and the key keeps radians.
    return ParseFloat(element.AttributeOr(name, "")) * kDegreesToRadians;
}

EFFECT_TIME_KEY_PARAM Pair(const XmlElement& element, const char* name, const char* fallback)
{
    const Vec2 value = ParseVec2(element.AttributeOr(name, fallback));
    return EFFECT_TIME_KEY_PARAM::FromFloats(value.x, value.y);
}

EFFECT_TIME_KEY_PARAM ReadValue(EFFECT_TIME_KEY_TYPE channel, const XmlElement& element)
{
    switch (channel) {
    case EFFECT_TIME_KEY_COLOR:
        return EFFECT_TIME_KEY_PARAM::FromColor(ParseColor(element.AttributeOr("Color", "255,255,255,255")));
    case EFFECT_TIME_KEY_INDEX:
        // Both integers are narrowed to signed bytes to fit bytes 0 and 1.
        return EFFECT_TIME_KEY_PARAM::FromIndex(static_cast<std::int8_t>(ParseInt(element.AttributeOr("ID", ""))),
                                                static_cast<std::int8_t>(ParseInt(element.AttributeOr("Index", ""))));
    case EFFECT_TIME_KEY_UPDATE_ENABLE:
        return EFFECT_TIME_KEY_PARAM::FromFlag(ParseBool(element.AttributeOr("Flag", "true")));
    case EFFECT_TIME_KEY_VOL:
        return EFFECT_TIME_KEY_PARAM::FromFloats(ParseFloat(element.AttributeOr("Vol", "1.0")));
    case EFFECT_TIME_KEY_ROT:
    case EFFECT_TIME_KEY_ROT_SPEED:
    case EFFECT_TIME_KEY_ANGLE:
    case EFFECT_TIME_KEY_ANGLE_SPEED:
    case EFFECT_TIME_KEY_AXIS_ANGLE:
        // The tag doubles as the attribute name: for example, a Rot key with Rot="90" holds 90
        // times kDegreesToRadians in X.
        return EFFECT_TIME_KEY_PARAM::FromFloats(Degrees(element, kChannelNames[channel]));
    case EFFECT_TIME_KEY_SCALE:
    case EFFECT_TIME_KEY_AXIS_SCALE:
        // Scales default to 1,1 when the attribute is absent.
        return Pair(element, kChannelNames[channel], "1,1");
    default:
        // Velocity, Speed, Pos and Dist read a pair with no default text.
        return Pair(element, kChannelNames[channel], "");
    }
}

}  // namespace

EFFECT_TIME_KEY_PARAM EFFECT_TIME_KEY_PARAM::FromColor(const Color& color)
{
    EFFECT_TIME_KEY_PARAM param;
    param.bytes_ = {color.r, color.g, color.b, color.a};
    return param;
}

EFFECT_TIME_KEY_PARAM EFFECT_TIME_KEY_PARAM::FromIndex(std::int8_t id, std::int8_t index)
{
    EFFECT_TIME_KEY_PARAM param;
    param.bytes_[0] = static_cast<std::uint8_t>(id);
    param.bytes_[1] = static_cast<std::uint8_t>(index);
    return param;
}

EFFECT_TIME_KEY_PARAM EFFECT_TIME_KEY_PARAM::FromFlag(bool flag)
{
    EFFECT_TIME_KEY_PARAM param;
    param.bytes_[0] = flag ? 1 : 0;
    return param;
}

EFFECT_TIME_KEY_PARAM EFFECT_TIME_KEY_PARAM::FromFloats(float x, float y)
{
    EFFECT_TIME_KEY_PARAM param;
    // memcpy keeps the float's bit pattern without breaking aliasing rules; x fills bytes 0-3 and
    // y fills bytes 4-7.
    std::memcpy(param.bytes_.data(), &x, sizeof x);
    std::memcpy(param.bytes_.data() + 4, &y, sizeof y);
    return param;
}

Color EFFECT_TIME_KEY_PARAM::GetColor() const
{
    return Color(bytes_[0], bytes_[1], bytes_[2], bytes_[3]);
}

float EFFECT_TIME_KEY_PARAM::X() const
{
    float x;
    std::memcpy(&x, bytes_.data(), sizeof x);
    return x;
}

float EFFECT_TIME_KEY_PARAM::Y() const
{
    float y;
    std::memcpy(&y, bytes_.data() + 4, sizeof y);
    return y;
}

std::optional<EffectChannelKey> ReadEffectTimeKey(const XmlElement& element)
{
    // The -1 fallback marks a tag that names no channel.
    const int channel = FindNameIndex(element.Name().c_str(), kChannelNames, EFFECT_TIME_KEY_COUNT, -1);
    if (channel < 0)
        return std::nullopt;
    EffectChannelKey read{static_cast<EFFECT_TIME_KEY_TYPE>(channel), {}};
    read.key.frame = static_cast<std::uint32_t>(ParseInt(element.AttributeOr("Frame", "")));
    read.key.intp = ParseIntp(element.AttributeOr("Intp", ""));
    read.key.value = ReadValue(read.channel, element);
    return read;
}
