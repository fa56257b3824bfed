#pragma once

#include <memory>
#include <vector>

#include "engine/core/rand.h"

class Player;
class PlayerData;
class PlayerWorld;

// The play's fighters, in creation order, and the generator their moves draw from. A fighter
// takes as its index the number of fighters listed before it. Without player data no fighter
// is made (and that is logged): a recreate then keeps the old fighter.
class PlayerManager {
public:
    explicit PlayerManager(PlayerWorld& world);
    ~PlayerManager();

    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    // The new fighter, or null without data or when memory ran out for it (the out-of-memory
    // message has then been shown).
    Player* Create(const PlayerData* data, float x, float y);
    // Null when the list is empty.
    Player* First() const;
    void Update();
    void Draw();
    void ReviveFirst();
    // A fresh fighter of the data at the first fighter's position, in place of every fighter;
    // nothing with an empty list or without data.
    void Recreate(const PlayerData* data);
    void Clear();

    PlayerWorld& World() const { return world_; }
    Tov::XORRand& Random() { return random_; }
    std::size_t Count() const { return players_.size(); }

private:
    PlayerWorld& world_;
    std::vector<std::unique_ptr<Player>> players_;
    Tov::XORRand random_;
};
