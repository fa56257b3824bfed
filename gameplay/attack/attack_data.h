#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/short_key.h"
#include "gameplay/attack/attack_time_key.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/sound_resource.h"

class AttackResource;
class AttackData;
class EffectFile;
class ResourceManager;
class XmlElement;

namespace Tov {
class SoundFile;
}

enum ATTACK_KIND : int {
    ATTACK_KIND_BULLET = 0,
    ATTACK_KIND_HOMING = 1,
    ATTACK_KIND_LASER = 2,
    ATTACK_KIND_BLADE = 3,
    ATTACK_KIND_SHIELD = 4,
    ATTACK_KIND_RULER = 5,
};

enum HIT_VEL_TYPE : int {
    HIT_VEL_TYPE_NORMAL = 0,
    HIT_VEL_TYPE_DIR = 1,
};

// Copies per shot: Num (below 1 fires one), the turn between neighbours and the random
// turn of each copy, both in radians.
struct AttackConcurrent {
    int num = 0;
    float offset = 0;
    float range = 0;
};

struct AttackBulletData {
    float speed = 0;
    float speed_spread = 0;
    float rot_speed = 0;  // radians per frame
    float rot_speed_spread = 0;
    float length = 0;
    float front_length = 0;
    float radius = 0;
    float decel = 0;
    float out_radius = 0;
    bool pierce = false;
    ShortKey appear;
    ShortKey end_effect;
};

struct AttackHomingData {
    float speed = 0;
    float min_speed = 0;
    float max_speed = 0;
    float accel = 0;
    float rot_speed = 0;
    float min_rot_speed = 0;
    float max_rot_speed = 0;
    float rot_accel = 0;
    float accel_angle = 0;
    float rot_accel_angle = 0;
    int start_time = 0;
    int search_time = 0;
    float radius = 0;
    float length = 0;
    float front_length = 0;
    float out_radius = 0;
    bool pierce = false;
    ShortKey appear;
};

struct AttackLaserData {
    float radius = 0;
    float length = 0;
    bool pierce = false;
    bool attach = false;
};

struct AttackBladeData {
    float length = 0;
    float radius = 0;
    float energy = 0;
    float repulse_exhaust = 0;
    bool repulse = false;
    bool smash = false;
    ShortKey crash_effect;
    ShortKey repulse_effect;
};

struct AttackShieldData {
    float radius = 0;
    float energy = 0;
    float defense = 0;
    bool attach = false;
    bool hide = false;
    ShortKey break_effect;
};

struct AttackRulerData {
    float radius = 0;
    int hit_end_frame = 0;
    int attack_frame = 0;
    ShortKey attack_effect;
};

// Indexed like ATTACK_KIND. A file without a kind element holds a zeroed bullet block.
using AttackKindBlock = std::variant<AttackBulletData, AttackHomingData, AttackLaserData, AttackBladeData,
                                     AttackShieldData, AttackRulerData>;

// The attack file: what an enemy's shot looks like, what it does when it hits, how it moves
// and how many copies one shot fires.
//
// Layout: three top-level elements of the document, each optional, read in this order
// (names of elements and attributes without regard to case):
//   <Effect> <AnyName Path="effect file" />... </Effect>
//   <TimeKey> <Track Frame= Intp= value.../>... </TimeKey>   tracks as ATTACK_TIME_KEY_TYPE;
//       Effect and Attack keys name a file (Effect=, Attack=) and a turn (Rot=, degrees);
//       Color= is a colour; Hit= a bool; the other tracks a float named like the track,
//       stored as written (RotSpeed keys are radians per frame). Other tags are skipped.
//   <Attack AngleRange= Damage= Exhaust= HitVel= HitVelType="Normal|Dir" End= ItemNum=
//           ItemSpeed= ScoreRate= NotPlayerHit= NotAttackHit= NotGroundHit= OwnerErase=
//           NotNotify= TimeKeyLoopFrame= Effect= HitEffect= AppearEffect= AppearSound=
//           AppearSoundVol=>
//       <Concurrent Num= Offset= Range= />     angles in degrees
//       the first of <Bullet>, <Homing>, <Laser>, <Blade>, <Shield>, <Ruler> sets the kind
//   </Attack>
// Defaults before the file is read: HitVel 1, ScoreRate 1, AppearSoundVol 1. A present Attack
// element reads every missing number as 0, except ScoreRate 1 and AppearSoundVol 0.5; a
// present Bullet reads a missing Decel as 1, Laser and Shield a missing Attach as true.
// Refused, each with one log line:
// - a file with none of the three elements at its top level (one that wraps them in a root
//   element, say) reads as empty;
// - a file that names itself, directly or through the files it names, loses that reference
//   (the cache refuses the load), so an attack never fires itself in a loop of loads;
// - a long chain of files that name the next loads only as deep as the cache allows
//   (ResourceManager::kMaxLoadDepth), so it cannot exhaust the stack;
// - keys past kMaxTimeKeys in one file are skipped: every live attack of the file carries
//   one mark per key;
// - a Concurrent Num above kMaxConcurrent is clamped to it.
class AttackData {
public:
    static constexpr int kMaxConcurrent = 64;
    static constexpr std::size_t kMaxTimeKeys = 4096;

    AttackData() = default;
    ~AttackData();

    AttackData(const AttackData&) = delete;
    AttackData& operator=(const AttackData&) = delete;

    // False when the file cannot be read (the record keeps its defaults).
    bool Load(const std::string& path, ResourceManager& manager);
    // False when the document holds none of the file's elements at its top level.
    bool Read(const XmlElement& document, ResourceManager& manager);

    // Null for a key the file does not hold (or whose file did not load).
    const EffectFile* FindEffect(const ShortKey& key) const;
    const Tov::SoundFile* FindSound(const ShortKey& key) const;
    const AttackData* FindAttack(const ShortKey& key) const;

    const std::vector<AttackTimeKey>& Track(int track) const { return tracks_[static_cast<std::size_t>(track)]; }
    // The keys of every track; each key's value holds its number below this.
    std::size_t TimeKeyCount() const { return time_key_count_; }

    template <typename Block>
    const Block* KindBlock() const
    {
        return std::get_if<Block>(&block);
    }

    int kind = ATTACK_KIND_BULLET;
    ShortKey effect;
    ShortKey hit_effect;
    ShortKey appear_effect;
    float angle_range = 0;
    float damage = 0;
    float exhaust = 0;
    float hit_vel = 1.0f;
    int hit_vel_type = HIT_VEL_TYPE_NORMAL;
    int end = 0;
    int time_key_loop_frame = 0;
    int item_num = 0;
    float item_speed = 0;
    float score_rate = 1.0f;
    bool not_player_hit = false;
    bool not_attack_hit = false;
    bool not_ground_hit = false;
    bool owner_erase = false;
    bool not_notify = false;
    ShortKey appear_sound;
    float appear_sound_volume = 1.0f;
    AttackConcurrent concurrent;
    AttackKindBlock block;

private:
    void ReadEffects(const XmlElement& list, ResourceManager& manager);
    void ReadTimeKeys(const XmlElement& list, ResourceManager& manager);
    void ReadAttack(const XmlElement& element, ResourceManager& manager);
    void ReadConcurrent(const XmlElement& element);
    void ReadKind(const XmlElement& attack, ResourceManager& manager);
    AttackBulletData ReadBullet(const XmlElement& element, ResourceManager& manager);
    AttackHomingData ReadHoming(const XmlElement& element, ResourceManager& manager);
    // What bullets and homing missiles share: their shape, Pierce and Appear.
    template <typename Shot>
    void ReadShot(const XmlElement& element, Shot& shot, ResourceManager& manager);
    AttackLaserData ReadLaser(const XmlElement& element);
    AttackBladeData ReadBlade(const XmlElement& element, ResourceManager& manager);
    AttackShieldData ReadShield(const XmlElement& element, ResourceManager& manager);
    AttackRulerData ReadRuler(const XmlElement& element, ResourceManager& manager);
    bool MayAddTimeKey();
    ShortKey EffectPath(const XmlElement& element, const char* name, ResourceManager& manager);
    ShortKey AttackPath(const XmlElement& element, const char* name, ResourceManager& manager);

    ResourceMap<EffectResource> effects_;
    ResourceMap<SoundResource> sounds_;
    ResourceMap<AttackResource> attacks_;
    std::array<std::vector<AttackTimeKey>, ATTACK_TIME_KEY_COUNT> tracks_;
    std::size_t time_key_count_ = 0;
    bool keys_refused_ = false;
};
