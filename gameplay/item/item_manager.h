#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "engine/core/rand.h"

class Item;
class ItemData;
class ItemWorld;

// The items of one play, in spawn order. A spawn draws two numbers per item from the
// manager's own generator, direction first, then speed: the play resets the generator at
// every stage change, so a replay drops the same items. An auto-collect window widens the
// attraction radius for CollectTime updates. At most one collect sound starts per update.
// A manager without item data makes no items.
//
// However large the counts that files ask for, what items cost is bounded: one spawn makes
// at most kMaxSpawn items and at most kMaxLive items live at once; a spawn past either makes
// as many as fit (a count saturates, it never wraps), with one log line per play.
class ItemManager {
public:
    static constexpr int kMaxSpawn = 256;
    static constexpr std::size_t kMaxLive = 2048;

    ItemManager(ItemWorld& world, const ItemData* data);
    ~ItemManager();

    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    // Count items at (x, y), each thrown in its own direction at 75% to 100% of Speed x
    // speed_factor; fewer past the bounds.
    void Spawn(int count, float x, float y, float speed_factor);
    // Null without item data.
    Item* Add(float x, float y, float vx, float vy);
    void Update();
    void AttractAll();
    void StartAutoCollect();
    // From 1 at the start of an auto-collect window down to 0; 0 when CollectTime is 0.
    float AutoCollectRate() const;
    // Starts the collect sound unless one started since the last update.
    void PlayCollectSound();

    ItemWorld& GetWorld() const { return world_; }
    const ItemData* GetData() const { return data_; }
    Tov::XORRand& Random() { return random_; }
    float GetAttractRadius() const { return attract_radius_; }
    int GetAutoCollectCount() const { return auto_collect_count_; }
    const std::list<std::unique_ptr<Item>>& Items() const { return items_; }

private:
    // The generator's next fraction in [0, 1].
    float NextUniform();
    // The part of a spawn of count items that fits the bounds.
    int Bounded(int count);

    ItemWorld& world_;
    const ItemData* data_;
    int auto_collect_count_ = 0;
    float attract_radius_ = 0;
    std::list<std::unique_ptr<Item>> items_;
    Tov::XORRand random_;
    bool sound_played_ = false;
    bool bound_logged_ = false;
};
