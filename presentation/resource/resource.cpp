/*
 * Drops one reference and asks the owning cache to delete the resource when the count reaches
 * zero.
 */
#include "presentation/resource/resource.h"

#include <cassert>

#include "presentation/resource/resource_manager.h"

void Resource::Release()
{
    --reference_count_;
    assert(reference_count_ >= 0 && "a resource was released more often than it was acquired");
    if (reference_count_ > 0 || manager_ == nullptr)
        return;
    manager_->Remove(this);
}
