#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/short_key.h"
#include "presentation/menu/menu_action.h"
#include "presentation/menu/menu_records.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/resource/texture_resource.h"

class EffectFile;
class EffectResource;
class ResourceManager;
class SpriteFrameFile;
class SpriteFrameResource;
class Texture;
class XmlElement;

namespace Tov {
class Piece;
class SoundFile;
}  // namespace Tov

// One menu, read from a file under "Data/Menu/" (resource kind 8). Of the root's children
// only the first of each name is read (names ignore case):
//   <Sprite> <AnyName Path= />... </Sprite>   sprite-frame files; likewise <Effect>, <Sound>
//   <Menu Root="layer"> <InitAction> <CloseAction> <KeyEvent Type=>... <TimeEvent> </Menu>
//   <Layer> <AnyName Name= Sprite="path" OpenAnime= WaitAnime= CloseAnime= Root="object"
//           HelpBone= Pos="x,y" BackColor="r,g,b,a" SkipOpen= AnimeWaitEnd= Inactive=
//           CloseIntp="frames" HelpText=>
//       <Cursor Bone= MoveSpeed="1.0" MoveSound="path" MoveSoundVol= />   (the last wins)
//       <Object Bone= HelpText= Left= Up= Right= Down=>
//           one of, first found in this order: <Selector SelectDir="H|V" Cursor= MoveSpeed=
//             MoveSound= MoveSoundVol=> <AnyName Bone= Value= />... </Selector>,
//             <Slider SelectDir= Min= Max= Step= MoveSound= MoveSoundVol= />,
//             <List NumH= NumV= LineNum= Sprite="path" Cursor= MoveSpeed= MoveSound=
//             MoveSoundVol= />, <Scroll SelectDir= Target= Base= MoveSpeed= />
//           <KeyEvent>...
//       </Object>...
//       <Marker>, <Spin>, <LineGraph>: one bone entry each (IndicateMarkerData and so on)
//       <InitAction> <CloseAction> <KeyEvent>... <TimeEvent>
//   </AnyName>... </Layer>
//   <Tex>, <Piece>: the shared lists
// A layer needs a non-empty Name; of two layers of one Name the first stays. SelectDir is
// read in either case. List sizes below 1 read as 1; LineNum stays within
// MenuListData::kMaxLineNum, and NumV is lowered until NumH x NumV is within
// MenuListData::kMaxCells (NumH within it too). The paths of layers, lists and cursor or
// object sounds load into the menu's own lists; a file that does not load is simply not
// found later. A file that yields neither a named layer nor a command of the menu (an empty
// file, some other kind of XML) is no menu and is refused like a file that cannot be read.
class MenuData {
public:
    MenuData() = default;
    ~MenuData();

    MenuData(const MenuData&) = delete;
    MenuData& operator=(const MenuData&) = delete;

    // False, logged with the path and leaving the menu empty, when the file cannot be read
    // or yields no menu.
    bool Load(const std::string& path, ResourceManager& manager);
    // Reads the root element of the document; false, leaving the menu empty, when it yields
    // neither a layer nor a command.
    bool Read(const XmlElement& document, ResourceManager& manager);

    const ShortKey& GetRoot() const { return root_; }
    const MenuActionList& GetInitActions() const { return init_actions_; }
    const MenuActionList& GetCloseActions() const { return close_actions_; }
    const std::vector<MenuKeyEvent>& GetKeyEvents() const { return key_events_; }
    const std::vector<MenuTimeEvent>& GetTimeEvents() const { return time_events_; }
    const std::map<ShortKey, MenuLayerData>& GetLayers() const { return layers_; }

    const MenuLayerData* FindLayerData(const ShortKey& key) const;
    const SpriteFrameFile* FindSpriteFrame(const ShortKey& key) const;
    const Texture* FindTexture(const ShortKey& key) const;
    const Tov::Piece* FindPieceEntry(const ShortKey& key) const;
    const EffectFile* FindEffect(const ShortKey& key) const;
    const Tov::SoundFile* FindSound(const ShortKey& key) const;

private:
    // Releases every resource and forgets what was read.
    void Clear();
    bool YieldsNothing() const;
    void ReadMenu(const XmlElement& menu);
    void ReadLayer(const XmlElement& element, ResourceManager& manager);
    void ReadLayerChildren(MenuLayerData& layer, const XmlElement& element, ResourceManager& manager);
    MenuObjectData ReadObject(const XmlElement& element, ResourceManager& manager);
    void ReadObjectKind(MenuObjectData& object, const XmlElement& element, ResourceManager& manager);
    void ReadSelector(MenuSelectorData& data, const XmlElement& element, ResourceManager& manager);
    void ReadSlider(MenuSliderData& data, const XmlElement& element, ResourceManager& manager);
    void ReadList(MenuListData& data, const XmlElement& element, ResourceManager& manager);
    ShortKey AcquireSound(const XmlElement& element, ResourceManager& manager);

    ShortKey root_;
    MenuActionList init_actions_;
    MenuActionList close_actions_;
    std::vector<MenuKeyEvent> key_events_;
    std::vector<MenuTimeEvent> time_events_;
    std::map<ShortKey, MenuLayerData> layers_;
    ResourceMap<SpriteFrameResource> frames_;
    ResourceMap<TextureResource> textures_;
    PieceMap pieces_;
    ResourceMap<EffectResource> effects_;
    ResourceMap<SoundResource> sounds_;
};
