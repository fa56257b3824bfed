#pragma once

#include "engine/graphics/draw_item.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/rect_sprite.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Tov {

// Sprites of one priority that sit in the draw list as one entry, drawn in the order they
// were added, each as it would have drawn itself: in its own blend mode, on its own texture.
class SpriteRun : public DrawItem {
public:
    // Empties the run and queues it at that priority, in the blend mode of its first sprite.
    void Start(int priority, BLEND_MODE blend);
    // Queued, and nothing of its priority queued after it: a sprite added now is drawn where
    // an entry of its own would be.
    bool IsOpen();
    void Add(RectSprite& sprite) { sprites_.push_back(&sprite); }
    void Draw(GraphicsDevice& device) override;

private:
    std::vector<RectSprite*> sprites_;
    std::size_t checked_ = 0;  // the draw list's entries read by IsOpen since Start
};

// Rect sprites queued in runs: a sprite joins the latest run of its priority while nothing
// else of that priority has been queued after that run, else it starts a new run. Sorted by
// priority, the draw list then draws every sprite in the place, state and order in which it
// would have been drawn queued by itself, and asks the device the same, call for call; only
// the entries are fewer. As with any queued item, a sprite must stay alive and unchanged
// until the list is drawn, unless Clear takes the runs out first. The runs are kept for the
// next frames, whose queueing allocates nothing once they have grown.
class SpriteRuns {
public:
    SpriteRuns();
    ~SpriteRuns();

    SpriteRuns(const SpriteRuns&) = delete;
    SpriteRuns& operator=(const SpriteRuns&) = delete;

    void Queue(RectSprite& sprite)
    {
        // Mostly the sprite follows the last one straight away, in the same priority.
        const DrawList* list = DrawList::Current();
        if (last_ && last_->GetPriority() == sprite.GetPriority() && list && list->IsLatestEntry(*last_))
            last_->Add(sprite);
        else
            QueueInAnyRun(sprite);
    }
    // Takes every run out of the draw list.
    void Clear();

    // Runs queued in the current list.
    std::size_t QueuedRunCount() const;

private:
    void QueueInAnyRun(RectSprite& sprite);
    SpriteRun& RunFor(const RectSprite& sprite);
    SpriteRun& StartRun(int priority, BLEND_MODE blend);

    std::vector<std::unique_ptr<SpriteRun>> runs_;
    std::vector<SpriteRun*> latest_;  // the latest run of each priority since the list was emptied
    std::size_t next_ = 0;  // where the search for a run that is not queued starts
    SpriteRun* last_ = nullptr;  // the run of the last sprite queued
};

}  // namespace Tov
