/*
 * Loads a stage file into StageData. Load reads the XML, and Read walks its top-level lists in a
 * fixed order: it acquires enemy, sprite and effect files through the resource manager, builds
 * grounds, telops and script states, and charges each thing it makes to one cost budget through
 * Spend. The Find methods look parts up by key, and the destructor hands the acquired files back.
 */
#include "gameplay/stage/stage_data.h"

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "presentation/resource/resource_manager.h"

namespace {

constexpr ShortKey kConditionKey = "Condition";
// Every 64 bytes of text cost as much as one action.
constexpr std::size_t kTextBytesPerCost = 64;

std::string TextOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return element.AttributeOr(name, fallback);
}

float FloatOf(const XmlElement& element, const char* name)
{
    return ParseFloat(TextOf(element, name));
}

int IntOf(const XmlElement& element, const char* name, const char* fallback = "")
{
    return ParseInt(TextOf(element, name, fallback));
}

float BoolValueOf(const XmlElement& element, const char* name)
{
    return ParseBool(TextOf(element, name)) ? 1.0f : 0.0f;
}

ShortKey KeyOf(const XmlElement& element, const char* name)
{
    return ParseShortKey(TextOf(element, name));
}

Vec2 PosOf(const XmlElement& element, const char* name = "Pos")
{
    return ParseVec2(TextOf(element, name));
}

TelopData ReadTelop(const XmlElement& element)
{
    TelopData telop;
    telop.sprite = KeyOf(element, "Sprite");
    telop.anime = KeyOf(element, "Anime");
    telop.close_anime = KeyOf(element, "CloseAnime");
    telop.skip = ParseBool(TextOf(element, "Skip"));
    telop.skip_time = IntOf(element, "SkipTime");
    telop.anime_end_close = ParseBool(TextOf(element, "AnimeEndClose", "true"));
    telop.time = IntOf(element, "Time");
    return telop;
}

StageCondition ReadCondition(const XmlElement& element)
{
    StageCondition condition;
    // An unknown or missing Type gives STAGE_CONDITION_UNKNOWN rather than failing the read.
    condition.type = FindStageConditionType(TextOf(element, "Type"));
    condition.name = KeyOf(element, "Name");
    condition.param = IntOf(element, "Param");
    return condition;
}

// The text cost of an action: a caption or a path is paid by its length.
int TextCost(const XmlElement& element)
{
    // Every attribute value counts, not just the text ones, and the division rounds down: 130
    // bytes cost 2, and anything under 64 bytes costs nothing.
    std::size_t bytes = 0;
    for (const XmlAttribute& attribute : element.Attributes())
        bytes += attribute.value.size();
    return static_cast<int>(bytes / kTextBytesPerCost);
}

template <typename R, typename Spend>
void ReadPathList(const XmlElement& list, ResourceMap<R>& map, ResourceManager& manager, Spend spend)
{
    // An empty or missing Path is skipped without cost, because spend() runs only for a non-empty
    // path. A refusal skips that entry while the loop goes on.
    for (const auto& child : list.Children())
        if (const std::string path = child->AttributeOr("Path", ""); !path.empty() && spend())
            AcquireIntoMap(map, path, manager);
}

}  // namespace

StageData::~StageData()
{
    // States and grounds are owned here and simply cleared; the enemy, sprite and effect entries
    // came from the manager and are handed back with ReleaseAllInMap.
    states_.clear();
    grounds_.clear();
    ReleaseAllInMap(enemies_);
    ReleaseAllInMap(sprites_);
    ReleaseAllInMap(effects_);
    telops_.clear();
}

bool StageData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    if (!document.Load(path))
        return false;
    // path_ is set before Read so that Spend's refusal line can name the file.
    path_ = path;
    // A readable file with no known list still loads as an empty stage and returns true.
    if (!Read(document, manager))
        Log::Write("▽ the stage file \"%s\" has none of Enemy, Ground, Sprite, Effect, Telop, Stage or State at "
                   "its top level; the stage is empty",
                   path.c_str());
    return true;
}

bool StageData::Read(const XmlElement& document, ResourceManager& manager)
{
    const auto spend_one = [this] { return Spend(1); };
    const XmlElement* enemies = document.FindChild("Enemy");
    const XmlElement* grounds = document.FindChild("Ground");
    const XmlElement* sprites = document.FindChild("Sprite");
    const XmlElement* effects = document.FindChild("Effect");
    const XmlElement* telops = document.FindChild("Telop");
    const XmlElement* stage = document.FindChild("Stage");
    const XmlElement* states = document.FindChild("State");
    // The lists are read in this order whatever their order in the file. When the budget runs out,
    // the later lists (states above all) lose entries. Telops from the Telop list are in place
    // before any Telop action adds one of the same name.
    if (enemies)
        ReadPathList(*enemies, enemies_, manager, spend_one);
    if (grounds)
        ReadGrounds(*grounds, manager);
    if (sprites)
        ReadPathList(*sprites, sprites_, manager, spend_one);
    if (effects)
        ReadPathList(*effects, effects_, manager, spend_one);
    if (telops)
        ReadTelopList(*telops);
    if (stage) {
        // Stage values are set only when a Stage element exists; otherwise time stays 0 and root
        // and init_action keep their defaults.
        time = IntOf(*stage, "Time");
        root = KeyOf(*stage, "Root");
        init_action = KeyOf(*stage, "InitAction");
    }
    if (states)
        ReadStates(*states);
    return enemies || grounds || sprites || effects || telops || stage || states;
}

void StageData::ReadGrounds(const XmlElement& list, ResourceManager& manager)
{
    for (const auto& child : list.Children()) {
        const ShortKey name = KeyOf(*child, "Name");
        // A name already taken is skipped before spending, so a duplicate costs nothing. After a
        // refusal, later grounds are still tried.
        if (grounds_.count(name) || !Spend(1))
            continue;
        std::unique_ptr<GroundData> ground = NewOrFatal<GroundData>();
        if (!ground)
            return;
        ground->Read(*child, manager);
        grounds_.emplace(name, std::move(ground));
    }
}

void StageData::ReadTelopList(const XmlElement& list)
{
    for (const auto& child : list.Children()) {
        const ShortKey name = KeyOf(*child, "Name");
        if (!telops_.count(name) && Spend(1))
            telops_.emplace(name, ReadTelop(*child));
    }
}

void StageData::ReadStates(const XmlElement& list)
{
    for (const auto& child : list.Children()) {
        const ShortKey name = KeyOf(*child, "Name");
        // The state itself costs one before any of its actions.
        if (states_.count(name) || !Spend(1))
            continue;
        std::unique_ptr<StageStateData> state = NewOrFatal<StageStateData>();
        if (!state)
            return;
        state->name = name;
        for (const auto& element : child->Children()) {
            // An action costs one plus its text cost. The first refused action ends this state's
            // list, and the state is still stored with the actions read so far.
            if (!Spend(1 + TextCost(*element)))
                break;
            StageActionData& action = state->actions.emplace_back();
            ReadAction(*element, action);
        }
        states_.emplace(name, std::move(state));
    }
}

void StageData::ReadAction(const XmlElement& element, StageActionData& action)
{
    action.type = FindStageActionType(element.Name());
    // Frame falls back to the text "-1" rather than empty, so a missing Frame parses to -1.
    action.frame = IntOf(element, "Frame", "-1");
    action.name = KeyOf(element, "Name");
    switch (action.type) {
    case STAGE_ACTION_ENEMY:
    case STAGE_ACTION_EFFECT:
        // Enemy and Effect take their file key from an attribute named like the action itself,
        // Enemy= or Effect=.
        action.file_key = KeyOf(element, StageActionName(action.type));
        action.pos = PosOf(element);
        // Rot is written in degrees; it is converted to radians and brought into the range
        // NormalizeAngle keeps.
        action.rot = NormalizeAngle(FloatOf(element, "Rot") * kDegreesToRadians);
        break;
    case STAGE_ACTION_GROUND:
        action.file_key = KeyOf(element, "Ground");
        action.pos = PosOf(element);
        action.rot = NormalizeAngle(FloatOf(element, "Rot") * kDegreesToRadians);
        action.value = BoolValueOf(element, "NoStart");
        break;
    case STAGE_ACTION_TELOP:
        action.pos = PosOf(element);
        action.rot = NormalizeAngle(FloatOf(element, "Rot") * kDegreesToRadians);
        // A Telop action also defines a telop under its Name, unless the Telop list or an earlier
        // action already did; this costs one more.
        if (!telops_.count(action.name) && Spend(1))
            telops_.emplace(action.name, ReadTelop(element));
        break;
    case STAGE_ACTION_PLAY_BGM:
        action.text = TextOf(element, "Path");
        action.value = FloatOf(element, "Vol");
        break;
    case STAGE_ACTION_FADE_BGM:
    case STAGE_ACTION_LOCK_SCORE:
    case STAGE_ACTION_LOOP:
        action.value = FloatOf(element, "Time");
        break;
    case STAGE_ACTION_TELOP_TEXT:
        action.key = KeyOf(element, "Bone");
        action.text = TextOf(element, "Text");
        break;
    case STAGE_ACTION_TELOP_ANIME:
    case STAGE_ACTION_PLAYER_ANIME:
        action.key = KeyOf(element, "Anime");
        action.value = static_cast<float>(IntOf(element, "Intp"));
        break;
    case STAGE_ACTION_GROUND_ANIME:
        action.key = KeyOf(element, "Anime");
        action.value = BoolValueOf(element, "NoWait");
        break;
    case STAGE_ACTION_ENEMY_CHILD:
        action.key = KeyOf(element, "Child");
        break;
    case STAGE_ACTION_ENEMY_NOTIFY:
        action.key = KeyOf(element, "Param");
        break;
    case STAGE_ACTION_PLAYER_POS:
        action.pos = PosOf(element);
        action.value = static_cast<float>(IntOf(element, "Time"));
        break;
    case STAGE_ACTION_PLAYER_ACTION:
        action.pos = PosOf(element, "Dir");
        break;
    case STAGE_ACTION_PLAYER_MOVE:
    case STAGE_ACTION_PLAYER_ATTACK:
    case STAGE_ACTION_PLAYER_LOCK:
    case STAGE_ACTION_PLAYER_INDICATE:
        // The four player switches share the Flag attribute, stored as 1 or 0.
        action.value = BoolValueOf(element, "Flag");
        break;
    case STAGE_ACTION_ITEM:
        action.pos = PosOf(element);
        action.value = FloatOf(element, "Num");
        break;
    case STAGE_ACTION_ARRIVE:
        action.value = FloatOf(element, "Param");
        break;
    // Other types, the unknown one included, keep only type, frame and name.
    default:
        break;
    }
    // Each Condition child costs one; a refused one is dropped while later ones are still tried.
    for (const auto& child : element.Children())
        if (ParseShortKey(child->Name()) == kConditionKey && Spend(1))
            action.conditions.push_back(ReadCondition(*child));
}

bool StageData::Spend(int cost)
{
    // Written this way so the sum cannot overflow. With cost_ at 65535, a cost of 1 fits and
    // reaches 65536, after which any positive cost is refused. A refusal does not stop a later,
    // smaller cost that still fits.
    if (cost_ <= kMaxCost - cost) {
        cost_ += cost;
        return true;
    }
    // Only the first refusal writes the log line; refused_ stays set for the rest of the load.
    if (!refused_)
        Log::Write("▽ the stage file \"%s\" makes more than it may (cost %d); the rest is refused", path_.c_str(),
                   kMaxCost);
    refused_ = true;
    return false;
}

const EnemyData* StageData::FindEnemy(const ShortKey& key) const
{
    return FindByKey(enemies_, key);
}

const EffectFile* StageData::FindEffect(const ShortKey& key) const
{
    return FindByKey(effects_, key);
}

const SpriteFrameFile* StageData::FindSprite(const ShortKey& key) const
{
    return FindByKey(sprites_, key);
}

const GroundData* StageData::FindGround(const ShortKey& key) const
{
    // Grounds and states are owned through unique_ptr, so the raw pointer stays valid while this
    // StageData lives and the entry is not removed.
    auto found = grounds_.find(key);
    return found == grounds_.end() ? nullptr : found->second.get();
}

const TelopData* StageData::FindTelop(const ShortKey& key) const
{
    auto found = telops_.find(key);
    return found == telops_.end() ? nullptr : &found->second;
}

const StageStateData* StageData::FindState(const ShortKey& key) const
{
    auto found = states_.find(key);
    return found == states_.end() ? nullptr : found->second.get();
}
