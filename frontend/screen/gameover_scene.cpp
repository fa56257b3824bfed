/*
 * Shows the game-over menu, or the clear menu for a play that cleared the game, centred on the
 * window. When the menu closes, it hands the play's record and area results to the play result
 * scene.
 */
#include "frontend/screen/gameover_scene.h"

#include <utility>

#include "engine/system/system.h"
#include "engine/system/window.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/screen/result_format.h"
#include "presentation/menu/menu_controller.h"

namespace {

Matrix WindowCentre()
{
    // Without a window the menu is placed by the identity matrix.
    const Window* window = System::GetWindow();
    if (!window)
        return Matrix();
    return Matrix::FromPosAngle(Vec2(window->GetWidth() * 0.5f, window->GetHeight() * 0.5f), 0.0f);
}

ShortKey PageOf(const PlayRecord& record)
{
    // The page depends only on whether the play's arrival counts as an all-clear.
    return IsAllClear(record.arrival) ? ShortKey("Clear") : ShortKey("GameOver");
}

}  // namespace

GameoverScene::GameoverScene(const ShortKey& name, const PlayRecord& record, std::vector<AreaResult> results)
    : Scene(name), record_(record), results_(std::move(results))
{
}

void GameoverScene::Start()
{
    SetBlackClearColor();
    // When the menu cannot be opened, Start returns early and Update then does nothing.
    if (!menu_.Open(kMenuPath, nullptr, WindowCentre()))
        return;
    menu_.GetController()->OpenLayer(PageOf(record_));
    menu_.RequirePage();
}

void GameoverScene::Update()
{
    if (!menu_.GetController())
        return;
    menu_.Update();
    // A false result means the menu has closed, so the scene moves on.
    if (menu_.DrawWhileOpen())
        return;
    Leave();
}

void GameoverScene::Leave()
{
    ChangeScene(MakePlayResultScene(record_, results_));
}
