/*
 * Forwards the scene switch's silencing to the sound and effect managers given at construction,
 * each call skipped when its manager is null.
 */
#include "frontend/scene/scene_cleanup.h"

#include "engine/sound/sound_manager.h"
#include "presentation/effect/effect_manager.h"

void GameSceneCleanup::DeleteSoundEffects()
{
    if (sounds_)
        sounds_->DeleteGroup(SoundManager::kGroupEffects);
}

void GameSceneCleanup::ClearEffects()
{
    if (effects_)
        effects_->Clear();
}
