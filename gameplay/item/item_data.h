#pragma once

#include <string>

#include "engine/core/short_key.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_map.h"

class EffectFile;
class ResourceManager;
class SoundResource;
class XmlElement;

namespace Tov {
class SoundFile;
}

// The item file: how every item looks, moves, is drawn to the fighter and sounds.
//
// Layout (the root may have any name; its children, names without regard to case):
//   <Effect> <AnyName Path="effect file" />... </Effect>   children without a Path are skipped
//   <Item Effect="effect file" Sound="sound file" SoundVol= Time= Speed= Decel= Gravity=
//         GravityMax= GravityTime= CollideRadius= CollectRadius= AutoCollectRadius=
//         CollectAccel= CollectSpeedMax= CollectTime= DeleteHeight= FieldOutRadius= />
// Every number of a read Item element that is missing reads as 0, SoundVol included (it is
// 1 only without an Item element). Durations are frames; distances and speeds are pixels
// (per frame).
class ItemData {
public:
    ItemData() = default;
    ~ItemData();

    ItemData(const ItemData&) = delete;
    ItemData& operator=(const ItemData&) = delete;

    // False when the file cannot be read.
    bool Load(const std::string& path, ResourceManager& manager);
    void Read(const XmlElement& document, ResourceManager& manager);

    // Null for a key the file does not hold (or whose file did not load).
    const EffectFile* FindEffect(const ShortKey& key) const;
    // Null without a collect sound.
    const Tov::SoundFile* GetSound() const;

    ShortKey effect;
    int time = 0;
    float speed = 0;
    float decel = 0;
    float gravity = 0;
    float gravity_max = 0;
    int gravity_time = 0;
    float collide_radius = 0;
    float collect_radius = 0;
    float auto_collect_radius = 0;
    float collect_accel = 0;
    float collect_speed_max = 0;
    int collect_time = 0;
    float delete_height = 0;
    float field_out_radius = 0;
    float sound_volume = 1.0f;

private:
    void ReadItem(const XmlElement& element, ResourceManager& manager);

    ResourceMap<EffectResource> effects_;
    SoundResource* sound_ = nullptr;
};
