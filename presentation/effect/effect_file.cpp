/*
 * Reads an effect from XML into maps of shared resources and particle definitions, and answers
 * lookups that climb the parent chain. Load resolves the path under the data directory and hands
 * the document to Read, which reads the root's parts. ReadParts is also used for inline effects:
 * each is read into a child EffectFile whose parent is this file and whose depth is one more.
 * Resources named by Path are acquired through the resource manager into keyed maps. Definitions
 * store only the keys, which the Find methods resolve later.
 */
#include "presentation/effect/effect_file.h"

#include "engine/core/data_path.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

namespace {

// The first file up the parent chain for which find gives something.
template <typename Find>
auto FindUp(const EffectFile* file, Find find) -> decltype(find(*file))
{
    // Stops at the first non-null result, so a key found in this file hides the same key in any
    // parent; the root's parent is null, which ends the climb.
    for (; file != nullptr; file = file->GetParent()) {
        if (auto found = find(*file))
            return found;
    }
    return nullptr;
}

template <typename T>
const T* FindOwned(const std::map<ShortKey, std::unique_ptr<T>>& map, const ShortKey& key)
{
    // Gives the owned object without taking ownership of it, or null when the key is absent.
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

}  // namespace

EffectFile::~EffectFile()
{
    pieces_.clear();
    ReleaseAllInMap(textures_);
    ReleaseAllInMap(frames_);
    ReleaseAllInMap(fonts_);
    ReleaseAllInMap(sounds_);
    ReleaseAllInMap(effects_);
    for (auto& [key, file] : inline_effects_)
        file.reset();
    inline_effects_.clear();
    particles_.clear();
}

bool EffectFile::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    // The document is local, so only what Read copies out of it stays in the file.
    if (!document.Load(DataPath(path)))
        return false;
    Read(document, manager);
    return true;
}

void EffectFile::Read(const XmlElement& document, ResourceManager& manager)
{
    if (const XmlElement* root = document.RootElement())
        ReadParts(*root, manager);
}

void EffectFile::ReadParts(const XmlElement& root, ResourceManager& manager)
{
    if (const XmlElement* header = root.FindChild("Effect"))
        ReadHeader(*header);
    LoadResourceLists(root, textures_, fonts_, pieces_, manager);
    if (const XmlElement* list = root.FindChild("Particle")) {
        for (const auto& child : list->Children())
            ReadParticle(*child, manager);
    }
    if (const XmlElement* list = root.FindChild("Appear")) {
        for (const auto& child : list->Children())
            appears_.push_back(ReadEffectAppear(*child));
    }
}

void EffectFile::ReadHeader(const XmlElement& header)
{
    end_ = ParseInt(header.AttributeOr("End", ""));
    loop_ = ParseBool(header.AttributeOr("Loop", ""));
    loop_frame_ = ParseInt(header.AttributeOr("LoopFrame", ""));
}

void EffectFile::ReadParticle(const XmlElement& element, ResourceManager& manager)
{
    const ShortKey key = ParseShortKey(element.AttributeOr("Name", ""));
    // A particle whose name parses to the zero key is dropped.
    if (key.IsZero())
        return;
    EFFECT_DRAW_TYPE draw_type = EFFECT_DRAW_SPRITE;
    // An unknown tag still stores a definition with its base fields, typed as a sprite, but its
    // type data is never read.
    const bool known = DrawTypeOfTag(element.Name(), draw_type);
    std::unique_ptr<EffectParticleDef> def = ReadParticleDefBase(element, draw_type);
    if (known)
        ReadTypeData(element, key, *def, manager);
    // emplace leaves an existing entry in place, which is how the first definition of a name wins.
    particles_.emplace(key, std::move(def));
}

void EffectFile::ReadTypeData(const XmlElement& element, const ShortKey& key, EffectParticleDef& def,
                              ResourceManager& manager)
{
    switch (def.draw_type) {
    case EFFECT_DRAW_SPRITE:
        def.type_data = ReadSpriteDef(element);
        break;
    case EFFECT_DRAW_FRAME: {
        EffectFrameDef frame;
        if (const std::string* path = element.Attribute("Path"))
            frame.file = AcquireIntoMap(frames_, *path, manager);
        frame.anime = ParseShortKey(element.AttributeOr("Anime", ""));
        def.type_data = frame;
        break;
    }
    case EFFECT_DRAW_LINE:
        def.type_data = ReadLineDef(element);
        break;
    case EFFECT_DRAW_FONT:
        def.type_data = ReadFontDef(element, manager);
        break;
    case EFFECT_DRAW_SOUND: {
        EffectSoundDef sound;
        sound.volume = ParseFloat(element.AttributeOr("Vol", "1.0"));
        sound.pan = ParseBool(element.AttributeOr("Pan", "false"));
        sound.no_pause = ParseBool(element.AttributeOr("NoPause", ""));
        if (const std::string* path = element.Attribute("Path"))
            sound.sound = AcquireIntoMap(sounds_, *path, manager);
        def.type_data = sound;
        break;
    }
    case EFFECT_DRAW_EFFECT:
        def.type_data = ReadEffectDef(element, key, manager);
        break;
    case EFFECT_DRAW_DUMMY:
        break;
    }
}

EffectFontDef EffectFile::ReadFontDef(const XmlElement& element, ResourceManager& manager)
{
    EffectFontDef font;
    font.text = element.AttributeOr("Text", "");
    font.align = AlignFromName(element.AttributeOr("Align", ""));
    if (const std::string* path = element.Attribute("Path")) {
        const ShortKey key = AcquireIntoMap(fonts_, *path, manager);
        // A key is stored only if the map holds it; otherwise the definition's font key is left as
        // it was.
        if (fonts_.count(key) != 0)
            font.font = key;
    } else {
        // Without Path, Font names a font by key, which is resolved through this file's lists or a
        // parent's.
        font.font = ParseShortKey(element.AttributeOr("Font", ""));
    }
    return font;
}

EffectEffectDef EffectFile::ReadEffectDef(const XmlElement& element, const ShortKey& key, ResourceManager& manager)
{
    if (const std::string* path = element.Attribute("Path"))
        return {AcquireIntoMap(effects_, *path, manager)};
    // At depth kMaxInlineDepth nothing is read, yet the particle's name is still returned, so
    // FindEffect can then find only a parent's effect of that name, or nothing.
    if (depth_ < kMaxInlineDepth && inline_effects_.count(key) == 0) {
        auto nested = std::make_unique<EffectFile>(this, depth_ + 1);
        nested->ReadParts(element, manager);
        inline_effects_.emplace(key, std::move(nested));
    }
    return {key};
}

const Texture* EffectFile::FindTexture(const ShortKey& key) const
{
    return FindUp(this, [&](const EffectFile& file) -> const Texture* { return FindByKey(file.textures_, key); });
}

const SpriteFrameFile* EffectFile::FindSpriteFrame(const ShortKey& key) const
{
    return FindUp(this,
                  [&](const EffectFile& file) -> const SpriteFrameFile* { return FindByKey(file.frames_, key); });
}

const Tov::Font* EffectFile::FindFont(const ShortKey& key) const
{
    return FindUp(this, [&](const EffectFile& file) -> const Tov::Font* { return FindByKey(file.fonts_, key); });
}

const Tov::SoundFile* EffectFile::FindSound(const ShortKey& key) const
{
    return FindUp(this, [&](const EffectFile& file) -> const Tov::SoundFile* { return FindByKey(file.sounds_, key); });
}

const Tov::Piece* EffectFile::FindPiece(const ShortKey& key) const
{
    return FindUp(this, [&](const EffectFile& file) { return FindOwned(file.pieces_, key); });
}

const EffectParticleDef* EffectFile::FindParticleDef(const ShortKey& key) const
{
    return FindUp(this, [&](const EffectFile& file) { return FindOwned(file.particles_, key); });
}

const EffectFile* EffectFile::FindEffect(const ShortKey& key) const
{
    return FindUp(this, [&](const EffectFile& file) -> const EffectFile* {
        if (const EffectFile* named = FindByKey(file.effects_, key))
            return named;
        // Inline children are keyed by their particle's name, so an Effect particle finds its own
        // inline file under that name.
        return FindOwned(file.inline_effects_, key);
    });
}

const EffectAppear* EffectFile::GetAppear(int index) const
{
    // Any index outside 0 to count minus 1 gives null.
    if (index < 0 || index >= GetAppearCount())
        return nullptr;
    return &appears_[static_cast<std::size_t>(index)];
}
