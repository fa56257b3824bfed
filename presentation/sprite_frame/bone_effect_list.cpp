/*
 * Keeps each bone effect with a pointer to its attachment record and passes visibility, pause and
 * placement on to the live ones. Stopping lets go of the handles, and IsAlive skips both null
 * handles and effects that have ended.
 */
#include "presentation/sprite_frame/bone_effect_list.h"

#include <utility>

#include "presentation/sprite_frame/local_matrix.h"

Matrix BoneEffectList::Place(const SpriteFrameEffectParam& param, const Matrix& world)
{
    // The attachment's own transform comes first and then the bone's world, so the attachment's
    // position is measured in bone space.
    return BuildLocalMatrix(param.pos, param.rot, param.scale).Multiplied(world);
}

void BoneEffectList::Add(std::unique_ptr<BoneEffect> effect, const SpriteFrameEffectParam& param)
{
    // Only the record's address is stored, so the record must outlive this entry.
    entries_.push_back({std::move(effect), &param});
}

void BoneEffectList::SetVisible(bool visible)
{
    for (Entry& entry : entries_)
        if (entry.IsAlive())
            entry.effect->SetVisible(visible);
}

void BoneEffectList::SetPause(bool pause)
{
    for (Entry& entry : entries_)
        if (entry.IsAlive())
            entry.effect->SetPause(pause);
}

void BoneEffectList::Follow(const Matrix& world)
{
    for (Entry& entry : entries_)
        if (entry.IsAlive())
            entry.effect->Follow(Place(*entry.param, world));
}

void BoneEffectList::StopKey(const ShortKey& key)
{
    for (Entry& entry : entries_) {
        if (entry.IsAlive() && entry.param->effect == key) {
            entry.effect->Stop();
            entry.effect.reset();
        }
    }
}

void BoneEffectList::StopAll()
{
    for (Entry& entry : entries_) {
        if (entry.IsAlive())
            entry.effect->Stop();
        // The handle is released even when the effect had already ended.
        entry.effect.reset();
    }
}

void BoneEffectList::EndAll()
{
    for (Entry& entry : entries_) {
        if (entry.IsAlive())
            entry.effect->End();
        entry.effect.reset();
    }
}
