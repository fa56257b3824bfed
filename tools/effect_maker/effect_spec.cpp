/*
 * Turns an EffectSpec into the text of an effect file. EffectXml writes the prolog and the `about`
 * comment, then BodyNodes builds the header, the Tex and Piece lists, and the particle and emitter
 * lists as XmlNode trees, which WriteNode prints recursively with one tab per level. An inline
 * nested effect goes through BodyNodes again inside its particle's element. Attributes that equal
 * their defaults are left out.
 */
#include "tools/effect_maker/effect_spec.h"

namespace {

std::string Tabs(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '\t');
}

// An element with no children is written self-closing. Otherwise its children are written one tab
// deeper, between the open and close tags.
void WriteNode(const XmlNode& node, int depth, std::string& out)
{
    out += Tabs(depth) + "<" + node.tag;
    for (const XmlAttr& attr : node.attrs)
        out += " " + attr.name + "=\"" + attr.value + "\"";
    if (node.children.empty()) {
        out += " />\n";
        return;
    }
    out += ">\n";
    for (const XmlNode& child : node.children)
        WriteNode(child, depth + 1, out);
    out += Tabs(depth) + "</" + node.tag + ">\n";
}

XmlNode HeaderNode(const EffectSpec& effect)
{
    XmlNode header{"Effect", {}, {}};
    // End is written only when nonzero, and LoopFrame only together with Loop.
    if (effect.end != 0)
        header.Set("End", std::to_string(effect.end));
    if (effect.loop)
        header.Set("Loop", "true").Set("LoopFrame", std::to_string(effect.loop_frame));
    return header;
}

XmlNode ListNode(const std::string& tag, const std::vector<XmlNode>& children)
{
    return XmlNode{tag, {}, children};
}

// Declared ahead because ParticleNode calls it for inline effects, and BodyNodes in turn calls
// ParticleNode.
std::vector<XmlNode> BodyNodes(const EffectSpec& effect);

XmlNode ParticleNode(const ParticleSpec& particle)
{
    // Attributes come out as Name, End, Loop, Path, the Line or Font fields, then the look
    // attributes in their given order. The particle's own children come before the body of any
    // inline effect.
    XmlNode node{particle.tag, {{"Name", particle.name}}, {}};
    if (particle.end != 0)
        node.Set("End", std::to_string(particle.end));
    if (particle.loop)
        node.Set("Loop", "true");
    if (!particle.effect_file.empty())
        node.Set("Path", "Data/Effect/" + particle.effect_file + ".xml");
    if (particle.tag == "Line")
        node.Set("Num", std::to_string(particle.line_points)).Set("Divide", std::to_string(particle.line_divide));
    if (particle.tag == "Font")
        node.Set("Text", particle.text);
    for (const XmlAttr& attr : particle.look)
        node.attrs.push_back(attr);
    node.children = particle.children;
    if (particle.inline_effect) {
        for (XmlNode& child : BodyNodes(*particle.inline_effect))
            node.children.push_back(std::move(child));
    }
    return node;
}

XmlNode AppearNode(const AppearSpec& appear)
{
    XmlNode node{appear.name, {{"Name", appear.name}, {"Particle", appear.particle}}, {}};
    // Frame is left out when both ends are 0; Interval and Num are left out when they are 1, and
    // the motion element is left out when it has no tag.
    if (appear.first != 0 || appear.last != 0)
        node.Set("Frame", std::to_string(appear.first) + "," + std::to_string(appear.last));
    if (appear.interval != 1)
        node.Set("Interval", std::to_string(appear.interval));
    if (appear.num != 1)
        node.Set("Num", std::to_string(appear.num));
    if (!appear.dir_type.empty())
        node.Set("DirType", appear.dir_type);
    if (!appear.move.tag.empty())
        node.Add(appear.move);
    return node;
}

// What a root and an inline effect hold alike, in the order the reader takes them.
std::vector<XmlNode> BodyNodes(const EffectSpec& effect)
{
    // Tex and Piece appear only when they have entries, but Particle and Appear are always
    // written, even when empty.
    std::vector<XmlNode> nodes{HeaderNode(effect)};
    if (!effect.textures.empty())
        nodes.push_back(ListNode("Tex", effect.textures));
    if (!effect.pieces.empty())
        nodes.push_back(ListNode("Piece", effect.pieces));
    XmlNode particles{"Particle", {}, {}};
    for (const ParticleSpec& particle : effect.particles)
        particles.Add(ParticleNode(particle));
    nodes.push_back(std::move(particles));
    XmlNode appears{"Appear", {}, {}};
    for (const AppearSpec& appear : effect.appears)
        appears.Add(AppearNode(appear));
    nodes.push_back(std::move(appears));
    return nodes;
}

}  // namespace

XmlNode& XmlNode::Set(const std::string& name, const std::string& value)
{
    // Appends without looking for an earlier attribute of that name, so setting the same name
    // twice writes it twice.
    attrs.push_back({name, value});
    return *this;
}

XmlNode& XmlNode::Add(XmlNode child)
{
    children.push_back(std::move(child));
    return *this;
}

const ParticleSpec* EffectSpec::FindParticle(const std::string& name) const
{
    // Returns the first particle with that name, or null when none matches.
    for (const ParticleSpec& particle : particles) {
        if (particle.name == name)
            return &particle;
    }
    return nullptr;
}

std::string EffectXml(const EffectSpec& effect)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + effect.about +
                      "\n     Made by quill_effect_maker; run the target quill_data to make it again. -->\n<EffectFile>\n";
    for (const XmlNode& node : BodyNodes(effect))
        WriteNode(node, 1, out);
    out += "</EffectFile>\n";
    return out;
}
