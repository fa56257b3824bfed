#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/short_key.h"
#include "gameplay/enemy/enemy_resource.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/stage/stage_action_data.h"
#include "gameplay/stage/telop_data.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

class EffectFile;
class EnemyData;
class ResourceManager;
class SpriteFrameFile;
class XmlElement;

// A named state of a stage script: its actions in file order.
struct StageStateData {
    ShortKey name;
    std::vector<StageActionData> actions;
};

// The stage file: the files the stage uses, its ground objects and captions, its time limit
// and entry states, and its script.
//
// Layout, at the top level of the file (element and attribute names without regard to case,
// except that only children whose first seven characters are exactly "Conditi" are
// conditions):
//   <Enemy> <Any Path= />... </Enemy>   and likewise <Sprite>, <Effect>
//   <Ground> <Any Name= Sprite= ...ground values... />... </Ground>
//   <Telop> <Any Name= Sprite= Anime= CloseAnime= Skip= SkipTime= AnimeEndClose= Time= />...
//   <Stage Time="frames, 0 = no limit" Root="first state" InitAction="state run once" />
//   <State> <Any Name="state"> <ActionName Frame= Name= ...> <Condition Type= Name= Param= />
//       </ActionName>... </Any>... </State>
// Actions name enemy and effect files by their keys (the first seven characters of the base
// name), grounds and telops by their Name. A missing Frame reads -1, AnimeEndClose defaults
// to true, angles are written in degrees. The first of two states, telops or grounds of one
// name is kept. What a file can make is bounded by its cost (every state, action, condition,
// telop and ground, and every 64 bytes of text, cost one): once kMaxCost is spent the rest
// is refused with one log line. A file with none of the seven lists at its top level (one
// that wraps them in a root, say) is an empty stage, and its load logs it.
class StageData {
public:
    static constexpr int kMaxCost = 1 << 16;

    StageData() = default;
    ~StageData();

    StageData(const StageData&) = delete;
    StageData& operator=(const StageData&) = delete;

    // False when the file cannot be read (nothing is loaded).
    bool Load(const std::string& path, ResourceManager& manager);
    // False when the document has none of the seven lists at its top level.
    bool Read(const XmlElement& document, ResourceManager& manager);

    // Null for a key the file does not hold (or whose file did not load).
    const EnemyData* FindEnemy(const ShortKey& key) const;
    const EffectFile* FindEffect(const ShortKey& key) const;
    const SpriteFrameFile* FindSprite(const ShortKey& key) const;
    const GroundData* FindGround(const ShortKey& key) const;
    const TelopData* FindTelop(const ShortKey& key) const;
    const StageStateData* FindState(const ShortKey& key) const;

    int time = 0;
    ShortKey root;
    ShortKey init_action;

    const std::map<ShortKey, std::unique_ptr<StageStateData>>& States() const { return states_; }
    const std::map<ShortKey, TelopData>& Telops() const { return telops_; }
    const GroundDataMap& Grounds() const { return grounds_; }
    // What the file has spent of kMaxCost.
    int GetCost() const { return cost_; }

private:
    void ReadGrounds(const XmlElement& list, ResourceManager& manager);
    void ReadTelopList(const XmlElement& list);
    void ReadStates(const XmlElement& list);
    void ReadAction(const XmlElement& element, StageActionData& action);
    // Takes the cost when the budget holds it; the first refusal is logged.
    bool Spend(int cost);

    std::map<ShortKey, std::unique_ptr<StageStateData>> states_;
    std::map<ShortKey, TelopData> telops_;
    ResourceMap<EnemyResource> enemies_;
    GroundDataMap grounds_;
    ResourceMap<SpriteFrameResource> sprites_;
    ResourceMap<EffectResource> effects_;
    int cost_ = 0;
    bool refused_ = false;
    std::string path_;  // named in the refusal's log line
};
