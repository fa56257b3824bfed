#include "presentation/effect/effect_draw_obj.h"

#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_particle.h"

bool EffectDrawObj::IsShown() const
{
    return particle_.GetInstance().IsVisible();
}
