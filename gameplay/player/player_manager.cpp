/*
 * Keeps the fighters as unique pointers in a vector, so Clear, the destructor and Recreate delete
 * every fighter they drop. Create hands each new fighter the list size before the push as its
 * index, which equals its place in the list afterwards (0 for the first).
 */
#include "gameplay/player/player_manager.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "gameplay/player/player.h"

PlayerManager::PlayerManager(PlayerWorld& world) : world_(world) {}

PlayerManager::~PlayerManager()
{
    Clear();
}

Player* PlayerManager::Create(const PlayerData* data, float x, float y)
{
    if (!data) {
        Log::Write("No player file: no fighter is made.");
        return nullptr;
    }
    std::unique_ptr<Player> player = NewOrFatal<Player>(*this);
    // A failed Init drops the new fighter here, so the list never holds one that was not
    // initialised.
    if (!player || !player->Init(*data, static_cast<int>(players_.size()), x, y))
        return nullptr;
    players_.push_back(std::move(player));
    return players_.back().get();
}

Player* PlayerManager::First() const
{
    return players_.empty() ? nullptr : players_.front().get();
}

void PlayerManager::Update()
{
    for (auto& player : players_)
        player->Update();
}

void PlayerManager::Draw()
{
    for (auto& player : players_)
        player->Draw();
}

void PlayerManager::ReviveFirst()
{
    if (Player* first = First())
        first->Revive();
}

void PlayerManager::Recreate(const PlayerData* data)
{
    Player* first = First();
    if (!first)
        return;
    if (!data) {
        Log::Write("No player file: the fighter is kept.");
        return;
    }
    // Read before Clear, which deletes the fighter this position comes from.
    const Vec2 at = first->Position();
    Clear();
    // The result is not checked: if Create fails, the list stays empty.
    Create(data, at.x, at.y);
}

void PlayerManager::Clear()
{
    players_.clear();
}
