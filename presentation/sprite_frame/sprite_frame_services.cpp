/*
 * Gathers the running game's sound manager, effect host and window width for sprite-frame bones.
 */
#include "presentation/sprite_frame/sprite_frame_services.h"

#include "engine/system/system.h"
#include "engine/system/window.h"
#include "presentation/sprite_frame/bone_effect_host.h"

SpriteFrameServices SpriteFrameServices::Running()
{
    SpriteFrameServices services;
    services.sounds = System::GetSoundManager();
    services.effects = GetBoneEffectHost();
    // Without a window the width keeps its default of 640.
    if (const Window* window = System::GetWindow())
        services.screen_width = window->GetWidth();
    return services;
}
