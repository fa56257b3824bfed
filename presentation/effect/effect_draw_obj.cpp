/*
 * Ties a drawable to its particle's instance: visibility is read from the instance, and vertices
 * taken from the instance's vertex cost are handed back when the object dies.
 */
#include "presentation/effect/effect_draw_obj.h"

#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_particle.h"

bool EffectDrawObj::IsShown() const
{
    return particle_.GetInstance().IsVisible();
}

EffectDrawObj::~EffectDrawObj()
{
    particle_.GetInstance().GiveCost(EFFECT_COST_VERTEX, vertices_taken_);
}

bool EffectDrawObj::TakeVertices(std::size_t count)
{
    if (!particle_.GetInstance().TakeCost(EFFECT_COST_VERTEX, count))
        return false;
    vertices_taken_ += count;
    return true;
}
