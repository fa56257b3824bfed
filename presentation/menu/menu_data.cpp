/*
 * Turns a menu XML document into layer records, the menu-level command lists and resource maps,
 * and acquires each file it references through the resource manager into the menu's own maps. Load
 * wraps Read with the file path and logging. Read fills everything in a fixed order and calls
 * Clear when nothing usable came out, so a refused file holds no resources. The Find methods then
 * look keys up in these maps, and Clear, which the destructor also runs, hands every acquired
 * resource back.
 */
#include "presentation/menu/menu_data.h"

#include <algorithm>

#include "engine/core/data_path.h"
#include "engine/core/log.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

namespace {

int DirectionOf(const XmlElement& element)
{
    // Only "V", in any case, gives vertical; a missing or different value gives H.
    return EqualsIgnoreCase(element.AttributeOr("SelectDir", ""), "V") ? MENU_DIRECTION_V : MENU_DIRECTION_H;
}

ShortKey KeyOf(const XmlElement& element, const char* attribute)
{
    return ParseShortKey(element.AttributeOr(attribute, ""));
}

float MoveSpeedOf(const XmlElement& element)
{
    // A missing MoveSpeed reads as 1.0.
    return ParseFloat(element.AttributeOr("MoveSpeed", "1.0"));
}

float MoveSoundVolumeOf(const XmlElement& element)
{
    return ParseFloat(element.AttributeOr("MoveSoundVol", ""));
}

int CountOf(const XmlElement& element, const char* attribute, int most)
{
    // A missing attribute reads as 1, and the parsed value is clamped into [1, most], so 0 or a
    // negative reads as 1 and anything above most reads as most.
    return std::clamp(ParseInt(element.AttributeOr(attribute, "1")), 1, most);
}

// Each child of list with a non-empty Path.
template <typename R>
void AcquireList(ResourceMap<R>& map, const XmlElement& list, ResourceManager& manager)
{
    // Every child counts whatever its tag, and one with an empty Path is skipped, so it puts no
    // key in the map.
    for (const auto& child : list.Children()) {
        const std::string path = child->AttributeOr("Path", "");
        if (!path.empty())
            AcquireIntoMap(map, path, manager);
    }
}

template <typename R>
ShortKey AcquirePath(ResourceMap<R>& map, const XmlElement& element, const char* attribute,
                     ResourceManager& manager)
{
    const std::string path = element.AttributeOr(attribute, "");
    // An empty or missing attribute gives the zero ShortKey and acquires nothing.
    return path.empty() ? ShortKey() : AcquireIntoMap(map, path, manager);
}

}  // namespace

MenuData::~MenuData()
{
    Clear();
}

void MenuData::Clear()
{
    pieces_.clear();
    // The resources go through ReleaseAllInMap so that each acquired file is released, not just
    // dropped from the map.
    ReleaseAllInMap(frames_);
    ReleaseAllInMap(textures_);
    ReleaseAllInMap(effects_);
    ReleaseAllInMap(sounds_);
    root_ = ShortKey();
    init_actions_.clear();
    close_actions_.clear();
    key_events_.clear();
    time_events_.clear();
    layers_.clear();
}

bool MenuData::YieldsNothing() const
{
    // Resource lists and the Menu Root do not count here, so a file holding only Sprite or Sound
    // lists, or only a Root, yields nothing.
    return layers_.empty() && init_actions_.empty() && close_actions_.empty() && key_events_.empty() &&
           time_events_.empty();
}

bool MenuData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    if (!document.Load(DataPath(path))) {
        Log::Write("× the menu file %s cannot be read", path.c_str());
        return false;
    }
    // On failure, Read has already emptied the menu, so Load only logs.
    if (!Read(document, manager)) {
        Log::Write("× the menu file %s holds no named layer and no command: it is no menu", path.c_str());
        return false;
    }
    return true;
}

bool MenuData::Read(const XmlElement& document, ResourceManager& manager)
{
    const XmlElement* root = document.RootElement();
    if (root == nullptr)
        return false;
    if (const XmlElement* list = root->FindChild("Sprite"))
        AcquireList(frames_, *list, manager);
    if (const XmlElement* list = root->FindChild("Effect"))
        AcquireList(effects_, *list, manager);
    if (const XmlElement* list = root->FindChild("Sound"))
        AcquireList(sounds_, *list, manager);
    if (const XmlElement* menu = root->FindChild("Menu"))
        ReadMenu(*menu);
    if (const XmlElement* list = root->FindChild("Layer")) {
        // Each child of Layer is a layer whatever its tag; ReadLayer drops those without a Name
        // and repeats of a Name.
        for (const auto& child : list->Children())
            ReadLayer(*child, manager);
    }
    if (const XmlElement* list = root->FindChild("Tex"))
        LoadTextureList(textures_, manager, *list);
    if (const XmlElement* list = root->FindChild("Piece"))
        LoadPieceList(pieces_, *list);
    if (!YieldsNothing())
        return true;
    // Clear releases the resources the lists above already acquired, so a refused document keeps
    // nothing.
    Clear();
    return false;
}

void MenuData::ReadMenu(const XmlElement& menu)
{
    root_ = KeyOf(menu, "Root");
    if (const XmlElement* list = menu.FindChild("InitAction"))
        ReadMenuActions(init_actions_, *list);
    if (const XmlElement* list = menu.FindChild("CloseAction"))
        ReadMenuActions(close_actions_, *list);
    ReadMenuKeyEvents(key_events_, menu);
    if (const XmlElement* list = menu.FindChild("TimeEvent"))
        ReadMenuTimeEvents(time_events_, *list);
}

void MenuData::ReadLayer(const XmlElement& element, ResourceManager& manager)
{
    const ShortKey name = KeyOf(element, "Name");
    // The duplicate check must come before operator[], which would create the entry; this way the
    // first layer of a Name wins.
    if (name.IsZero() || layers_.count(name) != 0)
        return;
    // operator[] default-builds the record, so parts the file leaves out, such as the cursor, keep
    // their defaults.
    MenuLayerData& layer = layers_[name];
    layer.name = name;
    layer.sprite = AcquirePath(frames_, element, "Sprite", manager);
    layer.open_anime = KeyOf(element, "OpenAnime");
    layer.wait_anime = KeyOf(element, "WaitAnime");
    layer.close_anime = KeyOf(element, "CloseAnime");
    layer.root = KeyOf(element, "Root");
    layer.help_bone = KeyOf(element, "HelpBone");
    layer.position = ParseVec2(element.AttributeOr("Pos", ""));
    // A missing BackColor reads as opaque white.
    layer.back_color = ParseColor(element.AttributeOr("BackColor", "255,255,255,255"));
    layer.skip_open = ParseBool(element.AttributeOr("SkipOpen", ""));
    layer.anime_wait_end = ParseBool(element.AttributeOr("AnimeWaitEnd", ""));
    layer.inactive = ParseBool(element.AttributeOr("Inactive", ""));
    layer.close_blend = ParseInt(element.AttributeOr("CloseIntp", ""));
    layer.help_text = element.AttributeOr("HelpText", "");
    ReadLayerChildren(layer, element, manager);
}

void MenuData::ReadLayerChildren(MenuLayerData& layer, const XmlElement& element, ResourceManager& manager)
{
    // The children are walked in document order: each Cursor overwrites the last, Objects are
    // appended in order, and unknown tags are ignored.
    for (const auto& child : element.Children()) {
        const std::string& tag = child->Name();
        if (EqualsIgnoreCase(tag, "Cursor")) {
            layer.cursor.bone = KeyOf(*child, "Bone");
            layer.cursor.move_speed = MoveSpeedOf(*child);
            layer.cursor.move_sound = AcquireSound(*child, manager);
            layer.cursor.move_sound_volume = MoveSoundVolumeOf(*child);
        } else if (EqualsIgnoreCase(tag, "Object")) {
            layer.objects.push_back(ReadObject(*child, manager));
        } else if (EqualsIgnoreCase(tag, "Marker")) {
            const IndicateMarkerData marker = ReadIndicateMarker(*child);
            layer.markers.emplace(marker.bone, marker);
        } else if (EqualsIgnoreCase(tag, "Spin")) {
            const IndicateSpinData spin = ReadIndicateSpin(*child);
            layer.spins.emplace(spin.bone, spin);
        } else if (EqualsIgnoreCase(tag, "LineGraph")) {
            const IndicateLineGraphData graph = ReadIndicateLineGraph(*child);
            layer.line_graphs.emplace(graph.bone, graph);
        }
    }
    // The lists after the loop use FindChild, so only the first InitAction, CloseAction and
    // TimeEvent of the layer count.
    if (const XmlElement* list = element.FindChild("InitAction"))
        ReadMenuActions(layer.init_actions, *list);
    if (const XmlElement* list = element.FindChild("CloseAction"))
        ReadMenuActions(layer.close_actions, *list);
    // Key events are read from the layer element itself, because they sit among its direct
    // children and not in a wrapper list.
    ReadMenuKeyEvents(layer.key_events, element);
    if (const XmlElement* list = element.FindChild("TimeEvent"))
        ReadMenuTimeEvents(layer.time_events, *list);
}

MenuObjectData MenuData::ReadObject(const XmlElement& element, ResourceManager& manager)
{
    MenuObjectData object;
    object.bone = KeyOf(element, "Bone");
    object.help_text = element.AttributeOr("HelpText", "");
    object.left = KeyOf(element, "Left");
    object.up = KeyOf(element, "Up");
    object.right = KeyOf(element, "Right");
    object.down = KeyOf(element, "Down");
    ReadObjectKind(object, element, manager);
    ReadMenuKeyEvents(object.key_events, element);
    return object;
}

void MenuData::ReadObjectKind(MenuObjectData& object, const XmlElement& element, ResourceManager& manager)
{
    // The first kind found in this order wins, so an Object with both a Selector and a Slider is a
    // selector; with none of them, the kind keeps its default.
    if (const XmlElement* selector = element.FindChild("Selector")) {
        object.kind = MENU_OBJECT_SELECTOR;
        ReadSelector(object.selector, *selector, manager);
    } else if (const XmlElement* slider = element.FindChild("Slider")) {
        object.kind = MENU_OBJECT_SLIDER;
        ReadSlider(object.slider, *slider, manager);
    } else if (const XmlElement* list = element.FindChild("List")) {
        object.kind = MENU_OBJECT_LIST;
        ReadList(object.list, *list, manager);
    } else if (const XmlElement* scroll = element.FindChild("Scroll")) {
        object.kind = MENU_OBJECT_SCROLL;
        object.scroll.direction = DirectionOf(*scroll);
        object.scroll.target = KeyOf(*scroll, "Target");
        object.scroll.base = KeyOf(*scroll, "Base");
        object.scroll.move_speed = MoveSpeedOf(*scroll);
    }
}

void MenuData::ReadSelector(MenuSelectorData& data, const XmlElement& element, ResourceManager& manager)
{
    data.direction = DirectionOf(element);
    data.cursor = KeyOf(element, "Cursor");
    data.move_speed = MoveSpeedOf(element);
    for (const auto& entry : element.Children())
        data.entries.push_back({KeyOf(*entry, "Bone"), ParseFloat(entry->AttributeOr("Value", ""))});
    data.move_sound = AcquireSound(element, manager);
    data.move_sound_volume = MoveSoundVolumeOf(element);
}

void MenuData::ReadSlider(MenuSliderData& data, const XmlElement& element, ResourceManager& manager)
{
    data.direction = DirectionOf(element);
    // Min, Max and Step are not checked against each other here.
    data.min = ParseFloat(element.AttributeOr("Min", ""));
    data.max = ParseFloat(element.AttributeOr("Max", ""));
    data.step = ParseFloat(element.AttributeOr("Step", ""));
    data.move_sound = AcquireSound(element, manager);
    data.move_sound_volume = MoveSoundVolumeOf(element);
}

void MenuData::ReadList(MenuListData& data, const XmlElement& element, ResourceManager& manager)
{
    data.num_h = CountOf(element, "NumH", MenuListData::kMaxCells);
    // Integer division keeps NumH x NumV within kMaxCells, and num_h is at least 1 so the division
    // is sound; if kMaxCells were 16, NumH=5 and NumV=4 would give NumV = min(4, 3) = 3, that is
    // 15 cells.
    data.num_v = std::min(CountOf(element, "NumV", MenuListData::kMaxCells), MenuListData::kMaxCells / data.num_h);
    data.line_num = CountOf(element, "LineNum", MenuListData::kMaxLineNum);
    // A list's sprite goes into the same frames_ map as the layers' sprites.
    data.sprite = AcquirePath(frames_, element, "Sprite", manager);
    data.cursor = KeyOf(element, "Cursor");
    data.move_speed = MoveSpeedOf(element);
    data.move_sound = AcquireSound(element, manager);
    data.move_sound_volume = MoveSoundVolumeOf(element);
}

ShortKey MenuData::AcquireSound(const XmlElement& element, ResourceManager& manager)
{
    // Every MoveSound attribute (cursor, selector, slider, list) is acquired into sounds_, and the
    // key is stored in the record.
    return AcquirePath(sounds_, element, "MoveSound", manager);
}

const MenuLayerData* MenuData::FindLayerData(const ShortKey& key) const
{
    auto found = layers_.find(key);
    // An unknown key gives null; the pointer stays valid while the record stays in layers_, so it
    // ends with Clear.
    return found == layers_.end() ? nullptr : &found->second;
}

const SpriteFrameFile* MenuData::FindSpriteFrame(const ShortKey& key) const { return FindByKey(frames_, key); }

const Texture* MenuData::FindTexture(const ShortKey& key) const { return FindByKey(textures_, key); }

const Tov::Piece* MenuData::FindPieceEntry(const ShortKey& key) const
{
    auto found = pieces_.find(key);
    // The pieces are owned through smart pointers; this hands out the raw pointer, or null when
    // the key is absent.
    return found == pieces_.end() ? nullptr : found->second.get();
}

const EffectFile* MenuData::FindEffect(const ShortKey& key) const { return FindByKey(effects_, key); }

const Tov::SoundFile* MenuData::FindSound(const ShortKey& key) const { return FindByKey(sounds_, key); }
