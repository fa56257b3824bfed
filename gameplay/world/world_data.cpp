/*
 * Reads a world file's top-level elements and loads every file they name through the resource
 * manager, keeping the handles it gets back. Stages go into a list reached by index; players,
 * indicators, menus and sounds go into keyed maps; the item and score files are single pointers.
 * Read fills each collection section by section, and the World element also fills the header and
 * records the keys of the menus and the sound. The destructor releases every handle these
 * collections hold.
 */
#include "gameplay/world/world_data.h"

#include "engine/core/log.h"
#include "engine/core/xml_element.h"
#include "presentation/resource/resource_manager.h"

namespace {

// Every child of the list with a non-empty Path, into the map.
template <typename R>
void AcquireChildren(const XmlElement* list, ResourceMap<R>& map, ResourceManager& manager)
{
    // A missing section adds nothing.
    if (!list)
        return;
    // Children without a Path are skipped silently; the others go through AcquireIntoMap.
    for (const auto& child : list->Children())
        if (const std::string path = child->AttributeOr("Path", ""); !path.empty())
            AcquireIntoMap(map, path, manager);
}

// The key of the file the attribute names, loaded into the map; the empty key without one.
template <typename R>
ShortKey AcquireAttribute(const XmlElement& element, const char* name, ResourceMap<R>& map, ResourceManager& manager)
{
    const std::string path = element.AttributeOr(name, "");
    // An absent or empty attribute loads nothing and yields the empty key.
    return path.empty() ? ShortKey() : AcquireIntoMap(map, path, manager);
}

// The file the element's own Path names; null without one or when it does not load.
template <typename R>
R* AcquireOwnPath(const XmlElement* element, ResourceManager& manager)
{
    if (!element)
        return nullptr;
    const std::string path = element->AttributeOr("Path", "");
    // LoadOrShare may give null for a file that does not load, and the caller stores that null as
    // it is.
    return path.empty() ? nullptr : manager.LoadOrShare<R>(path);
}

template <typename R>
void ReleaseOne(R*& resource)
{
    if (resource)
        resource->Release();
    // The pointer is nulled, so a second call releases nothing.
    resource = nullptr;
}

}  // namespace

WorldData::~WorldData()
{
    // The list is released once per entry, so a file listed twice is released twice, once for each
    // of its two entries.
    for (StageResource* stage : stages_)
        stage->Release();
    ReleaseAllInMap(players_);
    ReleaseAllInMap(indicators_);
    ReleaseAllInMap(menus_);
    ReleaseAllInMap(sounds_);
    ReleaseOne(item_);
    ReleaseOne(score_);
}

bool WorldData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    // An unreadable file leaves every collection and the header as they were.
    if (!document.Load(path))
        return false;
    Read(document, manager, path);
    return true;
}

void WorldData::Read(const XmlElement& document, ResourceManager& manager, const std::string& name)
{
    const XmlElement* players = document.FindChild("Player");
    const XmlElement* stages = document.FindChild("Stage");
    const XmlElement* indicators = document.FindChild("Indicate");
    const XmlElement* item = document.FindChild("Item");
    const XmlElement* score = document.FindChild("Score");
    const XmlElement* world = document.FindChild("World");
    // This is checked before anything loads, so a file whose sections all sit under one root
    // element is logged instead of quietly giving an empty world.
    if (!players && !stages && !indicators && !item && !score && !world) {
        Log::Write("△ world file \"%s\" holds none of Player, Stage, Indicate, Item, Score and World at its top "
                   "level; it names nothing",
                   name.c_str());
        return;
    }
    AcquireChildren(players, players_, manager);
    if (stages)
        ReadStages(*stages, manager);
    AcquireChildren(indicators, indicators_, manager);
    // The item and score are filled only while still null, so a second Read keeps the handles from
    // the first one instead of overwriting them.
    if (!item_)
        item_ = AcquireOwnPath<ItemResource>(item, manager);
    if (!score_)
        score_ = AcquireOwnPath<ScoreResource>(score, manager);
    if (world)
        ReadWorld(*world, manager);
}

void WorldData::ReadStages(const XmlElement& list, ResourceManager& manager)
{
    for (const auto& child : list.Children()) {
        const std::string path = child->AttributeOr("Path", "");
        if (path.empty())
            continue;
        // The limit is checked only for children with a Path, and before they load: after 64
        // loaded stages, the next child with a Path logs and ends the list.
        if (stages_.size() >= kMaxStages) {
            Log::Write("△ a world file lists more than %zu stages; the rest are left out", kMaxStages);
            return;
        }
        // A failed load is not pushed, so the indices stay dense. With A, B failing and C,
        // StageAt(1) is C.
        if (StageResource* stage = manager.LoadOrShare<StageResource>(path))
            stages_.push_back(stage);
        else
            Log::Write("△ stage \"%s\" did not load; the stages after it move up one place", path.c_str());
    }
}

void WorldData::ReadWorld(const XmlElement& element, ResourceManager& manager)
{
    // header.Read sets its own fields first; the five keys below are then set from the files they
    // name.
    header.Read(element);
    header.pause_menu = AcquireAttribute(element, "PauseMenu", menus_, manager);
    header.continue_menu = AcquireAttribute(element, "ContinueMenu", menus_, manager);
    header.result_menu = AcquireAttribute(element, "ResultMenu", menus_, manager);
    header.replay_menu = AcquireAttribute(element, "ReplayMenu", menus_, manager);
    header.result_tick_sound = AcquireAttribute(element, "ResultScoreSound", sounds_, manager);
}

const PlayerData* WorldData::FindPlayer(const ShortKey& key) const
{
    return FindByKey(players_, key);
}

const IndicateData* WorldData::FindIndicate(const ShortKey& key) const
{
    return FindByKey(indicators_, key);
}

const MenuData* WorldData::FindMenu(const ShortKey& key) const
{
    return FindByKey(menus_, key);
}

const Tov::SoundFile* WorldData::FindSound(const ShortKey& key) const
{
    return FindByKey(sounds_, key);
}

const StageData* WorldData::StageAt(int index) const
{
    // A negative or too large index gives null instead of reading past the list.
    if (index < 0 || static_cast<std::size_t>(index) >= stages_.size())
        return nullptr;
    return stages_[static_cast<std::size_t>(index)]->Get();
}

const ItemData* WorldData::GetItemData() const
{
    return item_ ? item_->Get() : nullptr;
}

const ScoreData* WorldData::GetScoreData() const
{
    return score_ ? score_->Get() : nullptr;
}
