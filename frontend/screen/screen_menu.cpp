/*
 * Loads a screen's menu file through the game's resource cache and runs it with a MenuController,
 * turning a file that does not load or a menu with no page into a fatal error that names the file.
 * Open loads the file and builds the controller. The screen then opens its page and calls
 * RequirePage, and after that Update and DrawWhileOpen run each frame until every page has closed.
 * The destructor drops the controller before it releases the file whose contents Init was given.
 */
#include "frontend/screen/screen_menu.h"

#include "engine/core/fatal_error.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/game.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"

MenuResource* LoadScreenMenuFile(const char* path)
{
    Game* game = GetGame();
    MenuResource* file = nullptr;
    if (game && game->GetResourceManager())
        file = game->GetResourceManager()->LoadOrShare<MenuResource>(path);
    if (!file)
        FatalError("The menu file \"%s\" could not be loaded; the game cannot go on.", path);
    return file;
}

bool RequireScreenPage(const MenuController& controller, const char* path)
{
    // An idle controller shows no page and has none waiting; any other state passes.
    if (!controller.IsIdle())
        return true;
    FatalError("The menu file \"%s\" has no page to show here; the game cannot go on.", path);
    return false;
}

ScreenMenu::ScreenMenu() = default;

ScreenMenu::~ScreenMenu()
{
    // The controller goes first because Init handed it the file's contents.
    controller_.reset();
    if (file_)
        file_->Release();
}

bool ScreenMenu::Open(const char* path, MenuListener* listener, const Matrix& root)
{
    path_ = path;
    file_ = LoadScreenMenuFile(path);
    if (!file_)
        return false;
    controller_ = NewOrFatal<MenuController>(listener, GetGame()->GetMenuServices());
    if (!controller_)
        return false;
    controller_->Init(file_->Get(), root);
    return true;
}

bool ScreenMenu::RequirePage()
{
    if (!controller_)
        return false;
    if (RequireScreenPage(*controller_, path_.c_str()))
        return true;
    // With the controller gone, Update, DrawWhileOpen and TopLayer do nothing, and the scenes'
    // Update returns at once.
    controller_.reset();
    return false;
}

void ScreenMenu::Update()
{
    if (controller_)
        controller_->Update();
}

bool ScreenMenu::DrawWhileOpen()
{
    // An idle controller means every page has closed, so false tells the screen to leave.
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
    // Without a game or save data, the player counts as having no progress.
    return save ? save->arrival : 0;
}
