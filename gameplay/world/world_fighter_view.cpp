/*
 * Forwards each query to the bound player, so every call needs Bind with a non-null player first.
 */
#include "gameplay/world/world_fighter_view.h"

#include "gameplay/player/player.h"

Vec2 WorldFighterView::GetPosition() const
{
    return player_->Position();
}

bool WorldFighterView::IsState(const ShortKey& state) const
{
    return player_->IsState(state);
}

int WorldFighterView::GetStateFrame() const
{
    return player_->Counter();
}
