#pragma once

#include <string>

#include "engine/core/short_key.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

class ResourceManager;
class XmlElement;

struct PlayerBlock {
    ShortKey sprite;
    float move_speed = 0;
    float slow_speed = 0;
    float decel = 0;
    float crash_vel = 0;
    float break_vel = 0;
    int knockback_time = 0;
    int reversal_time = 0;
    int repulse_invincible = 0;
    float ruler_move_speed = 0;
    float hit_radius = 0;
    float item_collect_radius = 0;
    float regen_energy = 0;
    float item_energy = 0;
};

struct BladeEnergyBlock {
    float exhaust_energy_rate = 0;
    float exhaust_limit_rate = 0;
    float normal_regen = 0;
    float normal_limit_regen = 0;
    float item_regen = 0;
    float item_limit_regen = 0;
    float reload_regen = 0;
    float crash_regen = 0;
    float cancel_energy_decay = 0;
    float use_regen_energy = 0;
    float use_limit_energy = 0;
    float use_reload_energy = 0;
};

struct BladeSmashBlock {
    ShortKey hit_effect;
    int charge_start_time = 0;
    int charge_time = 0;
    int charge_max_time = 0;
    int ruler_charge_time = 0;
    float length = 0;
    float radius = 0;
    float attack = 0;
    float attack_vel = 0;
    int knockback = 0;
    float exhaust_rate = 0;
    float charge_exhaust_energy = 0;
    float charge_exhaust_limit = 0;
};

struct BladeBlock {
    ShortKey effect;
    ShortKey hit_effect;
    ShortKey repulse_effect;
    ShortKey repulse_hit_effect;
    ShortKey repulse_end_effect;
    ShortKey crash_effect;
    ShortKey ruler_effect;
    ShortKey ruler_hit_effect;
    float length = 0;
    float radius = 0;
    int normal_delay = 0;
    int hit_delay = 0;
    int cancel_time = 0;
    int not_exhaust_time = 0;
    int not_reload_time = 0;
    float attack = 0;
    float repulse_attack = 0;
    float attack_energy_rate = 0;
    float attack_limit_rate = 0;
    float attack_vel = 0;
    int knockback = 0;
    int repulse_interval = 0;
    float ruler_attack = 0;
    int ruler_delay = 0;
    float ruler_length = 0;
    float ruler_radius = 0;
    int hit_item_num = 0;
    int repulse_item_num = 0;
    int crash_item_num = 0;
    int reload_item_num = 0;
    float item_speed = 0;
    BladeEnergyBlock energy;
    BladeSmashBlock smash;
};

struct SpearBlock {
    ShortKey effect;
    ShortKey hit_effect;
    ShortKey crash_effect;
    ShortKey lock_effect;
    float length = 0;
    float radius = 0;
    float speed = 0;
    int time = 0;
    float attack_vel = 0;
    int knockback = 0;
    float ground_exhaust = 0;
    float energy = 0;
    float energy_max = 0;
    float energy_item_rate = 0;
    float energy_decay_rate = 0;
    float attack = 0;
    float attack_max = 0;
    float attack_item_rate = 0;
    float attack_decay_rate = 0;
    int hit_item_num = 0;
    int crash_item_num = 0;
    float item_speed = 0;
};

struct RulerBlock {
    ShortKey effect;
    ShortKey crash_effect;
    ShortKey player_effect;
    float radius = 0;
    float radius_max = 0;
    float radius_item_rate = 0;
    int time = 0;
    int time_max = 0;
    float time_item_rate = 0;
    int crash_item_num = 0;
    float item_speed = 0;
};

struct OverdriveBlock {
    float normal_regen = 0;
    float item_regen = 0;
    float use_regen_energy = 0;
    int delay = 0;
    ShortKey charge_effect;
    ShortKey max_effect;
    ShortKey level_effects[3];
    SpearBlock spear;
    RulerBlock ruler;
};

struct SplashBlock {
    ShortKey effect;
    ShortKey hit_effect;
    float collide_radius = 0;
    float ruler_radius = 0;
    float attack = 0;
    float attack_vel = 0;
    int knockback = 0;
    float exhaust_rate = 0;
    int hit_invincible = 0;
};

struct DashBlock {
    ShortKey effect;
    float move_length = 0;
    int delay = 0;
    int ruler_delay = 0;
    SplashBlock splash;
};

struct ShieldBlock {
    ShortKey hit_effect;
    ShortKey break_effect;
    ShortKey recovery_effect;
    int damage_invincible = 0;
    int break_invincible = 0;
    int revive_invincible = 0;
    int damage_no_move = 0;
    int break_time = 0;
    int serial_damage_time = 0;
    float normal_regen = 0;
    float item_regen = 0;
    float normal_recovery = 0;
    float item_recovery = 0;
    int break_num_max = 0;
    float break_num_decay_rate = 0;
    float use_regen_energy = 0;
    int break_item_num = 0;
    float item_speed = 0;
};

// The fighter's parameter file: its sprite, effects, indicators and the numbers of every move.
//
// Layout (the root may have any name; element and attribute names without regard to case; of
// each element only the first of its name is read):
//   <Effect> <AnyName Path="effect file" />... </Effect>      children without a Path are skipped
//   <Indicate> <AnyName Path="indicator file" />... </Indicate>
//   <Player Sprite= MoveSpeed= ... />
//   <Blade Effect= ... > <Energy ... /> <Smash ... /> </Blade>
//   <Overdrive ... Effect1= Effect2= Effect3= > <Spear ... /> <Ruler ... /> </Overdrive>
//   <Dash ... > <Splash ... /> </Dash>
//   <Shield ... />
// A missing element or attribute reads as 0 (or the zero key). File values become the key of
// their base name, kept even when the file does not load. Spear's energy decay is spelled
// "EnergyDecayRat", as the files have it. RepulseInterval is at least 1.
// A file that holds no element, or is cut short (it ends inside a tag or an open element), is
// no fighter: it does not load, as if it were missing, and one log line names it.
class PlayerData {
public:
    PlayerData() = default;
    ~PlayerData();

    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // False when the file cannot be read, holds no element or is cut short; the data then
    // stays zero.
    bool Load(const std::string& path, ResourceManager& manager);
    void Read(const XmlElement& document, ResourceManager& manager);

    // Null for a key the file does not hold or whose file did not load.
    const SpriteFrameFile* FindSprite(const ShortKey& key) const;
    const EffectFile* FindEffect(const ShortKey& key) const;
    const IndicateData* FindIndicate(const ShortKey& key) const;

    PlayerBlock player;
    BladeBlock blade;
    OverdriveBlock overdrive;
    DashBlock dash;
    ShieldBlock shield;

private:
    class Reader;

    void ReadPlayer(const Reader& in);
    void ReadBlade(const Reader& in);
    void ReadOverdrive(const Reader& in);
    void ReadDash(const Reader& in);
    void ReadShield(const Reader& in);

    ResourceMap<SpriteFrameResource> sprites_;
    ResourceMap<EffectResource> effects_;
    ResourceMap<IndicateResource> indicates_;
};
