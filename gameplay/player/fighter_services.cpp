/*
 * Forwards the moves' requests to the play. Most calls pass straight to the owner's PlayerWorld,
 * and random numbers come from the owner's generator. Effects and indicators are looked up in the
 * fighter file that SetData stores. Until SetData runs, effect creation and indicator lookups
 * return null without asking the world.
 */
#include "gameplay/player/fighter_services.h"

#include "engine/input/config.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_kernels.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/player/player_world.h"
#include "presentation/effect/effect_manager.h"

PlayerWorld& FighterServices::World() const
{
    return owner_.World();
}

EffectInstance* FighterServices::CreateEffect(const ShortKey& key, const Matrix* at)
{
    // A zero key or a missing fighter file returns null before the world is asked for its effect
    // manager.
    if (key.IsZero() || !data_)
        return nullptr;
    const EffectFile* file = data_->FindEffect(key);
    EffectManager* effects = World().GetEffectManager();
    if (!file || !effects)
        return nullptr;
    // A null transform creates the effect at the identity matrix.
    return effects->Create(file, at ? *at : Matrix::kIdentity);
}

bool FighterServices::IsBladeInfinite() const
{
    return World().GetDebug().blade_infinite;
}

bool FighterServices::IsNodamage() const
{
    return World().GetDebug().player_nodamage;
}

bool FighterServices::IsShieldInfinite() const
{
    return World().GetDebug().shield_infinite;
}

bool FighterServices::IsOverdriveInfinite() const
{
    return World().GetDebug().overdrive_infinite;
}

void FighterServices::DropItems(int count, const Vec2& at, float speed_factor)
{
    World().DropItems(count, at, speed_factor);
}

void FighterServices::AttractAllItems()
{
    World().AttractAllItems();
}

void FighterServices::StartAutoCollect()
{
    World().StartAutoCollect();
}

void FighterServices::ScoreEvent(SCORE_EVENT event, float factor)
{
    World().ScoreEvent(event, factor);
}

void FighterServices::ResetNoDamageTime()
{
    World().ResetNoDamageTime();
}

float FighterServices::RandomRange(float min, float max)
{
    return owner_.Random().Range(min, max);
}

BladeTarget* FighterServices::TargetOf(const CollideHit& hit)
{
    // Only hits on enemies are looked up. A hit on any other kind, or one naming no object, gives
    // null without asking the world.
    if (!hit.other || hit.other->kind != COLLISION_KIND_ENEMY)
        return nullptr;
    return World().FindBladeTarget(*hit.other);
}

BladeGround* FighterServices::GroundOf(const CollideHit& hit)
{
    // In the same way, only ground hits reach the world's lookup.
    if (!hit.other || hit.other->kind != COLLISION_KIND_GROUND)
        return nullptr;
    return World().FindBladeGround(*hit.other);
}

bool FighterServices::FindBestTarget(Vec2& position)
{
    return World().FindBestTarget(position);
}

Rect FighterServices::Field() const
{
    return World().GetFieldRect();
}

IndicateManager* FighterServices::Indicators() const
{
    return World().GetIndicateManager();
}

const IndicateData* FighterServices::FindIndicate(const ShortKey& name) const
{
    return data_ ? data_->FindIndicate(name) : nullptr;
}
