/*
 * Runs the title menu. Start opens the page "Opening", or "Title" with the cursor on the given
 * item. Each frame, before the menu updates, the StageSelect item is enabled and coloured from the
 * saved Arrival. Item notifies record the chosen key. When every page has closed, LeaveFor maps
 * that key to the next scene or quits, and any other key reopens "Title" so the player can choose
 * again.
 */
#include "frontend/screen/title_scene.h"

#include "frontend/scene/scene_flow.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"

namespace {

constexpr ShortKey kTitlePage("Title");
constexpr ShortKey kStageSelectItem("StageSelect");

}  // namespace

bool IsStageSelectOffered(int arrival)
{
    // Example: an Arrival of 0 (no progress, or no save data) gives false; 11 gives true.
    return arrival > 0;
}

Color StageSelectItemColor(int arrival)
{
    // Full white when offered and mid grey (128 per channel) otherwise, both fully opaque.
    return IsStageSelectOffered(arrival) ? Color(255, 255, 255, 255) : Color(128, 128, 128, 255);
}

TitleScene::TitleScene(const ShortKey& name, const ShortKey& cursor_key) : Scene(name), cursor_key_(cursor_key) {}

void TitleScene::Start()
{
    SetBlackClearColor();
    decided_ = ShortKey();
    // A failed open has already been reported as fatal; the null controller then makes Update
    // return early.
    if (!menu_.Open(kMenuPath, this, Matrix()))
        return;
    MenuController* controller = menu_.GetController();
    if (cursor_key_.IsZero()) {
        controller->OpenLayer("Opening");
    } else {
        controller->OpenLayer(kTitlePage);
        if (MenuLayer* top = controller->TopLayer())
            top->SelectObject(cursor_key_);
    }
    // The result is not needed here: on failure RequirePage drops the controller, and Update
    // stops.
    menu_.RequirePage();
}

void TitleScene::Update()
{
    if (!menu_.GetController())
        return;
    RefreshStageSelect();
    menu_.Update();
    if (menu_.DrawWhileOpen())
        return;
    LeaveFor(decided_);
}

void TitleScene::RefreshStageSelect() const
{
    MenuLayer* top = menu_.TopLayer();
    // Only the page "Title" holds the item; on "Opening" or any other page nothing changes.
    if (!top || top->GetName() != kTitlePage)
        return;
    const int arrival = SavedArrival();
    top->SetObjectEnabled(kStageSelectItem, IsStageSelectOffered(arrival));
    top->SetBoneColor(kStageSelectItem, StageSelectItemColor(arrival));
}

void TitleScene::LeaveFor(const ShortKey& decided)
{
    // Any key not listed here, the zero key included, falls through to ReopenTitlePage.
    if (decided == ShortKey("Start"))
        ChangeScene(MakeWorldScene(kWorldPath));
    else if (decided == kStageSelectItem)
        ChangeScene(MakeStageSelectScene(kWorldPath, 0, ShortKey()));
    else if (decided == ShortKey("Tutorial"))
        ChangeScene(MakeTutorialScene());
    else if (decided == ShortKey("ReplaySelect"))
        ChangeScene(MakeReplaySelectScene(kWorldPath, ""));
    else if (decided == ShortKey("Record"))
        ChangeScene(MakeRecordScene());
    else if (decided == ShortKey("Config"))
        ChangeScene(MakeConfigScene());
    else if (decided == ShortKey("Exit"))
        Quit();
    else
        ReopenTitlePage();
}

void TitleScene::ReopenTitlePage()
{
    // The key is cleared first so that an old choice does not act again when the reopened page
    // closes.
    decided_ = ShortKey();
    menu_.GetController()->OpenLayer(kTitlePage);
    menu_.RequirePage();
}

void TitleScene::OnObjectNotify(MenuObject*, const ShortKey& key, float)
{
    RememberNotifyKey(decided_, key);
}
