#include "engine/graphics/draw_list.h"

#include "engine/graphics/draw_item.h"

#include <algorithm>

namespace {

DrawList* current_list = nullptr;

}  // namespace

DrawList::DrawList()
{
    current_list = this;
}

DrawList::~DrawList()
{
    Clear();
    if (current_list == this)
        current_list = nullptr;
}

DrawList* DrawList::Current()
{
    return current_list;
}

void DrawList::Add(Tov::DrawItem* item)
{
    if (item->queued_in_ && item->queued_in_ != this)
        item->queued_in_->Remove(item);
    items_.push_back(item);
    item->queued_in_ = this;
}

void DrawList::Remove(Tov::DrawItem* item)
{
    std::erase(items_, item);
    item->queued_in_ = nullptr;
}

void DrawList::Flush(GraphicsDevice& device)
{
    std::stable_sort(items_.begin(), items_.end(), [](const Tov::DrawItem* a, const Tov::DrawItem* b) {
        return a->GetPriority() < b->GetPriority();
    });
    for (Tov::DrawItem* item : items_)
        item->DrawQueued(device);
    Clear();
}

void DrawList::Clear()
{
    for (Tov::DrawItem* item : items_)
        item->queued_in_ = nullptr;
    items_.clear();
}
