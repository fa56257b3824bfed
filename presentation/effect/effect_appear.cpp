/*
 * Reads one emitter from XML into EffectAppear. It parses "value,spread" pairs, turns degrees into
 * radians, and bounds the counts and frames. The child element that is present picks the motion,
 * which is stored as a variant. Each particle then calls EffectRange and EffectSpreadVec to draw
 * its own values from a Tov::Rand, and EmitsAt decides on which frames the emitter fires.
 */
#include "presentation/effect/effect_appear.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/angle.h"
#include "engine/core/rand.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

// More particles than this in one emission would stall the game for any file; a count
// beyond it is a damaged file and emits this many.
constexpr int kMaxParticlesPerEmission = 65536;

// FindNameIndex's result is cast straight to EFFECT_DIR_TYPE, so this order has to stay that of
// the enum's values.
constexpr const char* kDirTypeNames[] = {"ROT", "FIX", "FOLLOW", "CENTER"};

Vec2 PairOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseVec2(element.AttributeOr(name, fallback));
}

EffectRange RangeOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    const Vec2 pair = PairOf(element, name, fallback);
    return {pair.x, pair.y};
}

EffectRange AngleRangeOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    const EffectRange degrees = RangeOf(element, name, fallback);
    // Both halves are converted, e.g. "90,10" gives about 1.571 rad with a spread of about 0.175
    // rad.
    return {degrees.value * kDegreesToRadians, degrees.spread * kDegreesToRadians};
}

// Frames are written as floats and truncated toward zero; through a signed integer first, so
// a negative frame becomes a huge unsigned one that is never reached.
std::uint32_t FrameOf(float value)
{
    // Clamping keeps the float-to-int cast defined. For example, 3e9 becomes 2147483520, and -5.7
    // becomes -5 and then 4294967291.
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    // A NaN would fail every comparison inside clamp, so it is handled first.
    if (std::isnan(value))
        return 0;
    const auto whole = static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
    return static_cast<std::uint32_t>(whole);
}

EffectVelocityMove ReadVelocityMove(const XmlElement& element)
{
    EffectVelocityMove move;
    move.pos = {PairOf(element, "Pos"), PairOf(element, "PosRange")};
    move.dir = AngleRangeOf(element, "Dir");
    move.dist = RangeOf(element, "Dist");
    move.speed = RangeOf(element, "Speed");
    move.move_random = PairOf(element, "MoveRandom");
    move.rot = AngleRangeOf(element, "Rot");
    move.rot_speed = AngleRangeOf(element, "RotSpeed");
    move.rot_random = ParseFloat(element.AttributeOr("RotRandom", "")) * kDegreesToRadians;
    return move;
}

EffectFollowMove ReadFollowMove(const XmlElement& element)
{
    EffectFollowMove move;
    move.pos = {PairOf(element, "Pos"), PairOf(element, "PosRange")};
    move.move_random = PairOf(element, "MoveRandom");
    move.rot = AngleRangeOf(element, "Rot");
    move.rot_speed = AngleRangeOf(element, "RotSpeed");
    return move;
}

EffectCircularMove ReadCircularMove(const XmlElement& element)
{
    EffectCircularMove move;
    move.dist = RangeOf(element, "Dist");
    move.rot = AngleRangeOf(element, "Rot");
    move.rot_speed = AngleRangeOf(element, "RotSpeed");
    move.angle = AngleRangeOf(element, "Angle");
    move.angle_speed = AngleRangeOf(element, "AngleSpeed");
    // AxisScale falls back to "1,1", so a file without it keeps both axes unscaled.
    move.axis_scale = {PairOf(element, "AxisScale", "1,1"), PairOf(element, "AxisScaleRange")};
    move.axis_angle = AngleRangeOf(element, "AxisAngle", "1,1");
    return move;
}

EffectAppear::Move ReadMove(const XmlElement& element)
{
    // The first match wins: when a Velocity child is present, any Follow or Circular child is
    // ignored.
    if (const XmlElement* velocity = element.FindChild("Velocity"))
        return ReadVelocityMove(*velocity);
    if (const XmlElement* follow = element.FindChild("Follow"))
        return ReadFollowMove(*follow);
    if (const XmlElement* circular = element.FindChild("Circular"))
        return ReadCircularMove(*circular);
    // MoveType casts the variant's index, so the order of the variant's alternatives decides the
    // EFFECT_MOVE_TYPE.
    return EffectDefaultMove{};
}

}  // namespace

float EffectRange::Draw(Tov::Rand& rand) const
{
    // The range is drawn from value - spread to value + spread, e.g. value 5 with spread 2 draws
    // from 3 to 7.
    return rand.Range(value - spread, value + spread);
}

float EffectSpreadVec::DrawX(Tov::Rand& rand) const
{
    return rand.Range(value.x - range.x, value.x + range.x);
}

float EffectSpreadVec::DrawY(Tov::Rand& rand) const
{
    return rand.Range(value.y - range.y, value.y + range.y);
}

bool EffectAppear::EmitsAt(std::uint32_t frame) const
{
    // For first 30, last 60 and interval 10 it fires at 30, 40, 50 and 60. Checking frame >=
    // first_frame before the subtraction keeps it from wrapping, and the reader keeps interval at
    // least 1.
    return frame >= first_frame && frame <= last_frame &&
           (frame - first_frame) % static_cast<std::uint32_t>(interval) == 0;
}

EffectAppear ReadEffectAppear(const XmlElement& element)
{
    EffectAppear appear;
    appear.name = ParseShortKey(element.AttributeOr("Name", ""));
    appear.particle = ParseShortKey(element.AttributeOr("Particle", ""));
    // Any value below 1 becomes 1, so EmitsAt never divides by zero.
    appear.interval = std::max(ParseInt(element.AttributeOr("Interval", "1")), 1);
    const int num = ParseInt(element.AttributeOr("Num", "1"));
    // Num 0 becomes 1 and anything above the cap becomes 65536. A negative count is kept as it is.
    appear.num = num == 0 ? 1 : std::min(num, kMaxParticlesPerEmission);
    const Vec2 frames = PairOf(element, "Frame");
    appear.first_frame = FrameOf(frames.x);
    // last_frame is raised to first_frame when it is smaller, so the window is never empty.
    appear.last_frame = std::max(appear.first_frame, FrameOf(frames.y));
    // A missing or unknown DirType name falls back to EFFECT_DIR_ROT.
    const int dir = FindNameIndex(element.AttributeOr("DirType", "").c_str(), kDirTypeNames,
                                  static_cast<int>(std::size(kDirTypeNames)), EFFECT_DIR_ROT);
    appear.dir_type = static_cast<EFFECT_DIR_TYPE>(dir);
    appear.move = ReadMove(element);
    return appear;
}
