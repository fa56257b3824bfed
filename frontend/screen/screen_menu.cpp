#include "frontend/screen/screen_menu.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/game.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"

ScreenMenu::ScreenMenu() = default;

ScreenMenu::~ScreenMenu()
{
    controller_.reset();
    if (file_)
        file_->Release();
}

bool ScreenMenu::Open(const char* path, MenuListener* listener, const Matrix& root)
{
    Game* game = GetGame();
    if (game && game->GetResourceManager())
        file_ = game->GetResourceManager()->LoadOrShare<MenuResource>(path);
    if (!file_) {
        Log::Write("× the menu %s did not load", path);
        return false;
    }
    controller_ = NewOrFatal<MenuController>(listener, game->GetMenuServices());
    if (!controller_)
        return false;
    controller_->Init(file_->Get(), root);
    return true;
}

void ScreenMenu::Update()
{
    if (controller_)
        controller_->Update();
}

bool ScreenMenu::DrawWhileOpen()
{
    if (!controller_ || controller_->IsIdle())
        return false;
    controller_->Draw(Matrix());
    return true;
}

MenuLayer* ScreenMenu::TopLayer() const
{
    return controller_ ? controller_->TopLayer() : nullptr;
}

void RememberNotifyKey(ShortKey& decided, const ShortKey& key)
{
    decided = key;
}

int SavedArrival()
{
    const Game* game = GetGame();
    const SaveData* save = game ? game->GetSaveData() : nullptr;
    return save ? save->arrival : 0;
}
