#pragma once

#include <memory>
#include <string>
#include <vector>

// An effect file as the effect maker builds it before writing: the header, the textures and
// pieces it copies from the atlases, its particle definitions and its emitters. What the
// checks need (lives, emission frames, counts, trails, nesting) are typed fields; what only
// shapes the look (pieces, colours, time keys, motion parameters) is written as given.

struct XmlAttr {
    std::string name;
    std::string value;
};

// An element written as it stands: a tag, attributes in order, child elements.
struct XmlNode {
    std::string tag;
    std::vector<XmlAttr> attrs;
    std::vector<XmlNode> children;

    XmlNode& Set(const std::string& name, const std::string& value);
    XmlNode& Add(XmlNode child);
};

struct EffectSpec;

struct ParticleSpec {
    std::string tag;  // the draw type: Dummy, Sprite, Line, Font, Sound, Effect
    std::string name;
    int end = 0;  // frames; 0 lives as long as its effect
    bool loop = false;
    std::vector<XmlAttr> look;  // Piece, Center, Color, Blend, Phase, Type, Width, Text, Path, Vol...
    int line_points = 0;        // Line: Num
    int line_divide = 0;        // Line: Divide
    std::string text;           // Font: Text
    std::vector<XmlNode> children;  // LineNode, Velocity, TimeKey
    std::shared_ptr<const EffectSpec> inline_effect;  // Effect: written inside the element
    std::string effect_file;                          // Effect: another made effect, by name

    bool IsEndless() const { return end == 0 || loop; }
};

struct AppearSpec {
    std::string name;      // also the element's tag
    std::string particle;
    int first = 0;
    int last = 0;
    int interval = 1;
    int num = 1;
    std::string dir_type;  // empty: ROT
    XmlNode move;          // Velocity, Follow or Circular; no tag: Default

    bool EmitsAt(int frame) const
    {
        return frame >= first && frame <= last && (frame - first) % interval == 0;
    }
};

struct EffectSpec {
    std::string name;  // the file's base name
    std::string about; // the comment at the top of the file
    int end = 0;
    bool loop = false;
    int loop_frame = 0;
    std::vector<XmlNode> textures;  // children of Tex
    std::vector<XmlNode> pieces;    // children of Piece
    std::vector<ParticleSpec> particles;
    std::vector<AppearSpec> appears;

    bool IsEndless() const { return end == 0 || loop; }
    const ParticleSpec* FindParticle(const std::string& name) const;
};

// The file's text, in the form the hand-written effect files use.
std::string EffectXml(const EffectSpec& effect);
