/*
 * Merges queued rectangle sprites into reusable draw items, with one open run per priority. RunFor
 * picks or starts the run, Add copies the quad and extends the run's spans, and Draw replays the
 * spans with their blend modes. Runs are handed out again through next_ once the draw list no
 * longer holds them.
 */
#include "engine/graphics/quad_runs.h"

#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics_device.h"
#include "engine/graphics/rect_sprite.h"

#include <algorithm>

namespace Tov {

void QuadRun::Start(int priority, BLEND_MODE blend)
{
    vertices_.clear();
    spans_.clear();
    checked_ = 0;
    SetPriority(priority);
    SetBlendMode(blend);
    Queue();
}

bool QuadRun::IsOpen()
{
    const DrawList* list = DrawList::Current();
    return list && list->IsLatestOfItsPriority(*this, checked_);
}

void QuadRun::Add(const RectSprite& sprite)
{
    const auto& quad = sprite.GetVertices();
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    const Texture* texture = sprite.GetTexture();
    const BLEND_MODE blend = sprite.GetBlendMode();
    // Consecutive quads that share texture and blend mode count into one span; any change starts
    // another.
    if (spans_.empty() || spans_.back().texture != texture || spans_.back().blend != blend)
        spans_.push_back({texture, blend, 0});
    ++spans_.back().quads;
}

void QuadRun::Draw(GraphicsDevice& device)
{
    const Vertex* quad = vertices_.data();
    for (const Span& span : spans_) {
        device.SetBlendMode(span.blend);
        // quad advances four vertices per quad, walking vertices_ in the order Add appended them.
        for (std::size_t i = 0; i < span.quads; ++i, quad += 4)
            Sprite::DrawStrip(device, span.texture, quad, 4);
    }
}

QuadRuns::QuadRuns() = default;
QuadRuns::~QuadRuns() = default;

void QuadRuns::Queue(const RectSprite& sprite)
{
    RunFor(sprite).Add(sprite);
}

QuadRun& QuadRuns::RunFor(const RectSprite& sprite)
{
    // The list was drawn or emptied since the latest run started: every run is free again.
    if (!latest_.empty() && !latest_.back()->IsQueued()) {
        latest_.clear();
        next_ = 0;
    }
    const int priority = sprite.GetPriority();
    const auto same = std::find_if(latest_.begin(), latest_.end(),
                                   [priority](const QuadRun* run) { return run->GetPriority() == priority; });
    if (same != latest_.end()) {
        if ((*same)->IsOpen())
            return **same;
        // A run with something else of its priority queued after it is dropped from latest_; it
        // stays queued and draws where it is.
        latest_.erase(same);
    }
    QuadRun& run = StartRun(priority, sprite.GetBlendMode());
    latest_.push_back(&run);
    return run;
}

QuadRun& QuadRuns::StartRun(int priority, BLEND_MODE blend)
{
    // Runs before next_ were found queued in this list. They are not checked again until Clear or
    // the reset in RunFor sets next_ back to 0.
    while (next_ < runs_.size() && runs_[next_]->IsQueued())
        ++next_;
    if (next_ == runs_.size())
        runs_.push_back(std::make_unique<QuadRun>());
    QuadRun& run = *runs_[next_++];
    run.Start(priority, blend);
    return run;
}

void QuadRuns::Clear()
{
    for (const std::unique_ptr<QuadRun>& run : runs_)
        run->Unqueue();
    latest_.clear();
    next_ = 0;
}

std::size_t QuadRuns::QueuedRunCount() const
{
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(), [](const std::unique_ptr<QuadRun>& run) { return run->IsQueued(); }));
}

}  // namespace Tov
