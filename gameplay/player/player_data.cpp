/*
 * Reads the fighter's XML parameter file into its five blocks and keeps the sprite, effect and
 * indicator files it names. Load rejects an unreadable, cut-short or empty document, then Read
 * takes the root's named children one by one, each through a Reader that carries the element, this
 * data and the resource manager. Every file path a Reader meets goes into one of the three maps,
 * and the block keeps only its key; the Find methods look files up by that key later, and the
 * destructor releases all three maps.
 */
#include "gameplay/player/player_data.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "presentation/resource/resource_manager.h"

// One element of the file with the maps its file values go into.
class PlayerData::Reader {
public:
    // Holds references only, so a Reader must not outlive the element, the data or the manager it
    // was made from.
    Reader(const XmlElement& element, PlayerData& data, ResourceManager& manager)
        : element_(element), data_(data), manager_(manager)
    {
    }

    // A Reader for the first child of that name, sharing this one's data and manager, or nullopt
    // when there is none.
    std::optional<Reader> Child(const char* name) const
    {
        if (const XmlElement* child = element_.FindChild(name))
            return Reader(*child, data_, manager_);
        return std::nullopt;
    }

    // A missing attribute is handed to the parser as an empty string.
    float Float(const char* name) const { return ParseFloat(element_.AttributeOr(name, "")); }
    int Int(const char* name) const { return ParseInt(element_.AttributeOr(name, "")); }
    // Both put the file into this data's own maps and return its key, so the blocks hold keys
    // while the files stay owned by PlayerData.
    ShortKey Effect(const char* name) const { return Acquire(data_.effects_, name); }
    ShortKey Sprite(const char* name) const { return Acquire(data_.sprites_, name); }

    // Every child with a non-empty Path goes into the map.
    template <typename R>
    void AcquireList(ResourceMap<R>& map) const
    {
        // The child's own name is never looked at; only its Path attribute counts.
        for (const auto& child : element_.Children())
            if (const std::string path = child->AttributeOr("Path", ""); !path.empty())
                AcquireIntoMap(map, path, manager_);
    }

    PlayerData& Data() const { return data_; }

private:
    template <typename R>
    ShortKey Acquire(ResourceMap<R>& map, const char* name) const
    {
        const std::string path = element_.AttributeOr(name, "");
        // An empty or missing attribute gives the default key and acquires nothing.
        return path.empty() ? ShortKey() : AcquireIntoMap(map, path, manager_);
    }

    const XmlElement& element_;
    PlayerData& data_;
    ResourceManager& manager_;
};

// Releases what every Acquire and AcquireList call put into the three maps.
PlayerData::~PlayerData()
{
    ReleaseAllInMap(sprites_);
    ReleaseAllInMap(effects_);
    ReleaseAllInMap(indicates_);
}

bool PlayerData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    const XmlLoad load = document.LoadDocument(path);
    // An unreadable file fails without a log line; the two cases below log before failing.
    if (load == XmlLoad::kUnreadable)
        return false;
    if (load == XmlLoad::kCutShort) {
        Log::Write("△ player file \"%s\" ends inside a tag, a comment or an open element: it is cut short and "
                   "makes no fighter",
                   path.c_str());
        return false;
    }
    // The document parsed but has no root element.
    if (document.RootElement() == nullptr) {
        Log::Write("△ player file \"%s\" holds no element and makes no fighter", path.c_str());
        return false;
    }
    // Reached only after all three checks, so Read always starts from a parsed root.
    Read(document, manager);
    return true;
}

void PlayerData::Read(const XmlElement& document, ResourceManager& manager)
{
    // Checked again because Read can be called directly with any document; with no root nothing is
    // changed.
    const XmlElement* root = document.RootElement();
    if (!root)
        return;
    const Reader in(*root, *this, manager);
    // Each section is optional: one that is absent leaves its block or map as it was, and the
    // order of the calls follows the file's layout, not a dependency between them.
    if (auto list = in.Child("Effect"))
        list->AcquireList(effects_);
    if (auto list = in.Child("Indicate"))
        list->AcquireList(indicates_);
    if (auto element = in.Child("Player"))
        ReadPlayer(*element);
    if (auto element = in.Child("Blade"))
        ReadBlade(*element);
    if (auto element = in.Child("Overdrive"))
        ReadOverdrive(*element);
    if (auto element = in.Child("Dash"))
        ReadDash(*element);
    if (auto element = in.Child("Shield"))
        ReadShield(*element);
}

void PlayerData::ReadPlayer(const Reader& in)
{
    // Every listed attribute of a present Player element is rewritten, whether or not the file
    // gives it.
    PlayerBlock& p = player;
    p.sprite = in.Sprite("Sprite");
    p.move_speed = in.Float("MoveSpeed");
    p.slow_speed = in.Float("SlowSpeed");
    p.decel = in.Float("Decel");
    p.crash_vel = in.Float("CrashVel");
    p.break_vel = in.Float("BreakVel");
    p.knockback_time = in.Int("KnockbackTime");
    p.reversal_time = in.Int("ReversalTime");
    p.repulse_invincible = in.Int("RepulseInvincible");
    p.ruler_move_speed = in.Float("RulerMoveSpeed");
    p.hit_radius = in.Float("HitRadius");
    p.item_collect_radius = in.Float("ItemCollectRadius");
    p.regen_energy = in.Float("RegenEnergy");
    p.item_energy = in.Float("ItemEnergy");
}

void PlayerData::ReadBlade(const Reader& in)
{
    BladeBlock& b = blade;
    b.effect = in.Effect("Effect");
    b.hit_effect = in.Effect("HitEffect");
    b.repulse_effect = in.Effect("RepulseEffect");
    b.repulse_hit_effect = in.Effect("RepulseHitEffect");
    b.repulse_end_effect = in.Effect("RepulseEndEffect");
    b.crash_effect = in.Effect("CrashEffect");
    b.ruler_effect = in.Effect("RulerEffect");
    b.ruler_hit_effect = in.Effect("RulerHitEffect");
    b.length = in.Float("Length");
    b.radius = in.Float("Radius");
    b.normal_delay = in.Int("NormalDelay");
    b.hit_delay = in.Int("HitDelay");
    b.cancel_time = in.Int("CancelTime");
    b.not_exhaust_time = in.Int("NotExhaustTime");
    b.not_reload_time = in.Int("NotReloadTime");
    b.attack = in.Float("Attack");
    b.repulse_attack = in.Float("RepulseAttack");
    b.attack_energy_rate = in.Float("AttackEnergyRate");
    b.attack_limit_rate = in.Float("AttackLimitRate");
    b.attack_vel = in.Float("AttackVel");
    b.knockback = in.Int("Knockback");
    // A streak counts its hits modulo this, so it is never below 1.
    b.repulse_interval = std::max(in.Int("RepulseInterval"), 1);
    b.ruler_attack = in.Float("RulerAttack");
    b.ruler_delay = in.Int("RulerDelay");
    b.ruler_length = in.Float("RulerLength");
    b.ruler_radius = in.Float("RulerRadius");
    b.hit_item_num = in.Int("HitItemNum");
    b.repulse_item_num = in.Int("RepulseItemNum");
    b.crash_item_num = in.Int("CrashItemNum");
    b.reload_item_num = in.Int("ReloadItemNum");
    b.item_speed = in.Float("ItemSpeed");
    // Energy and Smash are read only when their elements exist, so, unlike the flat attributes
    // above, a missing one keeps whatever values its block held before.
    if (auto energy = in.Child("Energy")) {
        BladeEnergyBlock& e = b.energy;
        e.exhaust_energy_rate = energy->Float("ExhaustEnergyRate");
        e.exhaust_limit_rate = energy->Float("ExhaustLimitRate");
        e.normal_regen = energy->Float("NormalRegen");
        e.normal_limit_regen = energy->Float("NormalLimitRegen");
        e.item_regen = energy->Float("ItemRegen");
        e.item_limit_regen = energy->Float("ItemLimitRegen");
        e.reload_regen = energy->Float("ReloadRegen");
        e.crash_regen = energy->Float("CrashRegen");
        e.cancel_energy_decay = energy->Float("CancelEnergyDecay");
        e.use_regen_energy = energy->Float("UseRegenEnergy");
        e.use_limit_energy = energy->Float("UseLimitEnergy");
        e.use_reload_energy = energy->Float("UseReloadEnergy");
    }
    if (auto smash = in.Child("Smash")) {
        BladeSmashBlock& s = b.smash;
        s.hit_effect = smash->Effect("HitEffect");
        s.charge_start_time = smash->Int("ChargeStartTime");
        s.charge_time = smash->Int("ChargeTime");
        s.charge_max_time = smash->Int("ChargeMaxTime");
        s.ruler_charge_time = smash->Int("RulerChargeTime");
        s.length = smash->Float("Length");
        s.radius = smash->Float("Radius");
        s.attack = smash->Float("Attack");
        s.attack_vel = smash->Float("AttackVel");
        s.knockback = smash->Int("Knockback");
        s.exhaust_rate = smash->Float("ExhaustRate");
        s.charge_exhaust_energy = smash->Float("ChargeExhaustEnergy");
        s.charge_exhaust_limit = smash->Float("ChargeExhaustLimit");
    }
}

void PlayerData::ReadOverdrive(const Reader& in)
{
    OverdriveBlock& o = overdrive;
    o.normal_regen = in.Float("NormalRegen");
    o.item_regen = in.Float("ItemRegen");
    o.use_regen_energy = in.Float("UseRegenEnergy");
    o.delay = in.Int("Delay");
    o.charge_effect = in.Effect("ChargeEffect");
    o.max_effect = in.Effect("MaxEffect");
    // Levels 0 to 2 read the attributes Effect1 to Effect3 into level_effects[0] to [2].
    for (int level = 0; level < 3; ++level)
        o.level_effects[level] = in.Effect(("Effect" + std::to_string(level + 1)).c_str());
    if (auto spear = in.Child("Spear")) {
        SpearBlock& s = o.spear;
        s.effect = spear->Effect("Effect");
        s.hit_effect = spear->Effect("HitEffect");
        s.crash_effect = spear->Effect("CrashEffect");
        s.lock_effect = spear->Effect("LockEffect");
        s.length = spear->Float("Length");
        s.radius = spear->Float("Radius");
        s.speed = spear->Float("Speed");
        s.time = spear->Int("Time");
        s.attack_vel = spear->Float("AttackVel");
        s.knockback = spear->Int("Knockback");
        s.ground_exhaust = spear->Float("GroundExhaust");
        s.energy = spear->Float("Energy");
        s.energy_max = spear->Float("EnergyMax");
        s.energy_item_rate = spear->Float("EnergyItemRate");
        // The attribute is looked up by this exact name, which differs from the field's; renaming
        // it here would stop the files' values from being found.
        s.energy_decay_rate = spear->Float("EnergyDecayRat");
        s.attack = spear->Float("Attack");
        s.attack_max = spear->Float("AttackMax");
        s.attack_item_rate = spear->Float("AttackItemRate");
        s.attack_decay_rate = spear->Float("AttackDecayRate");
        s.hit_item_num = spear->Int("HitItemNum");
        s.crash_item_num = spear->Int("CrashItemNum");
        s.item_speed = spear->Float("ItemSpeed");
    }
    if (auto ruler = in.Child("Ruler")) {
        RulerBlock& r = o.ruler;
        r.effect = ruler->Effect("Effect");
        r.crash_effect = ruler->Effect("CrashEffect");
        r.player_effect = ruler->Effect("PlayerEffect");
        r.radius = ruler->Float("Radius");
        r.radius_max = ruler->Float("RadiusMax");
        r.radius_item_rate = ruler->Float("RadiusItemRate");
        r.time = ruler->Int("Time");
        r.time_max = ruler->Int("TimeMax");
        r.time_item_rate = ruler->Float("TimeItemRate");
        r.crash_item_num = ruler->Int("CrashItemNum");
        r.item_speed = ruler->Float("ItemSpeed");
    }
}

void PlayerData::ReadDash(const Reader& in)
{
    DashBlock& d = dash;
    d.effect = in.Effect("Effect");
    d.move_length = in.Float("MoveLength");
    d.delay = in.Int("Delay");
    d.ruler_delay = in.Int("RulerDelay");
    if (auto splash = in.Child("Splash")) {
        SplashBlock& s = d.splash;
        s.effect = splash->Effect("Effect");
        s.hit_effect = splash->Effect("HitEffect");
        s.collide_radius = splash->Float("CollideRadius");
        s.ruler_radius = splash->Float("RulerRadius");
        s.attack = splash->Float("Attack");
        s.attack_vel = splash->Float("AttackVel");
        s.knockback = splash->Int("Knockback");
        s.exhaust_rate = splash->Float("ExhaustRate");
        s.hit_invincible = splash->Int("HitInvincible");
    }
}

void PlayerData::ReadShield(const Reader& in)
{
    ShieldBlock& s = shield;
    s.hit_effect = in.Effect("HitEffect");
    s.break_effect = in.Effect("BreakEffect");
    s.recovery_effect = in.Effect("RecoveryEffect");
    s.damage_invincible = in.Int("DamageInvincible");
    s.break_invincible = in.Int("BreakInvincible");
    s.revive_invincible = in.Int("ReviveInvincible");
    s.damage_no_move = in.Int("DamageNoMove");
    s.break_time = in.Int("BreakTime");
    s.serial_damage_time = in.Int("SerialDamageTime");
    s.normal_regen = in.Float("NormalRegen");
    s.item_regen = in.Float("ItemRegen");
    s.normal_recovery = in.Float("NormalRecovery");
    s.item_recovery = in.Float("ItemRecovery");
    s.break_num_max = in.Int("BreakNumMax");
    s.break_num_decay_rate = in.Float("BreakNumDecayRate");
    s.use_regen_energy = in.Float("UseRegenEnergy");
    s.break_item_num = in.Int("BreakItemNum");
    s.item_speed = in.Float("ItemSpeed");
}

// The key is one that Sprite returned while reading; FindByKey decides the null case for any other
// key.
const SpriteFrameFile* PlayerData::FindSprite(const ShortKey& key) const
{
    return FindByKey(sprites_, key);
}

const EffectFile* PlayerData::FindEffect(const ShortKey& key) const
{
    return FindByKey(effects_, key);
}

const IndicateData* PlayerData::FindIndicate(const ShortKey& key) const
{
    return FindByKey(indicates_, key);
}
