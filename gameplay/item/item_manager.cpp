/*
 * Keeps the live items of one play. Spawn throws items and Add creates them, both within the
 * bounds, and Update advances each item once and drops the finished ones. Spawn draws a direction
 * and a speed for each item from the manager's seeded generator, then hands the item to Add, which
 * checks the bound again. Update must run once per frame: it counts down the auto-collect window,
 * restores the normal attraction radius when the window ends, and clears the flag that allows only
 * one collect sound per update.
 */
#include "gameplay/item/item_manager.h"

#include <algorithm>

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"
#include "gameplay/item/item.h"
#include "gameplay/item/item_data.h"
#include "gameplay/item/item_world.h"

ItemManager::ItemManager(ItemWorld& world, const ItemData* data)
    : world_(world), data_(data), attract_radius_(data ? data->collect_radius : 0)
{
    // A fixed seed makes the same sequence of spawns scatter items the same way.
    random_.Seed(0);
}

ItemManager::~ItemManager() = default;

float ItemManager::NextUniform()
{
    return random_.Range(0.0f, 1.0f);
}

void ItemManager::Spawn(int count, float x, float y, float speed_factor)
{
    if (!data_)
        return;
    count = Bounded(count);
    const float base = data_->speed * speed_factor;
    for (int i = 0; i < count; ++i) {
        // Sin gives the x component and cos gives y, so an angle of 0 throws the item along +y.
        const float angle = NormalizeAngle(NextUniform() * kTwoPi);
        // Example: Speed 4 with factor 1.5 gives a base of 6; a draw of 0.5 gives 6 × 0.875 =
        // 5.25.
        const float speed = base * (NextUniform() * 0.25f + 0.75f);
        Add(x, y, TableSin(angle) * speed, TableCos(angle) * speed);
    }
}

int ItemManager::Bounded(int count)
{
    // The min keeps the unsigned subtraction from wrapping, so room is 0 once kMaxLive items or
    // more are live.
    const std::size_t room = kMaxLive - std::min(items_.size(), kMaxLive);
    // Example: with 2000 live, room is 48 and a spawn of 100 makes 48; with none live, a spawn of
    // 1000 makes 256.
    const int fitting = static_cast<int>(std::min(room, static_cast<std::size_t>(kMaxSpawn)));
    if (count <= fitting)
        return count;
    if (!bound_logged_)
        Log::Write("▽ %d items are asked for at once with %zu live; %d are made (at most %d at once, %zu live)", count,
                   items_.size(), fitting, kMaxSpawn, kMaxLive);
    bound_logged_ = true;
    return fitting;
}

Item* ItemManager::Add(float x, float y, float vx, float vy)
{
    // Bounded(1) applies the live bound to items added one by one as well.
    if (!data_ || Bounded(1) == 0)
        return nullptr;
    std::unique_ptr<Item> item = NewOrFatal<Item>(*this, *data_);
    if (!item)
        return nullptr;
    item->Init(x, y, vx, vy);
    items_.push_back(std::move(item));
    return items_.back().get();
}

void ItemManager::Update()
{
    for (auto at = items_.begin(); at != items_.end();) {
        Item& item = **at;
        item.Update();
        // Erase returns the next element, so finished items leave the list in the same pass
        // without one being skipped.
        at = item.IsFinished() ? items_.erase(at) : std::next(at);
    }
    // The counter is positive only after StartAutoCollect ran with data, so data_ is not null
    // here.
    if (auto_collect_count_ > 0 && --auto_collect_count_ == 0)
        attract_radius_ = data_->collect_radius;
    sound_played_ = false;
}

void ItemManager::AttractAll()
{
    for (const auto& item : items_)
        item->Attract();
}

void ItemManager::StartAutoCollect()
{
    if (!data_)
        return;
    // A window of no length (CollectTime 0 or less) would never close again.
    if (data_->collect_time <= 0)
        return;
    auto_collect_count_ = data_->collect_time;
    attract_radius_ = data_->auto_collect_radius;
}

float ItemManager::AutoCollectRate() const
{
    if (!data_ || data_->collect_time <= 0)
        return 0;
    return static_cast<float>(auto_collect_count_) / static_cast<float>(data_->collect_time);
}

void ItemManager::PlayCollectSound()
{
    if (sound_played_ || !data_ || !data_->GetSound())
        return;
    SoundManager* sounds = world_.GetSoundManager();
    // The flag is set only when Play succeeds, so a failed start lets a later collect in the same
    // update try again.
    if (sounds && sounds->Play(data_->GetSound(), SoundManager::kGroupEffects, false, data_->sound_volume))
        sound_played_ = true;
}
