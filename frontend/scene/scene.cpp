/*
 * Forwards a scene's requests to its manager and sets the clear colour each scene uses in Start.
 */
#include "frontend/scene/scene.h"

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/system.h"
#include "frontend/scene/scene_manager.h"

void Scene::ChangeScene(std::unique_ptr<Scene> next)
{
    // Does nothing until SceneManager sets manager_ at the switch.
    if (manager_)
        manager_->SetNext(std::move(next));
}

void Scene::Quit()
{
    if (manager_)
        manager_->Quit();
}

void Scene::SetBlackClearColor()
{
    Graphics* graphics = System::GetGraphics();
    // Skipped without graphics or a device.
    if (graphics && graphics->GetDevice())
        graphics->GetDevice()->SetClearColor(0xFF000000);
}
