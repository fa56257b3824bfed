/*
 * Keeps the frame's draw list as entries chained per item, so Remove clears an item's entries in
 * time that grows with their count only. Flush drops cleared entries, sorts, draws and then
 * unqueues everything.
 */
#include "engine/graphics/draw_list.h"

#include "engine/graphics/draw_item.h"

#include <algorithm>

DrawList::DrawList()
{
    // The newest list becomes current; the destructor clears current_ only if it still points
    // here.
    current_ = this;
}

DrawList::~DrawList()
{
    Clear();
    if (current_ == this)
        current_ = nullptr;
}

void DrawList::Add(Tov::DrawItem* item)
{
    if (item->queued_in_ && item->queued_in_ != this)
        item->queued_in_->Remove(item);
    // Links the new entry to the item's earlier one here. For example, entries 2 and 5 of an item
    // give last_entry_ 5 and entries_[5].previous 2.
    const std::size_t previous = item->queued_in_ == this ? item->last_entry_ : kNoEntry;
    entries_.push_back({item, previous});
    item->last_entry_ = entries_.size() - 1;
    item->queued_in_ = this;
    ++live_entries_;
}

void DrawList::Remove(Tov::DrawItem* item)
{
    if (item->queued_in_ != this)
        return;
    for (std::size_t entry = item->last_entry_; entry != kNoEntry; entry = entries_[entry].previous) {
        entries_[entry].item = nullptr;
        --live_entries_;
    }
    item->queued_in_ = nullptr;
}

bool DrawList::IsLatestOfItsPriority(const Tov::DrawItem& item, std::size_t& from) const
{
    if (item.queued_in_ != this)
        return false;
    // from only grows, so repeated asks read each later entry once.
    from = std::max(from, item.last_entry_ + 1);
    for (; from < entries_.size(); ++from) {
        const Tov::DrawItem* later = entries_[from].item;
        if (later && later->GetPriority() == item.GetPriority())
            return false;
    }
    return true;
}

void DrawList::Flush(GraphicsDevice& device)
{
    SortByPriority();
    // By index: an item drawn may still remove others, or queue more.
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        if (Tov::DrawItem* item = entries_[entry].item)
            item->DrawQueued(device);
    }
    Clear();
}

void DrawList::SortByPriority()
{
    const auto before = [](const Entry& a, const Entry& b) { return a.item->GetPriority() < b.item->GetPriority(); };
    const bool removed_any = live_entries_ != entries_.size();
    // Cleared entries would make the comparison read a null item, so they go first.
    if (removed_any)
        std::erase_if(entries_, [](const Entry& entry) { return entry.item == nullptr; });
    // A list already in order needs no sort.
    const bool sorted = std::is_sorted(entries_.begin(), entries_.end(), before);
    if (!sorted)
        std::stable_sort(entries_.begin(), entries_.end(), before);
    if (removed_any || !sorted)
        Relink();
}

// Entries moved: every item's chain is rebuilt in the new order.
void DrawList::Relink()
{
    // Every item's chain is reset before the forward pass, which makes each entry point to the
    // same item's nearest earlier one.
    for (const Entry& entry : entries_)
        entry.item->last_entry_ = kNoEntry;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        Tov::DrawItem* item = entries_[index].item;
        entries_[index].previous = item->last_entry_;
        item->last_entry_ = index;
    }
}

void DrawList::Clear()
{
    for (const Entry& entry : entries_) {
        // Live items become unqueued, so they can queue again.
        if (entry.item)
            entry.item->queued_in_ = nullptr;
    }
    entries_.clear();
    live_entries_ = 0;
}
