#pragma once

#include "engine/graphics/draw_item.h"
#include "engine/graphics/vertex.h"

#include <cstddef>
#include <memory>
#include <vector>

class Texture;

namespace Tov {

class RectSprite;

// Quads of one priority that sit in the draw list as one entry: each as a sprite of its own
// would have drawn it, in the order they were added, with its own texture and blend mode.
class QuadRun : public DrawItem {
public:
    // Empties the run and queues it at that priority, in the blend mode of its first quad.
    void Start(int priority, BLEND_MODE blend);
    // Queued, and nothing of its priority queued after it: a quad added now is drawn where
    // an entry of its own would be.
    bool IsOpen();
    // The sprite's vertices, texture and blend mode as they are now.
    void Add(const RectSprite& sprite);
    void Draw(GraphicsDevice& device) override;

    std::size_t QuadCount() const { return vertices_.size() / 4; }

private:
    // Quads in a row that share their texture and blend mode.
    struct Span {
        const Texture* texture;
        BLEND_MODE blend;
        std::size_t quads;
    };

    std::vector<Vertex> vertices_;
    std::vector<Span> spans_;
    std::size_t checked_ = 0;  // the draw list's entries read by IsOpen since Start
};

// Sprites queued by their quads: a quad joins the latest run of its priority while nothing
// else of that priority has been queued after that run, else it starts a new run. Sorted by
// priority, the draw list then draws every quad in the place, state and order in which the
// sprite queued by itself would have been drawn, and asks the device the same, call for call;
// only the entries are fewer. A quad is what the sprite held when it was queued: a sprite
// changed or destroyed after that is drawn as it was. The runs are kept for the next frames,
// whose queueing allocates nothing once they have grown.
class QuadRuns {
public:
    QuadRuns();
    ~QuadRuns();

    QuadRuns(const QuadRuns&) = delete;
    QuadRuns& operator=(const QuadRuns&) = delete;

    void Queue(const RectSprite& sprite);
    // Takes every run out of the draw list (before the textures their quads name go away).
    void Clear();

    // Runs queued in the current list.
    std::size_t QueuedRunCount() const;

private:
    QuadRun& RunFor(const RectSprite& sprite);
    QuadRun& StartRun(int priority, BLEND_MODE blend);

    std::vector<std::unique_ptr<QuadRun>> runs_;
    std::vector<QuadRun*> latest_;  // the latest run of each priority since the list was emptied
    std::size_t next_ = 0;  // where the search for a run that is not queued starts
};

}  // namespace Tov
