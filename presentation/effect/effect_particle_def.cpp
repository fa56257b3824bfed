/*
 * Reads a particle's definition from its XML element. ReadParticleDefBase fills the shared
 * attributes and time keys, ReadSpriteDef and ReadLineDef fill the type data, and DrawTypeOfTag
 * picks the draw type from the element's tag. Line sizes are clamped and then fitted to a vertex
 * budget, and a fitted trail is logged.
 */
#include "presentation/effect/effect_particle_def.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

// A trail longer than this, or subdivided more finely, is no effect anyone draws; the
// limits keep a damaged file from asking for millions of vertices.
constexpr int kMaxLineNodes = 1024;
constexpr int kMaxLineDivide = 64;
// Both at their limits still make 133,000 vertices a trail: one finer than this is divided
// less until it fits.
constexpr std::size_t kMaxLineVertices = 8192;

// A tag's position here is cast straight to EFFECT_DRAW_TYPE, so Dummy becomes 0 and Effect 6.
constexpr const char* kDrawTypeTags[] = {"Dummy", "Sprite", "Frame", "Line", "Font", "Sound", "Effect"};

// This block is shared by every definition without a Velocity child: Decel 1 and Gravity 0, so
// such a particle keeps its start velocity.
const EffectVelocityDef kNoVelocityBlock{};

int IntOf(const XmlElement& element, const char* name)
{
    return ParseInt(element.AttributeOr(name, ""));
}

std::unique_ptr<EffectVelocityDef> ReadVelocityDef(const XmlElement& element)
{
    auto velocity = std::make_unique<EffectVelocityDef>();
    velocity->decel = ParseFloat(element.AttributeOr("Decel", ""));
    velocity->gravity = ParseFloat(element.AttributeOr("Gravity", ""));
    velocity->force = ParseFloat(element.AttributeOr("Force", ""));
    velocity->flex = ParseFloat(element.AttributeOr("Flex", ""));
    velocity->hit = ParseBool(element.AttributeOr("Hit", ""));
    return velocity;
}

void ReadTimeKeys(const XmlElement& list, EffectParticleDef& def)
{
    // Keys are appended per channel in file order; a child for which the key reader returns
    // nothing is skipped.
    for (const auto& child : list.Children()) {
        if (auto read = ReadEffectTimeKey(*child))
            def.keys[static_cast<std::size_t>(read->channel)].push_back(read->key);
    }
}

}  // namespace

const EffectVelocityDef& EffectParticleDef::Velocity() const
{
    return velocity ? *velocity : kNoVelocityBlock;
}

bool DrawTypeOfTag(const std::string& tag, EFFECT_DRAW_TYPE& draw_type)
{
    // The last argument is the result when no tag matches, which is caught below.
    const int found = FindNameIndex(tag.c_str(), kDrawTypeTags, static_cast<int>(std::size(kDrawTypeTags)), -1);
    if (found < 0)
        return false;
    draw_type = static_cast<EFFECT_DRAW_TYPE>(found);
    return true;
}

std::unique_ptr<EffectParticleDef> ReadParticleDefBase(const XmlElement& element, EFFECT_DRAW_TYPE draw_type)
{
    auto def = std::make_unique<EffectParticleDef>();
    def->end = IntOf(element, "End");
    def->loop = ParseBool(element.AttributeOr("Loop", ""));
    def->draw_type = draw_type;
    // An absent Color is read as opaque white.
    def->color = ParseColor(element.AttributeOr("Color", "255,255,255,255"));
    def->blend = BlendModeFromName(element.AttributeOr("Blend", ""));
    def->phase = IntOf(element, "Phase");
    if (const XmlElement* velocity = element.FindChild("Velocity"))
        def->velocity = ReadVelocityDef(*velocity);
    if (const XmlElement* keys = element.FindChild("TimeKey"))
        ReadTimeKeys(*keys, *def);
    return def;
}

EffectSpriteDef ReadSpriteDef(const XmlElement& element)
{
    EffectSpriteDef sprite;
    sprite.piece = ParseShortKey(element.AttributeOr("Piece", ""));
    sprite.center = ParseVec2(element.AttributeOr("Center", ""));
    sprite.index = IntOf(element, "Index");
    return sprite;
}

void FitLineVertices(EffectLineDef& line, const XmlElement& element)
{
    if (line.VertexCount() <= kMaxLineVertices)
        return;
    const int asked = line.divide;
    // Num 1024 with Divide 64 asks for 1023 x 65 x 2 = 132,990 vertices. 4096 / 1023 gives 4 pairs
    // per segment, so Divide becomes 3, and 1023 x 4 x 2 = 8,184 fits.
    const auto pairs = kMaxLineVertices / 2 / static_cast<std::size_t>(line.num - 1);
    // The floor of 1 keeps the division from dropping to 0 for very long trails.
    line.divide = std::max(1, static_cast<int>(pairs) - 1);
    Log::Write("Effect trail \"%s\" of %d points divided %d is too fine; divided %d instead",
               element.AttributeOr("Name", "").c_str(), line.num, asked, line.divide);
}

EffectLineDef ReadLineDef(const XmlElement& element)
{
    EffectLineDef line;
    line.type = EqualsIgnoreCase(element.AttributeOr("Type", ""), "TIP") ? EFFECT_LINE_TIP : EFFECT_LINE_CENTER;
    line.piece = ParseShortKey(element.AttributeOr("Piece", ""));
    // Num and Divide are clamped before fitting, which keeps the product in VertexCount small; a
    // count over the budget implies at least two points, so num - 1 above is never 0.
    line.num = std::clamp(IntOf(element, "Num"), 0, kMaxLineNodes);
    line.divide = std::clamp(IntOf(element, "Divide"), 0, kMaxLineDivide);
    FitLineVertices(line, element);
    line.width = ParseFloat(element.AttributeOr("Width", ""));
    line.interval = IntOf(element, "Interval");
    const auto nodes = static_cast<std::size_t>(line.num);
    // Each node starts white with the element's Index. LineNode children override single nodes,
    // and a later child for the same node wins.
    line.node_colors.assign(nodes, Color(255, 255, 255, 255));
    line.node_indexes.assign(nodes, IntOf(element, "Index"));
    for (const auto& node : element.Children()) {
        if (!EqualsIgnoreCase(node->Name(), "LineNode"))
            continue;
        const int at = IntOf(*node, "Node");
        // Nodes outside 0 to num - 1 are ignored.
        if (at < 0 || at >= line.num)
            continue;
        if (const std::string* color = node->Attribute("Color"))
            line.node_colors[static_cast<std::size_t>(at)] = ParseColor(*color);
        if (const std::string* index = node->Attribute("Index"))
            line.node_indexes[static_cast<std::size_t>(at)] = ParseInt(*index);
    }
    return line;
}

std::size_t EffectLineDef::VertexCount() const
{
    if (num < 2)
        return 0;
    // Num 3 with Divide 0: 2 segments x 2 pairs x 2 = 8 vertices.
    return static_cast<std::size_t>(num - 1) * static_cast<std::size_t>(std::max(divide, 1) + 1) * 2;
}
