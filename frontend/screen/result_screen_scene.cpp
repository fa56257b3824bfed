/*
 * Serves as the base of the one-page figure screens. Start loads the score rules and the menu
 * file, sets up the controller, checks for a page and then calls Fill once. Fill asks the
 * subclass's MakeSheet for a sheet and applies it to the top page. Update runs the menu until it
 * is idle and then changes to the title scene once, guarded by leaving_.
 */
#include "frontend/screen/result_screen_scene.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/core/matrix.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/screen/screen_menu.h"
#include "gameplay/score/score_data.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"

ResultScreenScene::ResultScreenScene(const ShortKey& name, const char* menu_path)
    : Scene(name), menu_path_(menu_path)
{
}

ResultScreenScene::~ResultScreenScene()
{
    // The controller goes first because it was initialised with data held by menu_file_.
    menu_.reset();
    if (menu_file_)
        menu_file_->Release();
    if (score_file_)
        score_file_->Release();
}

void ResultScreenScene::Start()
{
    Game* game = GetGame();
    ResourceManager* resources = game ? game->GetResourceManager() : nullptr;
    // Score rules are optional; without them Fill passes a default ScoreData.
    if (resources)
        score_file_ = resources->LoadOrShare<ScoreResource>(kScorePath);
    SetBlackClearColor();
    menu_file_ = LoadScreenMenuFile(menu_path_);
    // Each failure leaves menu_ null, so the first Update goes back to the title.
    if (!menu_file_)
        return;
    menu_ = NewOrFatal<MenuController>(this, game->GetMenuServices());
    if (!menu_)
        return;
    menu_->Init(menu_file_->Get(), Matrix());
    // The page is filled only here, so its figures do not change while the screen is open.
    if (RequireScreenPage(*menu_, menu_path_))
        Fill();
    else
        menu_.reset();
}

void ResultScreenScene::Fill()
{
    MenuLayer* page = menu_->TopLayer();
    if (!page)
        return;
    const Game* game = GetGame();
    const SaveData* save = game ? game->GetSaveData() : nullptr;
    const ScoreData* rules = score_file_ ? score_file_->Get() : nullptr;
    // The fallback temporaries live until the end of this statement, so the references MakeSheet
    // gets stay valid while ApplyTo runs.
    MakeSheet(save ? *save : SaveData(), rules ? *rules : ScoreData()).ApplyTo(*page);
}

void ResultScreenScene::Update()
{
    if (leaving_)
        return;
    if (!menu_) {
        LeaveToTitle();
        return;
    }
    menu_->Update();
    // The idle frame leaves without drawing.
    if (menu_->IsIdle())
        LeaveToTitle();
    else
        menu_->Draw(Matrix());
}

void ResultScreenScene::LeaveToTitle()
{
    leaving_ = true;
    ChangeScene(MakeTitleScene(GetName()));
}
