/*
 * Queues items into the current draw list and draws each with its own blend mode.
 */
#include "engine/graphics/draw_item.h"

#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics_device.h"

namespace Tov {

// Only priority and blend mode are copied; the target's own queue state is kept.
DrawItem& DrawItem::operator=(const DrawItem& other)
{
    priority_ = other.priority_;
    blend_mode_ = other.blend_mode_;
    return *this;
}

DrawItem::~DrawItem()
{
    // No list keeps a pointer to a destroyed item.
    Unqueue();
}

void DrawItem::Queue()
{
    if (DrawList* list = DrawList::Current())
        list->Add(this);
}

void DrawItem::Unqueue()
{
    if (queued_in_)
        queued_in_->Remove(this);
}

void DrawItem::DrawQueued(GraphicsDevice& device)
{
    device.SetBlendMode(blend_mode_);
    Draw(device);
}

}  // namespace Tov
