/*
 * Begin binds the data, zeroes the count and calls Start; Tick updates, counts up to INT32_MAX,
 * and finishes at a nonzero Time.
 */
#include "gameplay/enemy/enemy_action.h"

#include "gameplay/enemy/enemy_action_data.h"

void EnemyAction::Begin(const EnemyActionData& data)
{
    data_ = &data;
    frames_ = 0;
    Start();
}

void EnemyAction::Tick()
{
    if (finished_)
        return;
    Update();
    if (frames_ < INT32_MAX)
        ++frames_;
    if (data_->time != 0 && frames_ >= data_->time)
        finished_ = true;
}
