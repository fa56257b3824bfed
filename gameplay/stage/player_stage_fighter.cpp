/*
 * Adapts the bound Player to the StageFighter interface by passing each call straight through to
 * the player, so Bind must have set a non-null player before any of them.
 */
#include "gameplay/stage/player_stage_fighter.h"

#include "gameplay/player/player.h"

Vec2 PlayerStageFighter::GetPosition() const
{
    return player_->Position();
}

void PlayerStageFighter::SetPosition(const Vec2& position)
{
    player_->SetPosition(position);
}

bool PlayerStageFighter::IsState(const ShortKey& name) const
{
    return player_->IsState(name);
}

void PlayerStageFighter::QueueCommand(const ShortKey& action, const Vec2& direction)
{
    // The player takes the direction as two separate components.
    player_->QueueCommand(action, direction.x, direction.y);
}

void PlayerStageFighter::QueueAnime(const ShortKey& anime, int blend_frames)
{
    player_->QueueAnime(anime, blend_frames);
}

void PlayerStageFighter::SetMovable(bool movable)
{
    player_->SetMovable(movable);
}

void PlayerStageFighter::SetActionEnabled(bool enabled)
{
    player_->SetActionEnabled(enabled);
}

void PlayerStageFighter::SetActionLock(const ShortKey& action, bool lock)
{
    player_->SetActionLock(action, lock);
}

void PlayerStageFighter::SetHudShown(bool shown)
{
    player_->SetHudShown(shown);
}
