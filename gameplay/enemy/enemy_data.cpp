/*
 * Reads an enemy's XML file into EnemyData. The Enemy element gives the stats. The Attack, Child,
 * Effect and Sound lists give paths that are acquired through the resource manager into keyed
 * maps, and the State element gives named lists of actions with their conditions. Action tags and
 * condition Type words become indices through name tables, and keyword attributes become indices
 * through small key tables. Child files load nested inside their parent's read; a thread-local
 * depth counter stops that nesting past kMaxChildDepth, and a per-file entry budget caps how many
 * actions and conditions are kept. The destructor releases everything acquired, and the Find
 * methods look entries up by key.
 */
#include "gameplay/enemy/enemy_data.h"

#include <iterator>

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/enemy/enemy_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

// The index of a tag in this table is stored as the action type and compared with the ENEMY_ACTION
// values, so the order must follow theirs; the assert below catches only a count mismatch.
constexpr const char* kActionNames[] = {
    "Move",       "Rot",        "Attack",     "Summon",     "Warp",         "EndMove",     "EndRot",
    "EndAttack",  "EndAction",  "Anime",      "AnimePause", "State",        "Effect",      "Sound",
    "Color",      "AddLife",    "AddDefense", "Invincible", "Hide",         "NoDamage",    "Hit",
    "GroundHit",  "OutField",   "NoCount",    "Repulse",    "ParentNotify", "ChildNotify", "StageNotify",
    "LockScore",  "Destroy",    "Escape",
};
static_assert(std::size(kActionNames) == ENEMY_ACTION_COUNT);

// The same holds for conditions: a Type word's index becomes the ENEMY_CONDITION value.
constexpr const char* kConditionNames[] = {
    "MoveEnd",      "RotEnd",       "AttackEnd",    "AnimeEnd",    "AnimeNotify",     "Notify",
    "ChildDefeat",  "ChildAllDefeat", "ChildEmpty", "SelfPosX",    "SelfPosY",        "PlayerRange",
    "PlayerRangeX", "PlayerRangeY", "PlayerAngle",  "PlayerAngleRel", "PlayerPosX",   "PlayerPosY",
    "PlayerState",  "PlayerStateTime", "Frame",     "Random",      "StateEnd",        "LifeLess",
    "Damage",       "Knockback",    "Repulse",      "Dead",
};
static_assert(std::size(kConditionNames) == ENEMY_CONDITION_COUNT);

// WordOf stores a word's position in its table, so Dir="Target" gives index 2 and Pos="Bone" gives
// index 1.
constexpr ShortKey kMoveTypes[] = {"Target", "TargetX", "TargetY"};
constexpr ShortKey kRotTypes[] = {"Fix", "Target", "Move"};
constexpr ShortKey kAttackPositions[] = {"Center", "Bone", "Target"};
constexpr ShortKey kAttackDirections[] = {"Fix", "Straight", "Target", "Move", "Rot"};
constexpr ShortKey kTargetTypes[] = {"Fix", "Player", "Self", "Enemy"};
constexpr ShortKey kTargetAxes[] = {"Abs", "Rel"};

// How many enemy files are being read on this thread, one inside the other.
thread_local int load_depth = 0;

// The scope guard raises the depth on entry and lowers it on every exit, early returns included;
// copying is deleted so that one entry can never be undone twice.
class LoadDepth {
public:
    LoadDepth() { ++load_depth; }
    ~LoadDepth() { --load_depth; }
    LoadDepth(const LoadDepth&) = delete;
    LoadDepth& operator=(const LoadDepth&) = delete;
};

// The fallback text is used when the attribute is absent, and it is parsed like any written value.
std::string TextOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return element.AttributeOr(name, fallback);
}

float FloatOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseFloat(TextOf(element, name, fallback));
}

// Files give angles in degrees and the data keeps radians, so 90 becomes about 1.5708.
float DegreesOf(const XmlElement& element, const char* name)
{
    return FloatOf(element, name) * kDegreesToRadians;
}

int IntOf(const XmlElement& element, const char* name)
{
    return ParseInt(TextOf(element, name));
}

bool BoolOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseBool(TextOf(element, name, fallback));
}

ShortKey KeyOf(const XmlElement& element, const char* name)
{
    return ParseShortKey(TextOf(element, name));
}

template <std::size_t N>
int WordOf(const XmlElement& element, const char* name, const ShortKey (&words)[N], int fallback)
{
    // A missing or unknown word gives the fallback; Type words use -1, while Pos and Dir use
    // Center and Straight.
    return FindKeyIndex(KeyOf(element, name), words, static_cast<int>(N), fallback);
}

Vec2 DegreesPairOf(const std::string& text)
{
    const Vec2 pair = ParseVec2(text);
    // Both halves are converted, so "-45,45" becomes about -0.785 and 0.785.
    return Vec2(pair.x * kDegreesToRadians, pair.y * kDegreesToRadians);
}

EnemyTargetData ReadTarget(const XmlElement* element)
{
    EnemyTargetData target;
    // A missing element leaves every field of the target at its default.
    if (!element)
        return target;
    target.type = WordOf(*element, "Type", kTargetTypes, -1);
    target.interval = IntOf(*element, "Interval");
    target.range = ParseVec2(TextOf(*element, "Range"));
    // Rect wins when both offsets are given.
    if (const std::string* rect = element->Attribute("Rect")) {
        target.offset_kind = ENEMY_TARGET_OFFSET_RECT;
        target.offset = ParseVec2(*rect);
    } else if (const std::string* poler = element->Attribute("Poler")) {
        target.offset_kind = ENEMY_TARGET_OFFSET_POLER;
        target.offset = ParseVec2(*poler);
        // A Poler pair holds an angle and a distance, so only the x parts of offset and range
        // become radians.
        target.offset.x *= kDegreesToRadians;
        target.range.x *= kDegreesToRadians;
    }
    target.axis = WordOf(*element, "Axis", kTargetAxes, ENEMY_TARGET_AXIS_ABS);
    target.out_field = BoolOf(*element, "OutField");
    // Name is read only for the Enemy type and stays zero otherwise.
    if (target.type == ENEMY_TARGET_ENEMY)
        target.name = KeyOf(*element, "Name");
    return target;
}

template <typename R>
void ReadPathList(const XmlElement& list, ResourceMap<R>& map, ResourceManager& manager)
{
    // Children with no Path, or an empty one, are skipped.
    for (const auto& child : list.Children())
        if (const std::string path = child->AttributeOr("Path", ""); !path.empty())
            AcquireIntoMap(map, path, manager);
}

}  // namespace

EnemyData::~EnemyData()
{
    // Every resource acquired into the maps is handed back to the manager.
    ReleaseAllInMap(sprites_);
    ReleaseAllInMap(attacks_);
    ReleaseAllInMap(children_);
    ReleaseAllInMap(effects_);
    ReleaseAllInMap(sounds_);
    states_.clear();
    aliases_.clear();
}

bool EnemyData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    // On a failed load, path_ is left unchanged and nothing is read.
    if (!document.Load(path))
        return false;
    path_ = path;
    Read(document, manager);
    return true;
}

void EnemyData::Read(const XmlElement& document, ResourceManager& manager)
{
    // Held for the whole read, so any child file that is loaded through AcquireChild runs its own
    // Read one level deeper.
    const LoadDepth depth;
    const XmlElement* root = document.RootElement();
    if (!root)
        return;
    if (const XmlElement* element = root->FindChild("Enemy"))
        ReadEnemy(*element, manager);
    if (const XmlElement* list = root->FindChild("Attack"))
        ReadPathList(*list, attacks_, manager);
    if (const XmlElement* list = root->FindChild("Child"))
        for (const auto& child : list->Children())
            AcquireChild(child->AttributeOr("Path", ""), manager);
    if (const XmlElement* list = root->FindChild("Effect"))
        ReadPathList(*list, effects_, manager);
    if (const XmlElement* list = root->FindChild("Sound"))
        ReadPathList(*list, sounds_, manager);
    if (const XmlElement* element = root->FindChild("State"))
        ReadState(*element, manager);
}

void EnemyData::ReadEnemy(const XmlElement& e, ResourceManager& manager)
{
    life = IntOf(e, "Life");
    // Only logged; the value is kept.
    if (life < 0)
        Log::Write("▽ an enemy's Life %d is below 0: it is dead from its spawn and its gauge shows none", life);
    decel = FloatOf(e, "Decel");
    damage_invincible = IntOf(e, "DamageInvincible");
    // Multiplier stats default to 1.0, and the Hit, GroundHit and PlayerHit flags default to true.
    defense = FloatOf(e, "Defense", "1.0");
    exhaust_rate = FloatOf(e, "ExhaustRate", "1.0");
    reduce_vel = FloatOf(e, "ReduceVel", "1.0");
    reduce_knockback = FloatOf(e, "ReduceKnockback", "1.0");
    body_damage = FloatOf(e, "BodyDamage");
    body_damage_vel = FloatOf(e, "BodyDamageVel");
    item_num = IntOf(e, "ItemNum");
    item_speed = FloatOf(e, "ItemSpeed");
    score_rate = FloatOf(e, "ScoreRate", "1.0");
    crash_knockback = IntOf(e, "CrashKnockback");
    crash_vel = FloatOf(e, "CrashVel");
    collide_radius = FloatOf(e, "CollideRadius");
    collide_frame = BoolOf(e, "CollideFrame");
    hit = BoolOf(e, "Hit", "true");
    ground_hit = BoolOf(e, "GroundHit", "true");
    player_hit = BoolOf(e, "PlayerHit", "true");
    repulse = BoolOf(e, "Repulse");
    not_repulse_notify = BoolOf(e, "NotRepulseNotify");
    no_count = BoolOf(e, "NoCount");
    boss = BoolOf(e, "Boss");
    out_field = BoolOf(e, "OutField");
    no_indicate = BoolOf(e, "NoIndicate");
    dead_color = ParseColor(TextOf(e, "DeadColor", "255,64,64,255"));
    preview_name = TextOf(e, "PreviewName");
    if (const std::string* path = e.Attribute("Sprite"); path && !path->empty()) {
        sprite = AcquireIntoMap(sprites_, *path, manager);
        // A sprite path that fails to load still leaves its key in sprite, so later lookups of it
        // return null.
        if (!FindSprite(sprite))
            Log::Write("△ the sprite frame \"%s\" of an enemy did not load; the enemy runs unseen", path->c_str());
    }
}

void EnemyData::ReadState(const XmlElement& element, ResourceManager& manager)
{
    // Each attribute of the State element becomes an alias, mapping its name to its value.
    for (const XmlAttribute& attribute : element.Attributes())
        aliases_.emplace(ParseShortKey(attribute.name), ParseShortKey(attribute.value));
    for (const auto& child : element.Children()) {
        const ShortKey name = KeyOf(*child, "Name");
        if (name.IsZero()) {
            Log::Write("▽ an enemy state without a name is skipped");
            continue;
        }
        // Because emplace never overwrites, Root maps to the first named state, unless a State
        // attribute named Root was set before.
        aliases_.emplace(ShortKey("Root"), name);
        EnemyState actions;
        for (const auto& action_element : child->Children())
            if (std::unique_ptr<EnemyActionData> action = ReadAction(*action_element, manager))
                actions.push_back(std::move(action));
        // A duplicate state's actions are destroyed here, but their entries were already taken
        // from the budget.
        if (!states_.emplace(name, std::move(actions)).second)
            Log::Write("▽ the enemy state \"%s\" is named twice; the second one is skipped", name.Text().c_str());
    }
}

ShortKey EnemyData::AcquireChild(const std::string& path, ResourceManager& manager)
{
    // An empty path gives a zero key.
    if (path.empty())
        return ShortKey();
    // The outermost file reads at depth 1, so files up to depth kMaxChildDepth may still load
    // their children.
    if (load_depth <= kMaxChildDepth)
        return AcquireIntoMap(children_, path, manager);
    if (!depth_refused_)
        Log::Write("▽ enemy files name their children more than %d files deep; \"%s\" is not loaded from \"%s\"",
                   kMaxChildDepth, path.c_str(), path_.c_str());
    depth_refused_ = true;
    // Past the limit, the path's key is still returned so that a Summon holds a name, but
    // FindChild finds nothing for it; the message is written once per file.
    return ResourceManager::KeyOfPath(path);
}

bool EnemyData::TakeScriptEntry()
{
    // The budget is counted per file and shared by actions and conditions alike.
    if (script_entries_ < kMaxScriptEntries) {
        ++script_entries_;
        return true;
    }
    if (!entries_refused_)
        Log::Write("▽ the enemy file \"%s\" holds more than %d actions and conditions; the rest are dropped",
                   path_.c_str(), kMaxScriptEntries);
    entries_refused_ = true;
    return false;
}

std::unique_ptr<EnemyActionData> EnemyData::ReadAction(const XmlElement& element, ResourceManager& manager)
{
    // A dropped action takes none of its conditions from the budget.
    if (!TakeScriptEntry())
        return nullptr;
    std::unique_ptr<EnemyActionData> action = NewOrFatal<EnemyActionData>();
    if (!action)
        return nullptr;
    // An unknown tag gets type -1; the action is still kept, and ReadBlock reads nothing for it.
    action->type = FindNameIndex(element.Name().c_str(), kActionNames, ENEMY_ACTION_COUNT, -1);
    // Time is read for every action as an integer; LockScore reads the same attribute again as a
    // float.
    action->time = IntOf(element, "Time");
    action->keep = BoolOf(element, "Continue");
    // Once defaults to true, so an action fires once per entry into its state unless the file says
    // otherwise.
    action->once = BoolOf(element, "Once", "true");
    ReadBlock(element, *action, manager);
    // Only children named Condition are read; once the budget runs out, further conditions are
    // dropped while the action is kept with the ones read so far.
    for (const auto& child : element.Children())
        if (child->Name() == "Condition" && TakeScriptEntry())
            action->conditions.push_back(ReadCondition(*child));
    return action;
}

void EnemyData::ReadBlock(const XmlElement& e, EnemyActionData& action, ResourceManager& manager)
{
    // Each type reads only its own attributes; every other field keeps its default.
    switch (action.type) {
    case ENEMY_ACTION_MOVE: {
        EnemyMoveData move;
        move.type = WordOf(e, "Type", kMoveTypes, -1);
        move.accel = FloatOf(e, "Accel");
        move.decel = FloatOf(e, "Decel");
        move.max_speed = FloatOf(e, "MaxSpeed");
        move.target = ReadTarget(e.FindChild("Target"));
        action.block = move;
        break;
    }
    case ENEMY_ACTION_ROT: {
        EnemyRotData rot;
        rot.type = WordOf(e, "Type", kRotTypes, -1);
        rot.speed = DegreesOf(e, "Speed");
        // Target is read only for the Target rule and Fix only for the Fix rule.
        if (rot.type == ENEMY_ROT_TARGET)
            rot.target = ReadTarget(e.FindChild("Target"));
        else if (rot.type == ENEMY_ROT_FIX)
            rot.fix = DegreesOf(e, "Fix");
        action.block = rot;
        break;
    }
    case ENEMY_ACTION_ATTACK:
        action.block = ReadAttackBlock(e, manager);
        break;
    case ENEMY_ACTION_SUMMON: {
        EnemySummonData summon;
        summon.attach = BoolOf(e, "Attach");
        summon.pos = ParseVec2(TextOf(e, "Pos"));
        summon.rot = DegreesOf(e, "Rot");
        summon.bone = KeyOf(e, "Bone");
        action.appear_name = KeyOf(e, "AppearName");
        // Name wins over Path; only a Path loads a child file, through the depth check.
        if (const std::string name = TextOf(e, "Name"); !name.empty())
            summon.child = ParseShortKey(name);
        else
            summon.child = AcquireChild(TextOf(e, "Path"), manager);
        action.block = summon;
        break;
    }
    case ENEMY_ACTION_WARP:
        action.block = EnemyWarpData{ReadTarget(e.FindChild("Target"))};
        break;
    case ENEMY_ACTION_END_ATTACK:
    case ENEMY_ACTION_EFFECT:
    case ENEMY_ACTION_PARENT_NOTIFY:
    case ENEMY_ACTION_STAGE_NOTIFY:
        action.name = KeyOf(e, "Name");
        break;
    case ENEMY_ACTION_ANIME:
        action.name = KeyOf(e, "Name");
        action.intp = FloatOf(e, "Intp");
        break;
    case ENEMY_ACTION_STATE:
        action.name = KeyOf(e, "Name");
        action.flag = BoolOf(e, "ForceChange");
        break;
    case ENEMY_ACTION_SOUND:
        action.name = KeyOf(e, "Name");
        action.vol = FloatOf(e, "Vol");
        break;
    case ENEMY_ACTION_CHILD_NOTIFY:
        action.name = KeyOf(e, "Name");
        action.appear_name = KeyOf(e, "AppearName");
        break;
    case ENEMY_ACTION_COLOR:
        action.color = ParseColor(TextOf(e, "Color"));
        break;
    case ENEMY_ACTION_ADD_LIFE:
    case ENEMY_ACTION_ADD_DEFENSE:
        action.param = FloatOf(e, "Param");
        break;
    case ENEMY_ACTION_LOCK_SCORE:
        action.lock_time = FloatOf(e, "Time");
        break;
    case ENEMY_ACTION_ANIME_PAUSE:
    case ENEMY_ACTION_INVINCIBLE:
    case ENEMY_ACTION_HIDE:
    case ENEMY_ACTION_NO_DAMAGE:
    case ENEMY_ACTION_HIT:
    case ENEMY_ACTION_GROUND_HIT:
    case ENEMY_ACTION_OUT_FIELD:
    case ENEMY_ACTION_NO_COUNT:
    case ENEMY_ACTION_REPULSE:
        action.flag = BoolOf(e, "Flag");
        break;
    default:
        break;
    }
}

EnemyAttackData EnemyData::ReadAttackBlock(const XmlElement& e, ResourceManager& manager)
{
    EnemyAttackData attack;
    attack.num = IntOf(e, "Num");
    attack.interval = IntOf(e, "Interval");
    attack.pos = WordOf(e, "Pos", kAttackPositions, ENEMY_ATTACK_POS_CENTER);
    attack.dir = WordOf(e, "Dir", kAttackDirections, ENEMY_ATTACK_DIR_STRAIGHT);
    // Name wins over Path; with neither, the block keeps its Num, Interval, Pos and Dir but no
    // targets, bone or Fix angle.
    if (const std::string name = TextOf(e, "Name"); !name.empty())
        attack.attack = ParseShortKey(name);
    else if (const std::string path = TextOf(e, "Path"); !path.empty())
        attack.attack = AcquireIntoMap(attacks_, path, manager);
    else
        return attack;
    if (attack.pos == ENEMY_ATTACK_POS_TARGET)
        attack.pos_target = ReadTarget(e.FindChild("PosTarget"));
    else if (attack.pos == ENEMY_ATTACK_POS_BONE)
        attack.bone = KeyOf(e, "Bone");
    if (attack.dir == ENEMY_ATTACK_DIR_TARGET)
        attack.dir_target = ReadTarget(e.FindChild("DirTarget"));
    else if (attack.dir == ENEMY_ATTACK_DIR_FIX)
        attack.fix = DegreesOf(e, "Fix");
    return attack;
}

EnemyCondition EnemyData::ReadCondition(const XmlElement& e) const
{
    EnemyCondition condition;
    condition.type = FindNameIndex(TextOf(e, "Type").c_str(), kConditionNames, ENEMY_CONDITION_COUNT, -1);
    // An unknown Type returns at once, with Not and Param left unread.
    if (condition.type < 0)
        return condition;
    condition.negate = BoolOf(e, "Not");
    const std::string param = TextOf(e, "Param");
    switch (condition.type) {
    case ENEMY_CONDITION_ANIME_NOTIFY:
    case ENEMY_CONDITION_NOTIFY:
    case ENEMY_CONDITION_CHILD_DEFEAT:
    case ENEMY_CONDITION_PLAYER_STATE:
        condition.name = ParseShortKey(param);
        break;
    case ENEMY_CONDITION_SELF_POS_X:
    case ENEMY_CONDITION_SELF_POS_Y:
    case ENEMY_CONDITION_PLAYER_RANGE:
    case ENEMY_CONDITION_PLAYER_RANGE_X:
    case ENEMY_CONDITION_PLAYER_RANGE_Y:
    case ENEMY_CONDITION_PLAYER_POS_X:
    case ENEMY_CONDITION_PLAYER_POS_Y:
        // Ranges are read as a pair of numbers; the two angle conditions below convert both halves
        // to radians.
        condition.range = ParseVec2(param);
        break;
    case ENEMY_CONDITION_PLAYER_ANGLE:
    case ENEMY_CONDITION_PLAYER_ANGLE_REL:
        condition.range = DegreesPairOf(param);
        break;
    case ENEMY_CONDITION_PLAYER_STATE_TIME:
    case ENEMY_CONDITION_FRAME:
    case ENEMY_CONDITION_RANDOM:
    case ENEMY_CONDITION_LIFE_LESS:
        // A single number goes into range.x alone.
        condition.range.x = ParseFloat(param);
        break;
    case ENEMY_CONDITION_DAMAGE:
    case ENEMY_CONDITION_KNOCKBACK:
    case ENEMY_CONDITION_REPULSE:
    case ENEMY_CONDITION_DEAD:
        condition.flag = ParseBool(param);
        break;
    default:
        break;
    }
    return condition;
}

const SpriteFrameFile* EnemyData::FindSprite(const ShortKey& key) const
{
    // Each Find method returns null when the key is not in its map.
    return FindByKey(sprites_, key);
}

const AttackData* EnemyData::FindAttack(const ShortKey& key) const
{
    return FindByKey(attacks_, key);
}

const EnemyData* EnemyData::FindChild(const ShortKey& key) const
{
    return FindByKey(children_, key);
}

const EffectFile* EnemyData::FindEffect(const ShortKey& key) const
{
    return FindByKey(effects_, key);
}

const Tov::SoundFile* EnemyData::FindSound(const ShortKey& key) const
{
    return FindByKey(sounds_, key);
}

const EnemyState* EnemyData::FindState(const ShortKey& name) const
{
    auto found = states_.find(name);
    // A state that is not in the file gives null.
    return found == states_.end() ? nullptr : &found->second;
}

ShortKey EnemyData::ResolveAlias(const ShortKey& alias) const
{
    auto found = aliases_.find(alias);
    // An alias that is not in the file gives a zero key.
    return found == aliases_.end() ? ShortKey() : found->second;
}
