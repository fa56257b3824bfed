/*
 * Batches rect sprites into draw-list entries. SpriteRuns::Queue first tries the run of the last
 * sprite; otherwise RunFor keeps the latest run of each priority in latest_, reuses it while
 * IsOpen holds, and else asks StartRun for a run from the pool. StartRun hands out the first run
 * that is not queued, searching from next_, and grows runs_ only when every run is in use. Clear
 * unqueues every run and resets latest_, next_ and last_, so the next frame starts the search at
 * the front again.
 */
#include "engine/graphics/sprite_runs.h"

#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/rect_sprite.h"

#include <algorithm>

namespace Tov {

void SpriteRun::Start(int priority, BLEND_MODE blend)
{
    sprites_.clear();
    // IsOpen reads the draw list's entries from checked_ onward, so the count starts again with
    // each Start.
    checked_ = 0;
    SetPriority(priority);
    SetBlendMode(blend);
    // From here the run stays queued until the list is drawn or emptied, or until Clear unqueues
    // it.
    Queue();
}

bool SpriteRun::IsOpen()
{
    const DrawList* list = DrawList::Current();
    return list && list->IsLatestOfItsPriority(*this, checked_);
}

void SpriteRun::Draw(GraphicsDevice& device)
{
    for (RectSprite* sprite : sprites_) {
        // The run's own blend mode is only its first sprite's, so each sprite sets its own mode
        // before it draws.
        device.SetBlendMode(sprite->GetBlendMode());
        sprite->Draw(device);
    }
}

SpriteRuns::SpriteRuns() = default;
SpriteRuns::~SpriteRuns() = default;

void SpriteRuns::QueueInAnyRun(RectSprite& sprite)
{
    // Kept so that Queue's fast path can append the next sprite without a search.
    last_ = &RunFor(sprite);
    last_->Add(sprite);
}

SpriteRun& SpriteRuns::RunFor(const RectSprite& sprite)
{
    // The list was drawn or emptied since the latest run started: every run is free again.
    if (!latest_.empty() && !latest_.back()->IsQueued()) {
        latest_.clear();
        next_ = 0;
    }
    const int priority = sprite.GetPriority();
    const auto same = std::find_if(latest_.begin(), latest_.end(),
                                   [priority](const SpriteRun* run) { return run->GetPriority() == priority; });
    if (same != latest_.end()) {
        if ((*same)->IsOpen())
            return **same;
        // Something else of this priority was queued after that run, so a new run takes its place
        // in latest_.
        latest_.erase(same);
    }
    SpriteRun& run = StartRun(priority, sprite.GetBlendMode());
    latest_.push_back(&run);
    return run;
}

SpriteRun& SpriteRuns::StartRun(int priority, BLEND_MODE blend)
{
    // Example: with three runs, runs 0 and 1 queued and next_ 0, the loop stops at 2, run 2 is
    // returned and next_ becomes 3; the next call pushes a fourth run.
    while (next_ < runs_.size() && runs_[next_]->IsQueued())
        ++next_;
    if (next_ == runs_.size())
        runs_.push_back(std::make_unique<SpriteRun>());
    SpriteRun& run = *runs_[next_++];
    run.Start(priority, blend);
    return run;
}

void SpriteRuns::Clear()
{
    for (const std::unique_ptr<SpriteRun>& run : runs_)
        run->Unqueue();
    latest_.clear();
    next_ = 0;
    // Without this reset Queue could append to a run that is no longer in the list.
    last_ = nullptr;
}

std::size_t SpriteRuns::QueuedRunCount() const
{
    return static_cast<std::size_t>(std::count_if(runs_.begin(), runs_.end(),
                                                  [](const std::unique_ptr<SpriteRun>& run) { return run->IsQueued(); }));
}

}  // namespace Tov
