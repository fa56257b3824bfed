/*
 * Loads an attack file from XML into one AttackData. Load reads the document, and Read dispatches
 * to the three optional top-level sections, each of which fills public fields or the time-key
 * tracks. Every file path named by an attribute is acquired through the ResourceManager into one
 * of three ShortKey maps, and the record stores only the key. The Find methods look those keys
 * back up, and the destructor releases all three maps. The kind comes from the first kind child
 * found in ATTACK_KIND order, and its reader returns the block that is stored in the variant.
 */
#include "gameplay/attack/attack_data.h"

#include "engine/core/angle.h"
#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/vec2.h"
#include "engine/core/xml_element.h"
#include "gameplay/attack/attack_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

// A missing attribute parses the given fallback text instead, so callers pick a default per
// attribute.
float FloatOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseFloat(element.AttributeOr(name, fallback));
}

float DegreesOf(const XmlElement& element, const char* name)
{
    // Degrees become radians, e.g. 90 gives about 1.5708.
    return FloatOf(element, name) * kDegreesToRadians;
}

int IntOf(const XmlElement& element, const char* name)
{
    return ParseInt(element.AttributeOr(name, ""));
}

bool BoolOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseBool(element.AttributeOr(name, fallback));
}

// The order must match the ATTACK_KIND values, because ReadKind indexes this array by kind.
constexpr const char* kKindNames[] = {"Bullet", "Homing", "Laser", "Blade", "Shield", "Ruler"};

}  // namespace

AttackData::~AttackData()
{
    // Releases every effect, sound and attack file that the readers acquired.
    ReleaseAllInMap(effects_);
    ReleaseAllInMap(sounds_);
    ReleaseAllInMap(attacks_);
}

bool AttackData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    if (!document.Load(path))
        return false;
    // Only a document that fails to load gives false; a document with no known sections still
    // returns true after one log line.
    if (!Read(document, manager))
        Log::Write("▽ \"%s\" holds no Effect, TimeKey or Attack element at its top level; the attack is empty",
                   path.c_str());
    return true;
}

bool AttackData::Read(const XmlElement& document, ResourceManager& manager)
{
    const XmlElement* effects = document.FindChild("Effect");
    const XmlElement* keys = document.FindChild("TimeKey");
    const XmlElement* attack = document.FindChild("Attack");
    if (effects)
        ReadEffects(*effects, manager);
    if (keys)
        ReadTimeKeys(*keys, manager);
    if (attack)
        ReadAttack(*attack, manager);
    // True when at least one of the three sections is present.
    return effects || keys || attack;
}

void AttackData::ReadEffects(const XmlElement& list, ResourceManager& manager)
{
    // Child tag names are not checked, and a child whose Path is missing or empty acquires
    // nothing.
    for (const auto& child : list.Children())
        if (const std::string path = child->AttributeOr("Path", ""); !path.empty())
            AcquireIntoMap(effects_, path, manager);
}

void AttackData::ReadTimeKeys(const XmlElement& list, ResourceManager& manager)
{
    for (const auto& child : list.Children()) {
        const int track = AttackTimeKeyTrackOf(child->Name().c_str());
        // Tags that name no track are skipped before the limit check, so they never use up the key
        // budget.
        if (track < 0)
            continue;
        // Returns rather than continues, so once the limit is hit every later child of the list is
        // ignored.
        if (!MayAddTimeKey())
            return;
        AttackTimeKey key;
        key.frame = static_cast<std::uint32_t>(ParseInt(child->AttributeOr("Frame", "")));
        key.intp = ParseIntp(child->AttributeOr("Intp", ""));
        switch (track) {
        case ATTACK_TIME_KEY_EFFECT:
            // Effect and Attack keys store a turn in radians together with the acquired file's
            // key.
            key.value = ATTACK_TIME_KEY_PARAM::FromFloat(DegreesOf(*child, "Rot"), EffectPath(*child, "Effect", manager));
            break;
        case ATTACK_TIME_KEY_ATTACK:
            key.value = ATTACK_TIME_KEY_PARAM::FromFloat(DegreesOf(*child, "Rot"), AttackPath(*child, "Attack", manager));
            break;
        case ATTACK_TIME_KEY_COLOR:
            key.value = ATTACK_TIME_KEY_PARAM::FromColor(ParseColor(child->AttributeOr("Color", "255,255,255,255")));
            break;
        case ATTACK_TIME_KEY_HIT:
            key.value = ATTACK_TIME_KEY_PARAM::FromFlag(BoolOf(*child, "Hit"));
            break;
        default:
            // The remaining tracks read an attribute named like the tag itself, e.g. a Speed tag
            // reads its Speed attribute.
            key.value = ATTACK_TIME_KEY_PARAM::FromFloat(FloatOf(*child, child->Name().c_str()));
            break;
        }
        // Numbers run in file order across all tracks, so every key gets a distinct number below
        // TimeKeyCount.
        key.value.SetNumber(static_cast<std::uint32_t>(time_key_count_++));
        tracks_[static_cast<std::size_t>(track)].push_back(key);
    }
}

bool AttackData::MayAddTimeKey()
{
    if (time_key_count_ < kMaxTimeKeys)
        return true;
    // keys_refused_ limits the warning to one log line per file, however many keys are skipped.
    if (!keys_refused_)
        Log::Write("▽ an attack file holds more than %zu time keys; the keys beyond are skipped", kMaxTimeKeys);
    keys_refused_ = true;
    return false;
}

void AttackData::ReadAttack(const XmlElement& element, ResourceManager& manager)
{
    // Each missing attribute takes the parsed fallback rather than the field's prior default, so
    // ScoreRate falls back to "1.0", AppearSoundVol to "0.5" and the rest to "".
    angle_range = DegreesOf(element, "AngleRange");
    damage = FloatOf(element, "Damage");
    exhaust = FloatOf(element, "Exhaust");
    hit_vel = FloatOf(element, "HitVel");
    end = IntOf(element, "End");
    not_player_hit = BoolOf(element, "NotPlayerHit");
    not_attack_hit = BoolOf(element, "NotAttackHit");
    not_ground_hit = BoolOf(element, "NotGroundHit");
    item_num = IntOf(element, "ItemNum");
    item_speed = FloatOf(element, "ItemSpeed");
    score_rate = FloatOf(element, "ScoreRate", "1.0");
    // HitVelType is Dir only when it matches "Dir" regardless of case; any other value, including
    // none, gives Normal.
    hit_vel_type = EqualsIgnoreCase(element.AttributeOr("HitVelType", ""), "Dir") ? HIT_VEL_TYPE_DIR
                                                                                     : HIT_VEL_TYPE_NORMAL;
    appear_sound_volume = FloatOf(element, "AppearSoundVol", "0.5");
    time_key_loop_frame = IntOf(element, "TimeKeyLoopFrame");
    owner_erase = BoolOf(element, "OwnerErase");
    not_notify = BoolOf(element, "NotNotify");
    effect = EffectPath(element, "Effect", manager);
    hit_effect = EffectPath(element, "HitEffect", manager);
    appear_effect = EffectPath(element, "AppearEffect", manager);
    if (const std::string* path = element.Attribute("AppearSound"); path && !path->empty())
        appear_sound = AcquireIntoMap(sounds_, *path, manager);
    // Without a Concurrent child the concurrent values keep their defaults.
    if (const XmlElement* child = element.FindChild("Concurrent"))
        ReadConcurrent(*child);
    ReadKind(element, manager);
}

void AttackData::ReadConcurrent(const XmlElement& element)
{
    concurrent.num = IntOf(element, "Num");
    concurrent.offset = DegreesOf(element, "Offset");
    concurrent.range = DegreesOf(element, "Range");
    // A value above the cap is cut down to it, e.g. 100 becomes 64.
    if (concurrent.num > kMaxConcurrent) {
        Log::Write("▽ an attack's Concurrent Num %d is more than %d and is cut to it", concurrent.num,
                   kMaxConcurrent);
        concurrent.num = kMaxConcurrent;
    }
}

void AttackData::ReadKind(const XmlElement& attack, ResourceManager& manager)
{
    // The first kind found in index order wins, so an Attack holding both Blade and Bullet becomes
    // a bullet. With no kind child, kind and block keep their defaults.
    for (int index = ATTACK_KIND_BULLET; index <= ATTACK_KIND_RULER; ++index) {
        const XmlElement* element = attack.FindChild(kKindNames[index]);
        if (!element)
            continue;
        kind = index;
        switch (index) {
        case ATTACK_KIND_BULLET:
            block = ReadBullet(*element, manager);
            break;
        case ATTACK_KIND_HOMING:
            block = ReadHoming(*element, manager);
            break;
        case ATTACK_KIND_LASER:
            block = ReadLaser(*element);
            break;
        case ATTACK_KIND_BLADE:
            block = ReadBlade(*element, manager);
            break;
        case ATTACK_KIND_SHIELD:
            block = ReadShield(*element, manager);
            break;
        case ATTACK_KIND_RULER:
            block = ReadRuler(*element, manager);
            break;
        }
        return;
    }
}

AttackBulletData AttackData::ReadBullet(const XmlElement& e, ResourceManager& manager)
{
    AttackBulletData b;
    // In each pair, x is the base value and y is the spread that InitKind draws around it.
    const Vec2 speed = ParseVec2(e.AttributeOr("Speed", ""));
    const Vec2 rot = ParseVec2(e.AttributeOr("RotSpeed", ""));
    b.speed = speed.x;
    b.speed_spread = speed.y;
    // The turn rate is written in degrees per frame and stored in radians per frame.
    b.rot_speed = rot.x * kDegreesToRadians;
    b.rot_speed_spread = rot.y * kDegreesToRadians;
    ReadShot(e, b, manager);
    // A Decel of 1 leaves speed unchanged from frame to frame.
    b.decel = FloatOf(e, "Decel", "1.0");
    b.end_effect = EffectPath(e, "EndEffect", manager);
    return b;
}

AttackHomingData AttackData::ReadHoming(const XmlElement& e, ResourceManager& manager)
{
    AttackHomingData h;
    h.speed = FloatOf(e, "Speed");
    h.min_speed = FloatOf(e, "MinSpeed");
    h.max_speed = FloatOf(e, "MaxSpeed");
    h.accel = FloatOf(e, "Accel");
    h.rot_speed = DegreesOf(e, "RotSpeed");
    h.min_rot_speed = DegreesOf(e, "MinRotSpeed");
    h.max_rot_speed = DegreesOf(e, "MaxRotSpeed");
    h.rot_accel = DegreesOf(e, "RotAccel");
    h.accel_angle = DegreesOf(e, "AccelAngle");
    h.rot_accel_angle = DegreesOf(e, "RotAccelAngle");
    // Both values are frame counts that AttackHoming compares against Frame().
    h.start_time = IntOf(e, "StartTime");
    h.search_time = IntOf(e, "SearchTime");
    ReadShot(e, h, manager);
    return h;
}

template <typename Shot>
void AttackData::ReadShot(const XmlElement& e, Shot& shot, ResourceManager& manager)
{
    shot.radius = FloatOf(e, "Radius");
    shot.length = FloatOf(e, "Length");
    shot.front_length = FloatOf(e, "FrontLength");
    shot.out_radius = FloatOf(e, "OutRadius");
    shot.pierce = BoolOf(e, "Pierce");
    shot.appear = AttackPath(e, "Appear", manager);
}

AttackLaserData AttackData::ReadLaser(const XmlElement& e)
{
    AttackLaserData l;
    l.radius = FloatOf(e, "Radius");
    l.length = FloatOf(e, "Length");
    l.pierce = BoolOf(e, "Pierce");
    // Attach defaults to true when the attribute is missing.
    l.attach = BoolOf(e, "Attach", "true");
    return l;
}

AttackBladeData AttackData::ReadBlade(const XmlElement& e, ResourceManager& manager)
{
    AttackBladeData b;
    b.length = FloatOf(e, "Length");
    b.radius = FloatOf(e, "Radius");
    b.energy = FloatOf(e, "Energy");
    b.repulse_exhaust = FloatOf(e, "RepulseExhaust");
    b.repulse = BoolOf(e, "Repulse");
    b.smash = BoolOf(e, "Smash");
    b.crash_effect = EffectPath(e, "CrashEffect", manager);
    b.repulse_effect = EffectPath(e, "RepulseEffect", manager);
    return b;
}

AttackShieldData AttackData::ReadShield(const XmlElement& e, ResourceManager& manager)
{
    AttackShieldData s;
    s.radius = FloatOf(e, "Radius");
    s.energy = FloatOf(e, "Energy");
    s.defense = FloatOf(e, "Defense");
    s.attach = BoolOf(e, "Attach", "true");
    s.hide = BoolOf(e, "Hide");
    s.break_effect = EffectPath(e, "BreakEffect", manager);
    return s;
}

AttackRulerData AttackData::ReadRuler(const XmlElement& e, ResourceManager& manager)
{
    AttackRulerData r;
    r.radius = FloatOf(e, "Radius");
    r.hit_end_frame = IntOf(e, "HitEndFrame");
    r.attack_frame = IntOf(e, "AttackFrame");
    r.attack_effect = EffectPath(e, "AttackEffect", manager);
    return r;
}

ShortKey AttackData::EffectPath(const XmlElement& element, const char* name, ResourceManager& manager)
{
    const std::string* path = element.Attribute(name);
    // A missing or empty attribute leaves a default-constructed key, and nothing is acquired.
    return path && !path->empty() ? AcquireIntoMap(effects_, *path, manager) : ShortKey();
}

ShortKey AttackData::AttackPath(const XmlElement& element, const char* name, ResourceManager& manager)
{
    const std::string* path = element.Attribute(name);
    return path && !path->empty() ? AcquireIntoMap(attacks_, *path, manager) : ShortKey();
}

const EffectFile* AttackData::FindEffect(const ShortKey& key) const
{
    // Every Find method looks up only the map that its own readers filled.
    return FindByKey(effects_, key);
}

const Tov::SoundFile* AttackData::FindSound(const ShortKey& key) const
{
    return FindByKey(sounds_, key);
}

const AttackData* AttackData::FindAttack(const ShortKey& key) const
{
    return FindByKey(attacks_, key);
}
