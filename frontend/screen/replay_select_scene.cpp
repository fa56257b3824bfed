/*
 * Runs the replay browser as a menu scene. Start loads the menu file, and Open builds the replay
 * list, places the cursor and fills the rows for the current folder. The menu callbacks then keep
 * the shared state: folder_ follows the "Directory" selector, entry_ the index "Decide" chose,
 * start_area_ the last "Start" object, and decided_ the last notify key. "Decide" closes the
 * folder page, and OnLayerClose opens "Area", whose objects ShowStartAreas enables by the chosen
 * replay's arrival. Update drives the menu until no layer is open or waiting, and then Leave picks
 * the next scene once.
 */
#include "frontend/screen/replay_select_scene.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/core/matrix.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/screen/replay_select_cursor.h"
#include "frontend/screen/replay_select_tables.h"
#include "frontend/screen/screen_menu.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/screen/bgm_player.h"

namespace {

// These keys must match the object and page names in the menu file at kMenuPath; a mismatch makes
// FindObject return null and the step is skipped.
const ShortKey kReplayDirectory = "Directory";
const ShortKey kReplayEntries = "List";
const ShortKey kReplayFolderName = "DirName";
const ShortKey kReplayFolderPage = "Main";
const ShortKey kReplayAreaPage = "Area";
const ShortKey kReplayDecide = "Decide";
const ShortKey kReplayStart = "Start";

}  // namespace

ReplaySelectScene::ReplaySelectScene(const ShortKey& name, std::string world_path, std::string replay_path)
    : Scene(name), world_path_(std::move(world_path)), replay_path_(std::move(replay_path))
{
}

ReplaySelectScene::~ReplaySelectScene()
{
    // The controller was initialised with data held by menu_file_, so it is destroyed while that
    // resource is still held.
    menu_.reset();
    if (menu_file_)
        menu_file_->Release();
    list_.Clear();
}

void ReplaySelectScene::Start()
{
    // Open sets opened_, so a scene opened directly with its own data is not rebuilt or given
    // another menu when Start runs later.
    if (opened_)
        return;
    Game* game = GetGame();
    menu_file_ = LoadScreenMenuFile(kMenuPath);
    // Open still runs without a menu file: the list and cursor are built, menu_ stays null, and
    // the first Update goes back to the title.
    Open(menu_file_ ? menu_file_->Get() : nullptr, game ? game->GetMenuServices() : MenuServices{});
}

void ReplaySelectScene::Open(const MenuData* data, const MenuServices& services)
{
    opened_ = true;
    list_.Build();
    // The cursor needs the freshly built list, because it looks folders and entries up in it.
    const ReplaySelectCursor cursor = FindReplaySelectCursor(list_, replay_path_);
    folder_ = cursor.folder;
    services_ = services;
    if (data) {
        // NewOrFatal may give null, so each later step checks menu_ again.
        menu_ = NewOrFatal<MenuController>(this, services);
        if (menu_)
            menu_->Init(data, Matrix());
        // A menu without a page is dropped, which makes Update leave at once.
        if (menu_ && !RequireScreenPage(*menu_, kMenuPath))
            menu_.reset();
    }
    PlaceCursor(cursor.entry);
    FillList();
    // With no remembered key, a close before any notify counts as going back to the title.
    decided_ = ShortKey();
    SetBlackClearColor();
}

void ReplaySelectScene::PlaceCursor(int entry)
{
    MenuLayer* page = menu_ ? menu_->TopLayer() : nullptr;
    if (page == nullptr)
        return;
    if (MenuObject* directory = page->FindObject(kReplayDirectory)) {
        // The selector spans folder indexes 0 to count - 1; with three folders it is 0..2.
        directory->SetRange(0, static_cast<float>(list_.Folders().size() - 1));
        directory->SetValue(static_cast<float>(folder_));
    }
    // When there is no entry (an empty folder, or a file not in its folder), the page keeps its
    // default selection instead of selecting "List".
    if (entry < 0)
        return;
    page->SelectObject(kReplayEntries);
    if (MenuObject* entries = page->FindObject(kReplayEntries))
        entries->SetIndex(entry);
}

void ReplaySelectScene::FillList()
{
    MenuLayer* page = menu_ ? menu_->TopLayer() : nullptr;
    // The early return on no folders means folder_ never indexes an empty vector below.
    if (page == nullptr || list_.Folders().empty())
        return;
    const ReplayFolder& folder = list_.Folders()[static_cast<std::size_t>(folder_)];
    page->SetText(kReplayFolderName, folder.name);
    MenuObject* entries = page->FindObject(kReplayEntries);
    if (entries == nullptr)
        return;
    // The row count is set before any row text, so every row written below exists.
    entries->SetItemCount(static_cast<int>(folder.entries.size()));
    for (std::size_t i = 0; i < folder.entries.size(); ++i) {
        const ReplayHeader& header = folder.entries[i].header;
        const int row = static_cast<int>(i);
        // Numbers go through the formatting call, and ready-made strings use the as-is call so
        // their characters are not read as a format.
        entries->SetItemText(row, "PlayID", "%d", header.play_id);
        entries->SetItemTextAsIs(row, "Arrival", ReplayArrivalLabel(header.arrival));
        entries->SetItemText(row, "Score", "%d", header.score);
        entries->SetItemTextAsIs(row, "Time", ReplayTimeText(header.input_count));
        entries->SetItemTextAsIs(row, "Date", header.DateText());
        entries->SetItemTextAsIs(row, "Rewrite", ReplayRewriteText(header.rewrite_count));
    }
}

void ReplaySelectScene::Update()
{
    // left_ makes ChangeScene happen only once, although Update may keep being called.
    if (left_)
        return;
    if (menu_ == nullptr) {
        Leave();
        return;
    }
    menu_->Update();
    // The pending-layer check keeps the scene alive through a frame where the top layer has closed
    // but another one, such as "Area", is waiting to open.
    if (menu_->TopLayer() || !menu_->GetPendingLayer().IsZero())
        menu_->Draw(Matrix());
    else
        Leave();
}

void ReplaySelectScene::Leave()
{
    left_ = true;
    // Only a remembered "Decide" with an entry still in range starts playback. start_area_ is
    // whatever the last "Start" set, or 0 if none did.
    const ReplayEntry* entry = decided_ == kReplayDecide ? ChosenEntry() : nullptr;
    if (entry)
        ChangeScene(MakeReplayScene(world_path_, entry->path, start_area_));
    else
        ChangeScene(MakeTitleScene("ReplaySelect"));
}

const ReplayEntry* ReplaySelectScene::ChosenEntry() const
{
    return FindReplaySelectEntry(list_, folder_, entry_);
}

void ReplaySelectScene::OnLayerOpen(MenuLayer* layer)
{
    if (layer->GetName() == kReplayAreaPage)
        ShowStartAreas(*layer);
}

// The areas are offered once the folder page has gone, so the two never show together.
void ReplaySelectScene::OnLayerClose(MenuLayer* layer)
{
    // A folder page closed in any other way opens nothing, so the menu empties and Update goes
    // back to the title.
    if (layer->GetName() == kReplayFolderPage && decided_ == kReplayDecide && ChosenEntry())
        menu_->OpenLayer(kReplayAreaPage);
}

void ReplaySelectScene::ShowStartAreas(MenuLayer& page)
{
    const ReplayEntry* entry = ChosenEntry();
    // With no entry, arrival 0 is used, and ReplayOffersArea then offers only area 0.
    const int arrival = entry ? entry->header.arrival : 0;
    for (const ReplayStartArea& area : kReplayStartAreas) {
        const bool offered = ReplayOffersArea(arrival, area.area);
        // An area that is not offered is both disabled and hidden, so it can neither be chosen nor
        // seen.
        page.SetObjectEnabled(area.object, offered);
        page.SetBoneVisible(area.object, offered);
    }
}

void ReplaySelectScene::OnLayerNotify(MenuLayer*, const ShortKey& key, float)
{
    // Layer notifies also overwrite decided_, so only the last key of any kind counts.
    RememberNotifyKey(decided_, key);
}

void ReplaySelectScene::OnObjectNotify(MenuObject* object, const ShortKey& key, float)
{
    RememberNotifyKey(decided_, key);
    if (key == kReplayDecide) {
        // entry_ is stored before the check, so an out-of-range index stays in entry_, but
        // ChosenEntry keeps returning null for it.
        entry_ = object->GetIndex();
        if (ChosenEntry() == nullptr)
            return;
        // Closing the folder page leads, through OnLayerClose, to the area page.
        menu_->CloseTopLayer();
        // Music is optional; without a player there is no fade.
        if (services_.music)
            services_.music->FadeOut(kMusicFadeFrames);
    } else if (key == kReplayStart) {
        // An object not in the area table gives 0, which is the same area as "Area1".
        start_area_ = ReplayStartAreaOf(object->GetKey());
    }
}

void ReplaySelectScene::OnValueChanged(MenuObject* object)
{
    if (object->GetKey() != kReplayDirectory)
        return;
    // The float value is truncated: 2.0 gives 2. A value outside the folder range is ignored, and
    // folder_ and the rows stay as they were.
    const int folder = static_cast<int>(object->GetValue());
    if (folder < 0 || static_cast<std::size_t>(folder) >= list_.Folders().size())
        return;
    folder_ = folder;
    // entry_ is not reset here; ChosenEntry checks it against the new folder's count when it is
    // used.
    FillList();
}
