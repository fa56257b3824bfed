#pragma once

#include "engine/graphics/blend_mode.h"

#include <cstddef>

class DrawList;
class GraphicsDevice;

namespace Tov {

// Something that can be drawn. Queue only puts the item (not a copy) into the frame's draw
// list; the flush draws the list sorted by priority, ascending and stable, each item with
// its own blend mode. So a queued item must stay alive and unchanged until the flush, or
// be destroyed: destroying it takes every entry of it out of the list. A copy starts
// unqueued.
class DrawItem {
public:
    DrawItem() = default;
    DrawItem(const DrawItem& other) : priority_(other.priority_), blend_mode_(other.blend_mode_) {}
    DrawItem& operator=(const DrawItem& other);
    virtual ~DrawItem();

    void Queue();
    // Takes every entry of the item out of the list it is queued in.
    void Unqueue();
    void DrawQueued(GraphicsDevice& device);
    virtual void Draw(GraphicsDevice& device) = 0;

    int GetPriority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    BLEND_MODE GetBlendMode() const { return blend_mode_; }
    void SetBlendMode(BLEND_MODE mode) { blend_mode_ = mode; }
    bool IsQueued() const { return queued_in_ != nullptr; }

private:
    friend class ::DrawList;

    int priority_ = 0;
    BLEND_MODE blend_mode_ = BLEND_ALPHA;
    DrawList* queued_in_ = nullptr;
    std::size_t last_entry_ = 0;  // the list's latest entry of this item, while queued
};

}  // namespace Tov
