#pragma once

#include <cstddef>
#include <vector>

class GraphicsDevice;

namespace Tov {
class DrawItem;
}

// The frame's draw list: pointers to the items queued since the last flush, in queuing
// order. It owns none of them. Items queue into the current list, the one made last, while it
// lives (the graphics manager's).
class DrawList {
public:
    DrawList();
    ~DrawList();

    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    static DrawList* Current();

    void Add(Tov::DrawItem* item);
    // Every entry of the item.
    void Remove(Tov::DrawItem* item);
    // Sorts by priority (stable), draws every item, then empties the list.
    void Flush(GraphicsDevice& device);
    void Clear();
    std::size_t Size() const { return items_.size(); }

private:
    std::vector<Tov::DrawItem*> items_;
};
