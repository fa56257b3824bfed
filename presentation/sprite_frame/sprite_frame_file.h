#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/align_type.h"
#include "engine/core/short_key.h"
#include "engine/graphics/blend_mode.h"
#include "presentation/resource/font_resource.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/resource/texture_resource.h"
#include "presentation/sprite_frame/sprite_frame_anime.h"
#include "presentation/sprite_frame/sprite_frame_bone_def.h"
#include "presentation/sprite_frame/sprite_frame_records.h"

class EffectFile;
class EffectResource;
class ResourceManager;
class XmlElement;

// A sprite-frame file: a tree of bones that draw pieces, rings or texts, the animations that
// move them, and per-bone collision entries. Read once and shared; read-only after loading.
//
// Layout (the root may have any name; of each child below only the first is read, in this
// order whatever the document's order, so bones are known before animations name them):
//   <Frame Blend="ALPHA" Phase="0" />              defaults of every bone
//   <Tex>, <Font>, <Piece>                          the shared resource lists
//   <Bone> <Bone Name= [Font=|Piece= [Radius="a,b" Angle="360" Num="3" Divide="0"]]
//          DirType="Rel|Fix" Pos= Rot="degrees" Scale="1,1" Center= Color=
//          [Blend= Phase= Text= Align=]>
//       <Effect Path= Pos= Rot= Scale= Attach= Color= />  <Sound Path= Vol="1.0" Pan= Loop= />
//       <Bone ...>...</Bone>   sub-bones
//   </Bone>... </Bone>
//   <Anime> <AnyName Name= End= Loop= LoopFrame=>
//       <AnyName Name="bone">   a track; its children are named exactly (case counts):
//         <Pos|Rot|Scale|Center|Color|Index|Piece|Text Frame= Intp="Fix|Lerp" ... />
//         <Effect|Sound Frame= .../>  <Erase Frame= Name= />  <Notify Frame= Key= Value= />
//   </Anime>
//   <Collide> <Empty|Point|Line|Rect Bone= Radius= Length= Width= Rect="l,t,r,b" /> </Collide>
// Attribute and list names ignore case; names and keys are their first seven characters.
// A Bone with Font is a Font bone; else with Piece a Ring when it has Radius, a Rect
// otherwise; else a Dummy. A track or collision entry naming no bone, an animation without a
// Name and any element of another name are skipped; of two animations or collision entries
// for one name the first stays. An Index key's Interval of 0 (after narrowing to a byte) is
// 1, and a Text key keeps its first 31 bytes, cut on a character boundary. Nested bones are
// read without recursion, so a deep file cannot exhaust the stack.
//
// What the file names is loaded with it and released with it: textures, fonts, sounds and
// the effects of effect attachments and Effect events; a file that fails to load is looked
// up as null. Every instance makes the rings of its file, so the rings of one file together
// get at most kMaxRingVertices vertices: a ring bone beyond that is refused (it draws
// nothing), with one log line for the file. Every instance also makes, and every frame
// updates, each bone with its effects and sounds: a bone and each of its Effect and Sound
// elements cost one, and once the file's bones would cost more than kMaxBoneCost the
// reading of bones stops there, with one log line for the file.
class SpriteFrameFile {
public:
    // Over ten times the bones of the largest file of the game's own data.
    static constexpr int kMaxBoneCost = 512;
    // Over a hundred times the largest ring of the game's own data.
    static constexpr std::int64_t kMaxRingVertices = 1 << 14;

    SpriteFrameFile() = default;
    ~SpriteFrameFile();

    SpriteFrameFile(const SpriteFrameFile&) = delete;
    SpriteFrameFile& operator=(const SpriteFrameFile&) = delete;

    // False when the file cannot be read. '\' in the path is read as '/'.
    bool Load(const std::string& path, ResourceManager& manager);
    // The document's first element that is no "<?...?>" declaration is the root; a document
    // without one is empty. The name tells the log which file it was.
    void Read(const XmlElement& document, ResourceManager& manager, const std::string& name = "");

    int GetBoneCount() const { return static_cast<int>(bones_.size()); }
    // Null for an index out of range.
    const SpriteFrameBoneDef* GetBoneDef(int index) const;
    // The first bone in index order with that name, or -1.
    int FindBone(const ShortKey& name) const;

    const Texture* FindTexture(const ShortKey& key) const;
    const Tov::Font* FindFont(const ShortKey& key) const;
    const Tov::Piece* FindPiece(const ShortKey& key) const;
    const Tov::SoundFile* FindSound(const ShortKey& key) const;
    const EffectFile* FindEffect(const ShortKey& key) const;
    const SpriteFrameAnime* FindAnime(const ShortKey& name) const;
    bool HasAnimes() const { return !animes_.empty(); }

    BLEND_MODE GetBlend() const { return blend_; }
    int GetPhase() const { return phase_; }
    // The bone's own value where its Bone element gave one, else the file's or the neutral one.
    BLEND_MODE GetBoneBlend(int bone) const;
    int GetBonePhase(int bone) const;
    const std::string& GetBoneText(int bone) const;
    ALIGN_TYPE GetBoneAlign(int bone) const;
    // Null when the bone has none.
    const SpriteFrameCollide* GetBoneCollide(int bone) const;
    const SpriteFrameRingParam* GetBoneRing(int bone) const;
    // The vertices that the file's rings take together, in each instance.
    std::int64_t GetRingVertexCount() const { return ring_vertices_; }

    // The vertices of the ribbon that a ring of these points and subdivisions draws.
    static std::int64_t RingVertexCount(int points, int subdivisions);

private:
    void ReadFrame(const XmlElement& frame);
    void ReadBones(const XmlElement& container);
    // One for the bone and one for each effect and sound it shows.
    static int BoneCost(const XmlElement& element);
    int AppendBone(const XmlElement& element, int parent);
    void ReadAnimes(const XmlElement& container);
    void ReadTrack(const XmlElement& track, int bone, SpriteFrameAnime& anime);
    void ReadCollides(const XmlElement& container);
    SpriteFrameEffectParam ReadEffectParam(const XmlElement& element);
    SpriteFrameSoundParam ReadSoundParam(const XmlElement& element);
    // False, with nothing stored, when the ring would overrun the file's vertex budget.
    bool TakeRing(int bone, const SpriteFrameRingParam& ring);

    ResourceManager* manager_ = nullptr;  // while reading
    BLEND_MODE blend_ = BLEND_ALPHA;
    int phase_ = 0;
    std::vector<SpriteFrameBoneDef> bones_;
    ResourceMap<TextureResource> textures_;
    ResourceMap<FontResource> fonts_;
    ResourceMap<SoundResource> sounds_;
    ResourceMap<EffectResource> effects_;
    PieceMap pieces_;
    std::map<ShortKey, std::unique_ptr<SpriteFrameAnime>> animes_;
    std::map<int, BLEND_MODE> bone_blends_;
    std::map<int, int> bone_phases_;
    std::map<int, std::string> bone_texts_;
    std::map<int, ALIGN_TYPE> bone_aligns_;
    std::map<int, SpriteFrameCollide> bone_collides_;
    std::map<int, SpriteFrameRingParam> bone_rings_;
    std::int64_t ring_vertices_ = 0;
    int refused_rings_ = 0;
    int bone_cost_ = 0;
    bool bones_refused_ = false;
};
