#pragma once

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/align_type.h"
#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "engine/graphics/blend_mode.h"
#include "presentation/effect/effect_time_key.h"
#include "presentation/effect/effect_types.h"

class XmlElement;

struct EffectSpriteDef {
    ShortKey piece;
    Vec2 center;  // the point of the piece that sits on the particle's origin
    int index = 0;
};

struct EffectFrameDef {
    ShortKey file;
    ShortKey anime;
};

// A trail of num points; node_colors and node_indexes hold num entries each.
struct EffectLineDef {
    EFFECT_LINE_TYPE type = EFFECT_LINE_CENTER;
    ShortKey piece;
    float width = 0;
    int num = 0;
    int divide = 0;
    int interval = 0;
    std::vector<Color> node_colors;
    std::vector<int> node_indexes;

    // What the trail's sprite holds: N - 1 segments of Divide + 1 vertex pairs (Divide 0
    // drawn as 1), none below two points.
    std::size_t VertexCount() const;
};

struct EffectFontDef {
    ShortKey font;
    std::string text;
    ALIGN_TYPE align = ALIGN_LT;
};

struct EffectSoundDef {
    ShortKey sound;
    float volume = 1.0f;
    bool pan = false;
    bool no_pause = false;
};

struct EffectEffectDef {
    ShortKey effect;
};

// The "Velocity" child of a particle. Force, Flex and Hit are kept but move nothing.
struct EffectVelocityDef {
    float decel = 1.0f;
    float gravity = 0.0f;
    float force = 0.0f;
    float flex = 1.0f;
    bool hit = false;
};

// One particle definition of an effect file. The type data follows the draw type; a tag
// that names no draw type leaves the type Sprite without data, and such a particle shows
// nothing. End 0 lives until the effect stops it.
struct EffectParticleDef {
    using TypeData = std::variant<std::monostate, EffectSpriteDef, EffectFrameDef, EffectLineDef, EffectFontDef,
                                  EffectSoundDef, EffectEffectDef>;

    int end = 0;
    bool loop = false;
    EFFECT_DRAW_TYPE draw_type = EFFECT_DRAW_SPRITE;
    Color color{255, 255, 255, 255};
    BLEND_MODE blend = BLEND_ALPHA;
    int phase = 0;
    TypeData type_data;
    std::unique_ptr<EffectVelocityDef> velocity;
    std::array<std::vector<EffectTimeKey>, EFFECT_TIME_KEY_COUNT> keys;

    bool IsEndless() const { return end == 0 || loop; }
    // The particle's own block, or the constant one of a particle without a Velocity child.
    const EffectVelocityDef& Velocity() const;
};

// The parts of a particle element that name no other file: End, Loop, Color, Blend, Phase,
// the Velocity child and the TimeKey child, under the given draw type. The Sprite and Line
// data come from the readers below; the effect file reads what names other files.
std::unique_ptr<EffectParticleDef> ReadParticleDefBase(const XmlElement& element, EFFECT_DRAW_TYPE draw_type);
// The draw type a particle tag names (case ignored); false, leaving draw_type, for any other.
bool DrawTypeOfTag(const std::string& tag, EFFECT_DRAW_TYPE& draw_type);
EffectSpriteDef ReadSpriteDef(const XmlElement& element);
EffectLineDef ReadLineDef(const XmlElement& element);
