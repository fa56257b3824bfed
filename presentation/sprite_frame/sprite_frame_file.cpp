/*
 * Parses a sprite-frame XML document into bone definitions, per-bone overrides, ring parameters,
 * animations and collision shapes. It holds the textures, fonts, sounds and effects it acquires
 * from a resource manager until it is destroyed. Load reads the file and calls Read, which takes
 * the Frame defaults, resource lists, bones, animes and collides in that order. Bones must be read
 * before animes and collides, since both look bones up by name. Bones are capped by a total cost
 * and rings by a total vertex count, and refusals are logged once after reading. Lookups return
 * null, -1 or a file-wide default when nothing matches.
 */
#include "presentation/sprite_frame/sprite_frame_file.h"

#include <algorithm>
#include <utility>

#include "engine/core/angle.h"
#include "engine/core/color.h"
#include "engine/core/data_path.h"
#include "engine/core/log.h"
#include "engine/core/rect.h"
#include "engine/core/text_format.h"
#include "engine/core/text_parse.h"
#include "engine/core/vec2.h"
#include "engine/core/xml_element.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

// Returns a pointer to the stored value, or null for a bone with no entry.
template <typename T>
const T* FindIn(const std::map<int, T>& map, int bone)
{
    auto found = map.find(bone);
    return found == map.end() ? nullptr : &found->second;
}

// Each helper hands a text fallback to the same parser, so defaults are written in the attribute's
// own format, such as "1,1" for scales.
ShortKey KeyAttribute(const XmlElement& element, const char* name)
{
    return ParseShortKey(element.AttributeOr(name, ""));
}

int IntAttribute(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseInt(element.AttributeOr(name, fallback));
}

bool BoolAttribute(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseBool(element.AttributeOr(name, fallback));
}

Vec2 Vec2Attribute(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseVec2(element.AttributeOr(name, fallback));
}

// Files give degrees, and everything stored is radians; for example, 90 becomes about 1.5708.
float DegreesAttribute(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseFloat(element.AttributeOr(name, fallback)) * kDegreesToRadians;
}

Color ColorAttribute(const XmlElement& element)
{
    // An absent Color is opaque white.
    return ParseColor(element.AttributeOr("Color", "255,255,255,255"));
}

SPRITE_FRAME_DIR_TYPE ParseDirType(const XmlElement& element)
{
    // Anything other than exactly Fix, including no attribute, means relative.
    return KeyAttribute(element, "DirType") == ShortKey("Fix") ? SPRITE_FRAME_DIR_FIX : SPRITE_FRAME_DIR_REL;
}

// Channel keys and event kinds by their exact element name.
bool ChannelOf(const ShortKey& name, SPRITE_FRAME_KEY_TYPE& channel)
{
    // The order must match SPRITE_FRAME_KEY_TYPE, because the found position is cast straight to
    // the enum. channel only holds a usable value when true is returned.
    static const ShortKey kNames[kSpriteFrameKeyTypeCount] = {"Pos", "Rot", "Scale", "Center",
                                                              "Color", "Index", "Piece", "Text"};
    const int found = FindKeyIndex(name, kNames, kSpriteFrameKeyTypeCount, -1);
    channel = static_cast<SPRITE_FRAME_KEY_TYPE>(found);
    return found >= 0;
}

bool EventOf(const ShortKey& name, SPRITE_FRAME_EVENT_TYPE& type)
{
    // Same scheme as ChannelOf; the order must match SPRITE_FRAME_EVENT_TYPE, and 3 is the array's
    // length.
    static const ShortKey kNames[] = {"Effect", "Sound", "Erase"};
    const int found = FindKeyIndex(name, kNames, 3, -1);
    type = static_cast<SPRITE_FRAME_EVENT_TYPE>(found);
    return found >= 0;
}

SpriteFrameKey ReadKey(const XmlElement& element, SPRITE_FRAME_KEY_TYPE channel)
{
    SpriteFrameKey key;
    key.frame = IntAttribute(element, "Frame");
    // Frame and interpolation are read for every channel. The other fields depend on the channel,
    // and unused ones keep SpriteFrameKey's defaults.
    key.intp = ParseIntp(element.AttributeOr("Intp", ""));
    switch (channel) {
    case SPRITE_FRAME_KEY_POS:
        key.vec = Vec2Attribute(element, "Pos");
        break;
    case SPRITE_FRAME_KEY_CENTER:
        key.vec = Vec2Attribute(element, "Center");
        break;
    case SPRITE_FRAME_KEY_SCALE:
        key.vec = Vec2Attribute(element, "Scale", "1,1");
        break;
    case SPRITE_FRAME_KEY_ROT:
        key.angle = DegreesAttribute(element, "Rot");
        key.loop = BoolAttribute(element, "Loop", "true");
        break;
    case SPRITE_FRAME_KEY_COLOR:
        key.color = ColorAttribute(element);
        break;
    case SPRITE_FRAME_KEY_INDEX:
        // Index, step and interval are narrowed to 16, 8 and 8 bits, so large values wrap. For
        // example, an Interval of 256 becomes 0 here and is then raised to 1 below.
        key.index = static_cast<std::uint16_t>(IntAttribute(element, "Index"));
        key.step = static_cast<std::int8_t>(IntAttribute(element, "Step"));
        key.interval = static_cast<std::uint8_t>(IntAttribute(element, "Interval", "1"));
        if (key.interval == 0)
            key.interval = 1;
        break;
    case SPRITE_FRAME_KEY_PIECE:
        key.piece = KeyAttribute(element, "Piece");
        break;
    case SPRITE_FRAME_KEY_TEXT:
        key.text = element.AttributeOr("Text", "");
        // Only texts longer than kTextLimit bytes are cut; shorter ones are stored as given.
        if (key.text.size() > SpriteFrameKey::kTextLimit)
            key.text.resize(Utf8CutLength(key.text.data(), SpriteFrameKey::kTextLimit));
        break;
    }
    return key;
}

}  // namespace

SpriteFrameFile::~SpriteFrameFile()
{
    // Releases the four resource maps that were filled while reading.
    ReleaseAllInMap(textures_);
    ReleaseAllInMap(fonts_);
    ReleaseAllInMap(sounds_);
    ReleaseAllInMap(effects_);
}

bool SpriteFrameFile::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    // An unreadable document returns false. A document without a root element still returns true
    // and leaves the file empty.
    if (!document.Load(DataPath(path)))
        return false;
    Read(document, manager, path);
    return true;
}

void SpriteFrameFile::Read(const XmlElement& document, ResourceManager& manager, const std::string& name)
{
    const XmlElement* found = document.RootElement();
    if (!found)
        return;
    const XmlElement& root = *found;
    // manager_ is set only for the duration of the read, because effect and sound params acquire
    // resources through it. It is cleared again before returning.
    manager_ = &manager;
    if (const XmlElement* frame = root.FindChild("Frame"))
        ReadFrame(*frame);
    LoadResourceLists(root, textures_, fonts_, pieces_, manager);
    if (const XmlElement* bones = root.FindChild("Bone"))
        ReadBones(*bones);
    if (const XmlElement* animes = root.FindChild("Anime"))
        ReadAnimes(*animes);
    if (const XmlElement* collides = root.FindChild("Collide"))
        ReadCollides(*collides);
    manager_ = nullptr;
    // Refusals are gathered while reading and reported once per file.
    if (bones_refused_)
        Log::Write("▽ \"%s\": the bones would cost more than %d (a bone and each of its effects and sounds cost "
                   "one); the bones past that are refused",
                   name.c_str(), kMaxBoneCost);
    if (refused_rings_ > 0)
        Log::Write("▽ \"%s\": %d ring bone(s) refused, the file's rings would take more than %lld vertices",
                   name.c_str(), refused_rings_, static_cast<long long>(kMaxRingVertices));
}

void SpriteFrameFile::ReadFrame(const XmlElement& frame)
{
    // File-wide blend and phase, used by bones that have no Blend or Phase attribute of their own.
    blend_ = BlendModeFromName(frame.AttributeOr("Blend", ""));
    phase_ = IntAttribute(frame, "Phase");
}

// Pre-order with an explicit stack of open levels: a bone is appended when met, then its
// own "Bone" children are read before its next sibling.
void SpriteFrameFile::ReadBones(const XmlElement& container)
{
    // next_child is the cursor into the element's children, and parent is the bone that new bones
    // attach to (-1 at the top). previous is the last bone appended at this level, used for
    // sibling links.
    struct Level {
        const XmlElement* element;
        std::size_t next_child;
        int parent;
        int previous;
    };
    // The container is the first level, so its Bone children become top-level bones with parent
    // -1.
    std::vector<Level> open{{&container, 0, -1, -1}};
    while (!open.empty()) {
        Level& level = open.back();
        const auto& children = level.element->Children();
        // Children not named Bone, compared case-insensitively, are skipped; this includes a
        // bone's Effect and Sound entries.
        while (level.next_child < children.size() && !EqualsIgnoreCase(children[level.next_child]->Name(), "Bone"))
            ++level.next_child;
        // A level with no Bone children left is closed, and reading returns to the parent's
        // remaining siblings.
        if (level.next_child == children.size()) {
            open.pop_back();
            continue;
        }
        // Every use of level happens before the push_back at the end, because that push can
        // reallocate open and leave the reference dangling.
        const XmlElement& child = *children[level.next_child++];
        const int cost = BoneCost(child);
        // Comparing with the remaining budget avoids overflow. The first bone over the cap stops
        // all further reading, including its later siblings. For example, with one unit left, a
        // bone with one Effect costs 2 and is refused.
        if (cost > kMaxBoneCost - bone_cost_) {
            bones_refused_ = true;
            return;
        }
        bone_cost_ += cost;
        const int index = AppendBone(child, level.parent);
        // The new bone becomes the next sibling of the previous bone at this level; if it is the
        // first at this level, it becomes the parent's first child.
        if (level.previous >= 0)
            bones_[static_cast<std::size_t>(level.previous)].next_sibling = index;
        else if (level.parent >= 0)
            bones_[static_cast<std::size_t>(level.parent)].first_child = index;
        level.previous = index;
        // Descending into the new bone at once is what gives the pre-order numbering.
        open.push_back({&child, 0, index, -1});
    }
}

int SpriteFrameFile::BoneCost(const XmlElement& element)
{
    // Counts the bone itself plus each direct Effect and Sound child. Nested bones are charged
    // when they are read.
    int cost = 1;
    for (const auto& child : element.Children())
        if (EqualsIgnoreCase(child->Name(), "Effect") || EqualsIgnoreCase(child->Name(), "Sound"))
            ++cost;
    return cost;
}

int SpriteFrameFile::AppendBone(const XmlElement& element, int parent)
{
    SpriteFrameBoneDef bone;
    // The index equals the bone's position in bones_, which is what GetBoneDef relies on.
    bone.index = GetBoneCount();
    bone.parent = parent;
    bone.name = KeyAttribute(element, "Name");
    // Font wins over Piece. A Piece with Radius makes a Ring, a Piece without it makes a Rect, and
    // a bone with neither stays a dummy.
    if (const std::string* font = element.Attribute("Font")) {
        bone.type = SPRITE_FRAME_BONE_FONT;
        bone.piece = ParseShortKey(*font);
    } else if (const std::string* piece = element.Attribute("Piece")) {
        bone.piece = ParseShortKey(*piece);
        bone.type = SPRITE_FRAME_BONE_RECT;
        if (const std::string* radius = element.Attribute("Radius")) {
            bone.type = SPRITE_FRAME_BONE_RING;
            const Vec2 radii = ParseVec2(*radius);
            SpriteFrameRingParam ring;
            ring.radius_a = radii.x;
            ring.radius_b = radii.y;
            ring.angle = DegreesAttribute(element, "Angle", "360");
            ring.num = IntAttribute(element, "Num", "3");
            ring.divide = IntAttribute(element, "Divide");
            // A refused ring still leaves the bone typed as Ring. With no ring entry, that bone
            // draws nothing.
            if (!TakeRing(bone.index, ring))
                ++refused_rings_;
        }
    }
    bone.dir_type = ParseDirType(element);
    bone.pos = Vec2Attribute(element, "Pos");
    // Rotation is normalized into the range that the definition documents.
    bone.rot = NormalizeAngle(DegreesAttribute(element, "Rot"));
    bone.scale = Vec2Attribute(element, "Scale", "1,1");
    bone.center = Vec2Attribute(element, "Center");
    bone.color = ColorAttribute(element);
    // Overrides are stored only when the attribute is present, so the getters can fall back to the
    // file-wide values.
    if (const std::string* blend = element.Attribute("Blend"))
        bone_blends_.emplace(bone.index, BlendModeFromName(*blend));
    if (const std::string* phase = element.Attribute("Phase"))
        bone_phases_.emplace(bone.index, ParseInt(*phase));
    if (const std::string* text = element.Attribute("Text"))
        bone_texts_.emplace(bone.index, *text);
    if (const std::string* align = element.Attribute("Align"))
        bone_aligns_.emplace(bone.index, AlignFromName(*align));
    // Effects and sounds keep their document order, which is the order Start spawns them in.
    for (const auto& child : element.Children()) {
        if (EqualsIgnoreCase(child->Name(), "Effect"))
            bone.effects.push_back(ReadEffectParam(*child));
        else if (EqualsIgnoreCase(child->Name(), "Sound"))
            bone.sounds.push_back(ReadSoundParam(*child));
    }
    bones_.push_back(std::move(bone));
    return bones_.back().index;
}

std::int64_t SpriteFrameFile::RingVertexCount(int points, int subdivisions)
{
    // Fewer than two points make no segment, so the count is zero.
    if (points < 2)
        return 0;
    // Each of the points-1 segments takes (max(divide,1)+1)*2 vertices, worked out in 64 bits. For
    // example, Num 3 with Divide 0 gives 2*2*2 = 8, and Num 5 with Divide 4 gives 4*5*2 = 40.
    return (std::int64_t{points} - 1) * (std::int64_t{std::max(subdivisions, 1)} + 1) * 2;
}

bool SpriteFrameFile::TakeRing(int bone, const SpriteFrameRingParam& ring)
{
    const std::int64_t vertices = RingVertexCount(ring.num, ring.divide);
    // Subtracting avoids overflow. A refused ring adds nothing to the total, so a smaller ring
    // later can still fit.
    if (vertices > kMaxRingVertices - ring_vertices_)
        return false;
    ring_vertices_ += vertices;
    bone_rings_.emplace(bone, ring);
    return true;
}

SpriteFrameEffectParam SpriteFrameFile::ReadEffectParam(const XmlElement& element)
{
    SpriteFrameEffectParam param;
    const std::string path = element.AttributeOr("Path", "");
    // An empty Path acquires nothing and leaves an empty key. Any other path acquires the effect
    // into effects_ and stores its key.
    param.effect = path.empty() ? ShortKey() : AcquireIntoMap(effects_, path, *manager_);
    param.pos = Vec2Attribute(element, "Pos");
    param.rot = NormalizeAngle(DegreesAttribute(element, "Rot"));
    param.scale = Vec2Attribute(element, "Scale", "1,1");
    param.attach = BoolAttribute(element, "Attach");
    param.color = ColorAttribute(element);
    return param;
}

SpriteFrameSoundParam SpriteFrameFile::ReadSoundParam(const XmlElement& element)
{
    SpriteFrameSoundParam param;
    const std::string path = element.AttributeOr("Path", "");
    param.sound = path.empty() ? ShortKey() : AcquireIntoMap(sounds_, path, *manager_);
    // Volume defaults to 1.0, and Pan and Loop are read as flags.
    param.volume = ParseFloat(element.AttributeOr("Vol", "1.0"));
    param.pan = BoolAttribute(element, "Pan");
    param.loop = BoolAttribute(element, "Loop");
    return param;
}

void SpriteFrameFile::ReadAnimes(const XmlElement& container)
{
    for (const auto& element : container.Children()) {
        const ShortKey name = KeyAttribute(*element, "Name");
        // Unnamed animes are skipped, and for repeated names the first definition wins.
        if (name.IsZero() || animes_.count(name) != 0)
            continue;
        auto anime = std::make_unique<SpriteFrameAnime>();
        // The anime is sized to the bone count, which is why bones must be read first.
        anime->Init(GetBoneCount(), IntAttribute(*element, "End"), BoolAttribute(*element, "Loop"),
                    IntAttribute(*element, "LoopFrame"));
        for (const auto& track : element->Children()) {
            const std::string* bone_name = track->Attribute("Name");
            // Tracks without a Name, or whose name matches no bone, are skipped.
            const int bone = bone_name ? FindBone(ParseShortKey(*bone_name)) : -1;
            if (bone >= 0)
                ReadTrack(*track, bone, *anime);
        }
        animes_.emplace(name, std::move(anime));
    }
}

void SpriteFrameFile::ReadTrack(const XmlElement& track, int bone, SpriteFrameAnime& anime)
{
    for (const auto& element : track.Children()) {
        const ShortKey name = ParseShortKey(element->Name());
        SPRITE_FRAME_KEY_TYPE channel;
        SPRITE_FRAME_EVENT_TYPE event_type;
        // Notify is checked first. An element that is neither a notify, an event nor a channel is
        // ignored.
        if (name == ShortKey("Notify")) {
            anime.AddNotify({IntAttribute(*element, "Frame"), KeyAttribute(*element, "Key"),
                             element->AttributeOr("Value", "")});
        } else if (EventOf(name, event_type)) {
            SpriteFrameEvent event;
            event.type = event_type;
            event.frame = IntAttribute(*element, "Frame");
            if (event_type == SPRITE_FRAME_EVENT_EFFECT)
                event.effect = std::make_unique<SpriteFrameEffectParam>(ReadEffectParam(*element));
            else if (event_type == SPRITE_FRAME_EVENT_SOUND)
                event.sound = std::make_unique<SpriteFrameSoundParam>(ReadSoundParam(*element));
            else
                event.erase = KeyAttribute(*element, "Name");
            anime.AddEvent(bone, std::move(event));
        } else if (ChannelOf(name, channel)) {
            anime.AddKey(bone, channel, ReadKey(*element, channel));
        }
    }
}

void SpriteFrameFile::ReadCollides(const XmlElement& container)
{
    for (const auto& element : container.Children()) {
        const int bone = FindBone(KeyAttribute(*element, "Bone"));
        // Unknown bone names are skipped, and only the first collide per bone counts.
        if (bone < 0 || bone_collides_.count(bone) != 0)
            continue;
        static const ShortKey kNames[] = {"Empty", "Point", "Line", "Rect"};
        // The order must match SPRITE_FRAME_COLLIDE_TYPE. Empty stores no values.
        const int type = FindKeyIndex(ParseShortKey(element->Name()), kNames, 4, -1);
        if (type < 0)
            continue;
        SpriteFrameCollide collide;
        collide.type = static_cast<SPRITE_FRAME_COLLIDE_TYPE>(type);
        if (collide.type == SPRITE_FRAME_COLLIDE_POINT) {
            collide.values[0] = ParseFloat(element->AttributeOr("Radius", ""));
        } else if (collide.type == SPRITE_FRAME_COLLIDE_LINE) {
            collide.values[0] = ParseFloat(element->AttributeOr("Length", ""));
            collide.values[1] = ParseFloat(element->AttributeOr("Width", ""));
        } else if (collide.type == SPRITE_FRAME_COLLIDE_RECT) {
            const Rect rect = ParseRect(element->AttributeOr("Rect", ""));
            collide.values[0] = rect.left;
            collide.values[1] = rect.top;
            collide.values[2] = rect.right;
            collide.values[3] = rect.bottom;
        }
        bone_collides_.emplace(bone, collide);
    }
}

const SpriteFrameBoneDef* SpriteFrameFile::GetBoneDef(int index) const
{
    // Returns null for any index outside 0..count-1.
    return index >= 0 && index < GetBoneCount() ? &bones_[static_cast<std::size_t>(index)] : nullptr;
}

int SpriteFrameFile::FindBone(const ShortKey& name) const
{
    // Linear search; for duplicate names the lowest index wins.
    for (const SpriteFrameBoneDef& bone : bones_)
        if (bone.name == name)
            return bone.index;
    return -1;
}

const Texture* SpriteFrameFile::FindTexture(const ShortKey& key) const
{
    return FindByKey(textures_, key);
}

const Tov::Font* SpriteFrameFile::FindFont(const ShortKey& key) const
{
    return FindByKey(fonts_, key);
}

const Tov::Piece* SpriteFrameFile::FindPiece(const ShortKey& key) const
{
    auto found = pieces_.find(key);
    return found == pieces_.end() ? nullptr : found->second.get();
}

const Tov::SoundFile* SpriteFrameFile::FindSound(const ShortKey& key) const
{
    return FindByKey(sounds_, key);
}

const EffectFile* SpriteFrameFile::FindEffect(const ShortKey& key) const
{
    return FindByKey(effects_, key);
}

const SpriteFrameAnime* SpriteFrameFile::FindAnime(const ShortKey& name) const
{
    auto found = animes_.find(name);
    return found == animes_.end() ? nullptr : found->second.get();
}

BLEND_MODE SpriteFrameFile::GetBoneBlend(int bone) const
{
    const BLEND_MODE* blend = FindIn(bone_blends_, bone);
    return blend ? *blend : blend_;
}

int SpriteFrameFile::GetBonePhase(int bone) const
{
    const int* phase = FindIn(bone_phases_, bone);
    return phase ? *phase : phase_;
}

const std::string& SpriteFrameFile::GetBoneText(int bone) const
{
    // A static empty string, so a reference can be returned for a bone without Text.
    static const std::string kNone;
    const std::string* text = FindIn(bone_texts_, bone);
    return text ? *text : kNone;
}

ALIGN_TYPE SpriteFrameFile::GetBoneAlign(int bone) const
{
    const ALIGN_TYPE* align = FindIn(bone_aligns_, bone);
    // Bones without Align use left-top.
    return align ? *align : ALIGN_LT;
}

const SpriteFrameCollide* SpriteFrameFile::GetBoneCollide(int bone) const
{
    return FindIn(bone_collides_, bone);
}

const SpriteFrameRingParam* SpriteFrameFile::GetBoneRing(int bone) const
{
    return FindIn(bone_rings_, bone);
}
