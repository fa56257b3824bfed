/*
 * Shows a menu file from the cache and turns its notifications into flags. The menu's "Exit" asks
 * to quit, and a "Start" object queues a world scene. Update acts on the flags after the menu has
 * updated and drawn.
 */
#include "frontend/scene/title_stand_in.h"

#include "engine/core/fatal_error.h"
#include "engine/core/matrix.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_flow.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"

TitleStandIn::TitleStandIn(const ShortKey&) : Scene("Title") {}

TitleStandIn::~TitleStandIn()
{
    // The controller reads the menu file, so it goes before the file is released.
    menu_.reset();
    if (menu_file_)
        menu_file_->Release();
}

void TitleStandIn::Start()
{
    Game* game = GetGame();
    if (game && game->GetResourceManager())
        menu_file_ = game->GetResourceManager()->LoadOrShare<MenuResource>(kMenuPath);
    // Without the file no controller is made, and Update then returns at once.
    if (menu_file_) {
        // game is not null here, since menu_file_ can only be set through a game.
        menu_ = NewOrFatal<MenuController>(this, game->GetMenuServices());
        if (menu_)
            menu_->Init(menu_file_->Get(), Matrix());
    }
    SetBlackClearColor();
}

void TitleStandIn::Update()
{
    if (!menu_)
        return;
    menu_->Update();
    menu_->Draw(Matrix());
    // A quit request wins over a queued start. Moving next_ out empties it, so the scene is handed
    // over once.
    if (quit_)
        Quit();
    else if (next_)
        ChangeScene(std::move(next_));
}

void TitleStandIn::OnMenuNotify(MenuController*, const ShortKey& key, float)
{
    if (key == ShortKey("Exit"))
        quit_ = true;
}

void TitleStandIn::OnObjectNotify(MenuObject*, const ShortKey& key, float)
{
    // Only the first "Start" is kept, so repeated notifications make no second world scene.
    if (key == ShortKey("Start") && !next_)
        next_ = MakeWorldScene(kWorldPath);
}
