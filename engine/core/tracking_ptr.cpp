/*
 * Keeps the two-way bookkeeping between weak pointers and the list held by their target.
 */
#include "engine/core/tracking_ptr.h"

void TrackingLink::Link(void* target, TrackerList* trackers)
{
    target_ = target;
    trackers_ = trackers;
    trackers_->Append(this);
}

void TrackingLink::Unlink()
{
    if (target_ == nullptr)
        return;
    trackers_->Remove(this);
    target_ = nullptr;
    trackers_ = nullptr;
}

void TrackerList::Remove(TrackingLink* link)
{
    for (auto it = links_.begin(); it != links_.end(); ++it) {
        if (*it == link) {
            links_.erase(it);
            return;
        }
    }
}

void TrackerList::Clear()
{
    for (TrackingLink* link : links_) {
        // Each link is emptied before the list is cleared, so that link's later Unlink sees a null
        // target_ and never touches the list.
        link->target_ = nullptr;
        link->trackers_ = nullptr;
    }
    links_.clear();
}
