#pragma once

#include <memory>
#include <string>

#include "engine/core/short_key.h"
#include "frontend/scene/scene.h"
#include "gameplay/replay/replay_list.h"
#include "presentation/menu/menu_listener.h"
#include "presentation/menu/menu_services.h"

class MenuController;
class MenuData;
class MenuResource;

// The replay browser: the replays under "Replay/" folder by folder (the selector
// "Directory" picks the folder, the list "List" its replays), then the page "Area" for the
// area to start from. It opens on the replay it was given (the one just watched).
//
// Rules:
// - The list is built once, when the scene starts.
// - The last notify key of any kind is remembered; when the menu has closed, a remembered
//   "Decide" starts the chosen replay, anything else goes back to the title. The menu file
//   makes "Decide" the last key of a confirmed choice.
// - The chosen entry is checked against the list at every use: "Decide" on no entry (an
//   empty folder, an index out of range) neither closes the page nor fades the music, and a
//   close with no valid entry goes back to the title.
// - A menu file that did not load, or that opens no page, is reported as fatal (see
//   ScreenMenu), and the browser goes back to the title.
class ReplaySelectScene final : public Scene, public MenuListener {
public:
    static constexpr const char* kMenuPath = "Data/Menu/Replay.xml";
    static constexpr int kMusicFadeFrames = 15;

    // replay_path is empty for none.
    ReplaySelectScene(const ShortKey& name, std::string world_path, std::string replay_path);
    ~ReplaySelectScene() override;

    // Loads the menu file through the game, then Open; nothing when already open.
    void Start() override;
    // Builds the list, finds the cursor and runs the menu on data (null for none).
    void Open(const MenuData* data, const MenuServices& services);
    void Update() override;

    void OnLayerOpen(MenuLayer* layer) override;
    void OnLayerClose(MenuLayer* layer) override;
    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;
    void OnValueChanged(MenuObject* object) override;

    const ReplayList& GetList() const { return list_; }
    MenuController* GetController() const { return menu_.get(); }
    int GetFolderIndex() const { return folder_; }
    int GetEntryIndex() const { return entry_; }
    int GetStartArea() const { return start_area_; }
    const ShortKey& GetDecidedKey() const { return decided_; }
    // The entry "Decide" chose, or null when there is none in the list.
    const ReplayEntry* ChosenEntry() const;

private:
    void PlaceCursor(int entry);
    void FillList();
    void ShowStartAreas(MenuLayer& page);
    void Leave();

    std::string world_path_;
    std::string replay_path_;
    MenuResource* menu_file_ = nullptr;
    MenuServices services_;
    std::unique_ptr<MenuController> menu_;
    ReplayList list_;
    ShortKey decided_;
    int folder_ = 0;
    int entry_ = 0;
    int start_area_ = 0;
    bool opened_ = false;
    bool left_ = false;
};
