#pragma once

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/core/short_key.h"
#include "presentation/resource/resource_manager.h"

// An owner's references to files it names: each entry holds exactly one reference, and the
// owner gives them all back with ReleaseAllInMap in its destructor.
template <typename R>
using ResourceMap = std::map<ShortKey, R*>;

// Loads or shares the file into the owner's map, unless its key is there already (then no
// second reference is taken, and a different file under that key is named in the log: the
// first one stays). Returns the file's key in every case, also when the file did not load,
// so that a later FindByKey with it gives null.
template <typename R>
ShortKey AcquireIntoMap(ResourceMap<R>& map, const std::string& path, ResourceManager& manager)
{
    const ShortKey key = ResourceManager::KeyOfPath(path);
    if (auto held = map.find(key); held != map.end()) {
        if (held->second && !ResourceManager::IsSamePath(held->second->Path(), path))
            Log::Write("▽ \"%s\" shares its key with \"%s\" in one list and is skipped", path.c_str(),
                       held->second->Path().c_str());
        return key;
    }
    if (R* resource = manager.LoadOrShare<R>(path))
        map.emplace(key, resource);
    return key;
}

// The payload of the resource under the key, or null.
template <typename R>
typename R::Payload* FindByKey(const ResourceMap<R>& map, const ShortKey& key)
{
    auto found = map.find(key);
    return found == map.end() || found->second == nullptr ? nullptr : found->second->Get();
}

template <typename R>
void ReleaseAllInMap(ResourceMap<R>& map)
{
    ResourceMap<R> taken;
    taken.swap(map);
    for (auto& [key, resource] : taken)
        if (resource)
            resource->Release();
}
