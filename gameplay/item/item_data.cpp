/*
 * Reads the item file into an ItemData: effect files and the collect sound are acquired through
 * the resource manager, and the Item element's numbers are parsed into the public fields. Load
 * opens the file and hands it to Read, which takes the Effect list first and the Item element
 * second. The destructor gives back every effect in the map and the sound, if one was loaded.
 */
#include "gameplay/item/item_data.h"

#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/sound_resource.h"

namespace {

// Both helpers pass a missing attribute to the parser as an empty string, so a missing number
// never fails the read.
float FloatOf(const XmlElement& element, const char* name)
{
    return ParseFloat(element.AttributeOr(name, ""));
}

int IntOf(const XmlElement& element, const char* name)
{
    return ParseInt(element.AttributeOr(name, ""));
}

}  // namespace

ItemData::~ItemData()
{
    ReleaseAllInMap(effects_);
    if (sound_)
        sound_->Release();
}

bool ItemData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    if (!document.Load(path))
        return false;
    // Load still returns true when the document has no root or no Item element, because Read then
    // just stops.
    Read(document, manager);
    return true;
}

void ItemData::Read(const XmlElement& document, ResourceManager& manager)
{
    const XmlElement* root = document.RootElement();
    // Without a root, every field keeps the value it already had, which is the default on a fresh
    // ItemData.
    if (!root)
        return;
    if (const XmlElement* list = root->FindChild("Effect"))
        for (const auto& child : list->Children())
            if (const std::string path = child->AttributeOr("Path", ""); !path.empty())
                AcquireIntoMap(effects_, path, manager);
    if (const XmlElement* item = root->FindChild("Item"))
        ReadItem(*item, manager);
}

void ItemData::ReadItem(const XmlElement& element, ResourceManager& manager)
{
    // The Item's own Effect path goes into the same map as the Effect list, and the key that comes
    // back is what FindEffect is later asked for.
    if (const std::string* path = element.Attribute("Effect"))
        effect = AcquireIntoMap(effects_, *path, manager);
    // The sound is taken only once, so a second Read keeps the first sound and the destructor
    // releases just that one.
    if (const std::string* path = element.Attribute("Sound"); path && !sound_)
        sound_ = manager.LoadOrShare<SoundResource>(*path);
    // Every number is assigned on each read of an Item element, so a missing attribute resets its
    // field rather than keeping the default.
    time = IntOf(element, "Time");
    speed = FloatOf(element, "Speed");
    decel = FloatOf(element, "Decel");
    gravity = FloatOf(element, "Gravity");
    gravity_max = FloatOf(element, "GravityMax");
    gravity_time = IntOf(element, "GravityTime");
    collide_radius = FloatOf(element, "CollideRadius");
    collect_radius = FloatOf(element, "CollectRadius");
    auto_collect_radius = FloatOf(element, "AutoCollectRadius");
    collect_accel = FloatOf(element, "CollectAccel");
    collect_speed_max = FloatOf(element, "CollectSpeedMax");
    collect_time = IntOf(element, "CollectTime");
    delete_height = FloatOf(element, "DeleteHeight");
    field_out_radius = FloatOf(element, "FieldOutRadius");
    sound_volume = FloatOf(element, "SoundVol");
}

const EffectFile* ItemData::FindEffect(const ShortKey& key) const
{
    return FindByKey(effects_, key);
}

const Tov::SoundFile* ItemData::GetSound() const
{
    return sound_ ? sound_->Get() : nullptr;
}
