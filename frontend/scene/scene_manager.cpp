/*
 * Holds the current and pending scenes. SetNext and Switch both run the cleanup, and Switch
 * deletes the old scene before the new one starts.
 */
#include "frontend/scene/scene_manager.h"

#include "frontend/scene/scene.h"
#include "frontend/scene/scene_cleanup.h"

SceneManager::SceneManager(SceneCleanup& cleanup) : cleanup_(cleanup) {}

SceneManager::~SceneManager()
{
    current_.reset();
    next_.reset();
}

void SceneManager::SetNext(std::unique_ptr<Scene> next)
{
    // Replacing next_ deletes any scene already pending, unstarted.
    next_ = std::move(next);
    cleanup_.DeleteSoundEffects();
    cleanup_.ClearEffects();
}

void SceneManager::Update()
{
    // A quit with nothing pending moves null into current_, so nothing updates afterwards.
    if (next_ || quit_)
        Switch();
    if (current_)
        current_->Update();
}

void SceneManager::Switch()
{
    cleanup_.DeleteSoundEffects();
    cleanup_.ClearEffects();
    current_.reset();
    current_ = std::move(next_);
    if (!current_)
        return;
    // The manager pointer is set before Start, so ChangeScene and Quit already work inside Start.
    current_->manager_ = this;
    current_->Start();
}

void SceneManager::OnCrash(const std::string& folder)
{
    if (current_)
        current_->OnCrash(folder);
}
