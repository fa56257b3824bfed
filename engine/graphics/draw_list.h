#pragma once

#include "engine/graphics/draw_item.h"

#include <cstddef>
#include <vector>

class GraphicsDevice;

// The frame's draw list: pointers to the items queued since the last flush, in queuing
// order. It owns none of them. Items queue into the current list, the one made last, while it
// lives (the graphics manager's).
//
// An item may be queued more than once. Each item knows its last entry and each entry the
// item's entry before it, so removing an item clears its own entries only, whatever the
// list's length; cleared entries keep their place and are dropped at the flush, which keeps
// the order of all others.
class DrawList {
public:
    DrawList();
    ~DrawList();

    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    static DrawList* Current() { return current_; }

    void Add(Tov::DrawItem* item);
    // Every entry of the item.
    void Remove(Tov::DrawItem* item);
    // Sorts by priority (stable), draws every item, then empties the list. An item removed
    // while the list is drawn is not drawn.
    void Flush(GraphicsDevice& device);
    void Clear();
    // The entries still held.
    std::size_t Size() const { return live_entries_; }
    // Whether no entry of the item's priority follows the item's latest one, so that what the
    // item adds to that entry is drawn where an entry of its own would be. from: where the
    // caller's last ask about this item stopped (0 at first); only newer entries are read.
    bool IsLatestOfItsPriority(const Tov::DrawItem& item, std::size_t& from) const;
    // Whether the item's latest entry is the list's last one: nothing was queued after it.
    bool IsLatestEntry(const Tov::DrawItem& item) const
    {
        return item.queued_in_ == this && item.last_entry_ + 1 == entries_.size();
    }

private:
    static constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

    struct Entry {
        Tov::DrawItem* item;  // null once removed
        std::size_t previous;  // the item's entry before this one, or kNoEntry
    };

    void SortByPriority();
    void Relink();

    static inline DrawList* current_ = nullptr;

    std::vector<Entry> entries_;
    std::size_t live_entries_ = 0;
};
