#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/short_key.h"
#include "gameplay/item/item_resource.h"
#include "gameplay/player/player_resource.h"
#include "gameplay/score/score_resource.h"
#include "gameplay/stage/stage_resource.h"
#include "gameplay/world/world_header.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/sound_resource.h"

class ResourceManager;
class XmlElement;

// A world file: everything one play needs.
//
// Layout (the document's top-level elements, with no root around them; the first element of
// each name, names without regard to case, read in this order):
//   <Player> <AnyName Path="player file" />... </Player>
//   <Stage> <AnyName Path="stage file" />... </Stage>       in play order
//   <Indicate> <AnyName Path="indicator file" />... </Indicate>
//   <Item Path="item file" />  <Score Path="score file" />
//   <World FieldRect="l,t,r,b" InitPos="x,y" PlayerName= PauseMenu="menu file"
//          ContinueMenu= ResultMenu= ReplayMenu= PauseExit= ContinueEnable=
//          ResultScoreSound="sound file" />
// Children without a Path are skipped. In the player, indicator, menu and sound lists the
// first file of a key wins. The stage list keeps every entry, a file named twice included
// (both share one load); a stage file that does not load is left out, with one log line, so
// the stages after it move up one place. At most kMaxStages stages are listed; the rest are
// refused with one log line. A file with none of these elements at its top level names
// nothing, which is logged (a file wrapped in one root element is such a file).
class WorldData {
public:
    static constexpr std::size_t kMaxStages = 64;

    WorldData() = default;
    ~WorldData();

    WorldData(const WorldData&) = delete;
    WorldData& operator=(const WorldData&) = delete;

    // False when the file cannot be read (the data then stays empty).
    bool Load(const std::string& path, ResourceManager& manager);
    // The name tells the log which file it was.
    void Read(const XmlElement& document, ResourceManager& manager, const std::string& name = "");

    // Null for a key the file does not list (or whose file did not load).
    const PlayerData* FindPlayer(const ShortKey& key) const;
    const IndicateData* FindIndicate(const ShortKey& key) const;
    const MenuData* FindMenu(const ShortKey& key) const;
    const Tov::SoundFile* FindSound(const ShortKey& key) const;
    // Null past the end of the stage list.
    const StageData* StageAt(int index) const;
    int StageCount() const { return static_cast<int>(stages_.size()); }
    // Null without an item or score file.
    const ItemData* GetItemData() const;
    const ScoreData* GetScoreData() const;

    WorldHeader header;

private:
    void ReadStages(const XmlElement& list, ResourceManager& manager);
    void ReadWorld(const XmlElement& element, ResourceManager& manager);

    std::vector<StageResource*> stages_;
    ResourceMap<PlayerResource> players_;
    ResourceMap<IndicateResource> indicators_;
    ResourceMap<MenuResource> menus_;
    ItemResource* item_ = nullptr;
    ScoreResource* score_ = nullptr;
    ResourceMap<SoundResource> sounds_;
};
