#pragma once

#include <map>
#include <memory>

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

class EffectFile;
class ResourceManager;
class SpriteFrameFile;
class XmlElement;

// One ground object of a stage file's Ground list: the sprite frame it shows, its
// animations, its drift and spin, its life and its collision body.
//
// Layout (one child of the list, any element name; attribute names without regard to case):
//   <Wall Name= Sprite="path" Anime= StartAnime= EndAnime= HitEffect="path" Speed="x,y"
//         RotSpeed="degrees per frame" Time="frames, 0 or less unlimited" Hit="true"
//         NotPlayerHit= NotEnemyHit= NotAttackHit= AttackErase="true" AttackHitEffect="true" />
// Missing numbers read as 0 and missing switches as false, except AttackErase and
// AttackHitEffect, which are on unless given as something other than "true". The sprite
// frame and the effect are held by the definition until it is deleted.
class GroundData {
public:
    GroundData() = default;
    ~GroundData();

    GroundData(const GroundData&) = delete;
    GroundData& operator=(const GroundData&) = delete;

    void Read(const XmlElement& element, ResourceManager& manager);

    // Null for a key the definition does not hold (or whose file did not load).
    const SpriteFrameFile* FindSprite(const ShortKey& key) const;
    const EffectFile* FindEffect(const ShortKey& key) const;

    ShortKey sprite;
    ShortKey anime;
    ShortKey start_anime;
    ShortKey end_anime;
    ShortKey hit_effect;
    Vec2 speed;
    float rot_speed = 0;  // radians per frame, in [0, 2π]
    int time = 0;
    bool hit = false;
    bool not_player_hit = false;
    bool not_enemy_hit = false;
    bool not_attack_hit = false;
    bool attack_erase = true;
    bool attack_hit_effect = true;

private:
    ResourceMap<SpriteFrameResource> sprites_;
    ResourceMap<EffectResource> effects_;
};

using GroundDataMap = std::map<ShortKey, std::unique_ptr<GroundData>>;

// Reads every child of a stage file's Ground element into the map under its Name. A name
// that is already there is refused before its files are loaded.
void ReadGroundList(const XmlElement& list, GroundDataMap& grounds, ResourceManager& manager);
