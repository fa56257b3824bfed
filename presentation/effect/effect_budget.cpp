/*
 * Take never lets used pass its limit, so limit minus used cannot wrap; Give stops at zero.
 */
#include "presentation/effect/effect_budget.h"

bool EffectBudget::Take(EFFECT_COST kind, std::size_t count)
{
    if (count > limits_[kind] - used_[kind])
        return false;
    used_[kind] += count;
    return true;
}

void EffectBudget::Give(EFFECT_COST kind, std::size_t count)
{
    used_[kind] -= count < used_[kind] ? count : used_[kind];
}
