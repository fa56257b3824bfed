#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/short_key.h"
#include "presentation/effect/effect_appear.h"
#include "presentation/effect/effect_particle_def.h"
#include "presentation/resource/font_resource.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/resource/texture_resource.h"

class EffectResource;
class ResourceManager;
class SpriteFrameFile;
class SpriteFrameResource;
class Texture;
class XmlElement;

namespace Tov {
class Font;
class Piece;
class SoundFile;
}  // namespace Tov

// One particle effect, read from a file under "Data/Effect/" (resource kind 9). The file's
// root is its first element that is no declaration; each of the root's children below is
// read only when present, and of each name only the first:
//   <Effect End="frames, 0 none" Loop="true" LoopFrame="frames" />
//   <Tex>, <Font>, <Piece>: the shared lists
//   <Particle> one child per definition, its tag the draw type ("Dummy", "Sprite", "Frame",
//     "Line", "Font", "Sound", "Effect"); Name (7 characters) is required, the first of a
//     name wins. Children: <Velocity Decel= Gravity= Force= Flex= Hit= />, <TimeKey> with one
//     child per key whose tag is its channel, <LineNode Node= Color= Index= /> for lines.
//     An Effect particle names a file by Path, or else is itself an inline effect: its
//     children are read like a root into a file of its own, whose parent is this one.
//   <Appear> one child per emitter (see ReadEffectAppear).
// Names, tags and words are compared ignoring case. Every lookup falls back to the parent
// file, then to its parent. A file a Path names that does not load is simply not found
// later. Inline effects nest at most kMaxInlineDepth deep; deeper ones are not read.
class EffectFile {
public:
    static constexpr int kMaxInlineDepth = 16;

    EffectFile() = default;
    EffectFile(const EffectFile* parent, int depth) : parent_(parent), depth_(depth) {}
    ~EffectFile();

    EffectFile(const EffectFile&) = delete;
    EffectFile& operator=(const EffectFile&) = delete;

    // False, leaving the file empty, when the file cannot be read.
    bool Load(const std::string& path, ResourceManager& manager);
    // Reads the root element of the document.
    void Read(const XmlElement& document, ResourceManager& manager);

    const Texture* FindTexture(const ShortKey& key) const;
    const SpriteFrameFile* FindSpriteFrame(const ShortKey& key) const;
    const Tov::Font* FindFont(const ShortKey& key) const;
    const Tov::SoundFile* FindSound(const ShortKey& key) const;
    const Tov::Piece* FindPiece(const ShortKey& key) const;
    const EffectParticleDef* FindParticleDef(const ShortKey& key) const;
    // Files named by Path first, then inline effects, then the parent.
    const EffectFile* FindEffect(const ShortKey& key) const;

    const EffectAppear* GetAppear(int index) const;
    int GetAppearCount() const { return static_cast<int>(appears_.size()); }
    int GetEnd() const { return end_; }
    int GetLoopFrame() const { return loop_frame_; }
    bool IsLoop() const { return loop_; }
    // Loop set or End 0: the effect runs until someone stops it.
    bool IsEndless() const { return loop_ || end_ == 0; }
    const EffectFile* GetParent() const { return parent_; }

private:
    // The children of element as the parts of an effect: the root's, or an inline effect's.
    void ReadParts(const XmlElement& element, ResourceManager& manager);
    void ReadHeader(const XmlElement& header);
    void ReadParticle(const XmlElement& element, ResourceManager& manager);
    void ReadTypeData(const XmlElement& element, const ShortKey& key, EffectParticleDef& def,
                      ResourceManager& manager);
    EffectFontDef ReadFontDef(const XmlElement& element, ResourceManager& manager);
    EffectEffectDef ReadEffectDef(const XmlElement& element, const ShortKey& key, ResourceManager& manager);

    int end_ = 0;
    int loop_frame_ = 0;
    bool loop_ = false;
    ResourceMap<TextureResource> textures_;
    ResourceMap<SpriteFrameResource> frames_;
    ResourceMap<FontResource> fonts_;
    ResourceMap<SoundResource> sounds_;
    ResourceMap<EffectResource> effects_;
    std::map<ShortKey, std::unique_ptr<EffectFile>> inline_effects_;
    PieceMap pieces_;
    std::map<ShortKey, std::unique_ptr<EffectParticleDef>> particles_;
    std::vector<EffectAppear> appears_;
    const EffectFile* parent_ = nullptr;
    int depth_ = 0;
};
