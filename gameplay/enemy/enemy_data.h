#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "gameplay/enemy/enemy_action_data.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

class AttackData;
class AttackResource;
class EffectFile;
class EnemyResource;
class ResourceManager;
class SpriteFrameFile;
class XmlElement;

namespace Tov {
class SoundFile;
}

using EnemyState = std::vector<std::unique_ptr<EnemyActionData>>;

// The enemy file: body values, the files the enemy uses and its behaviour script.
//
// Layout (the root may have any name; element and attribute names without regard to case,
// except that only elements named exactly "Condition" are conditions):
//   <Enemy Life= Decel= DamageInvincible= Defense= ExhaustRate= ReduceVel= ReduceKnockback=
//          BodyDamage= BodyDamageVel= ItemNum= ItemSpeed= ScoreRate= CrashKnockback=
//          CrashVel= CollideRadius= CollideFrame= Hit= GroundHit= PlayerHit= Repulse=
//          NotRepulseNotify= NoCount= Boss= OutField= NoIndicate= DeadColor= PreviewName=
//          Sprite="sprite-frame file" />
//   <Attack> <Any Path= />... </Attack>   and likewise <Child>, <Effect>, <Sound>
//   <State Root= Resident= Damage= ...aliases...>
//       <Any Name="state"> <ActionName Time= Continue= Once= ...> <Condition Type= Param= Not= />
//       </ActionName>... </Any>...
//   </State>
// Defaults: a record without an Enemy element keeps the constructed values (Repulse true,
// DeadColor opaque white); a present Enemy element reads the rates as 1.0, Hit, GroundHit and
// PlayerHit as true, Repulse as false and DeadColor as "255,64,64,255". Action names and
// condition types ignore case and are compared as whole texts; the Type, Axis, Pos and Dir
// words are compared exactly on their first seven characters. Angles are written in degrees.
// Dropped with a log line: unnamed and repeated states (their actions are deleted), actions
// and conditions past kMaxScriptEntries in one file, and the child lists of a file loaded
// more than kMaxChildDepth files deep below another enemy file. A file that names itself as
// a child finds nothing under that key: the cache refuses the load.
class EnemyData {
public:
    static constexpr int kMaxScriptEntries = 4096;
    static constexpr int kMaxChildDepth = 8;

    EnemyData() = default;
    ~EnemyData();

    EnemyData(const EnemyData&) = delete;
    EnemyData& operator=(const EnemyData&) = delete;

    // False when the file cannot be read (the record keeps its defaults).
    bool Load(const std::string& path, ResourceManager& manager);
    void Read(const XmlElement& document, ResourceManager& manager);

    // Null for a key the file does not hold (or whose file did not load).
    const SpriteFrameFile* FindSprite(const ShortKey& key) const;
    const AttackData* FindAttack(const ShortKey& key) const;
    const EnemyData* FindChild(const ShortKey& key) const;
    const EffectFile* FindEffect(const ShortKey& key) const;
    const Tov::SoundFile* FindSound(const ShortKey& key) const;

    const EnemyState* FindState(const ShortKey& name) const;
    // The state stored for the alias, or the zero key.
    ShortKey ResolveAlias(const ShortKey& alias) const;

    const std::map<ShortKey, EnemyState>& States() const { return states_; }
    const std::map<ShortKey, ShortKey>& Aliases() const { return aliases_; }

    ShortKey sprite;
    std::string preview_name;
    int life = 0;
    float decel = 0;
    int damage_invincible = 0;
    float defense = 1.0f;
    float exhaust_rate = 1.0f;
    float reduce_vel = 1.0f;
    float reduce_knockback = 1.0f;
    float body_damage = 0;
    float body_damage_vel = 0;
    int item_num = 0;
    float item_speed = 0;
    float score_rate = 1.0f;
    int crash_knockback = 0;
    float crash_vel = 0;
    float collide_radius = 0;
    bool collide_frame = false;
    bool hit = true;
    bool ground_hit = true;
    bool player_hit = true;
    bool repulse = true;
    bool not_repulse_notify = false;
    bool no_count = false;
    bool boss = false;
    bool out_field = false;
    bool no_indicate = false;
    Color dead_color = Color::FromArgb(0xFFFFFFFF);

private:
    void ReadEnemy(const XmlElement& element, ResourceManager& manager);
    void ReadState(const XmlElement& element, ResourceManager& manager);
    std::unique_ptr<EnemyActionData> ReadAction(const XmlElement& element, ResourceManager& manager);
    void ReadBlock(const XmlElement& element, EnemyActionData& action, ResourceManager& manager);
    EnemyAttackData ReadAttackBlock(const XmlElement& element, ResourceManager& manager);
    EnemyCondition ReadCondition(const XmlElement& element) const;
    ShortKey AcquireChild(const std::string& path, ResourceManager& manager);
    bool TakeScriptEntry();

    ResourceMap<SpriteFrameResource> sprites_;
    ResourceMap<AttackResource> attacks_;
    ResourceMap<EnemyResource> children_;
    ResourceMap<EffectResource> effects_;
    ResourceMap<SoundResource> sounds_;
    std::map<ShortKey, EnemyState> states_;
    std::map<ShortKey, ShortKey> aliases_;
    int script_entries_ = 0;
    bool entries_refused_ = false;
    bool depth_refused_ = false;
    std::string path_;  // named in the refusals' log lines
};
