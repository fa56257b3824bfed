/*
 * Caches resources per kind, in maps keyed by the short key of each file's base name, and hands
 * out shared references. LoadOrShare either adds a reference to a cached entry or builds, loads
 * and files a new one. Along the way it guards against earlier failures, files that name
 * themselves, and chains nested too deep. Release on a resource comes back through Remove.
 * Shutdown detaches every resource before destroying payloads, so releases made during destruction
 * find no cache.
 */
#include "presentation/resource/resource_manager.h"

#include <cstdio>
#include <vector>

#include "engine/core/data_path.h"
#include "engine/graphics/graphics.h"
#include "engine/core/log.h"
#include "engine/system/system.h"
#include "engine/core/text_buffer.h"

namespace {

bool IsKind(int kind) { return kind >= 0 && kind < RESOURCE_KIND_COUNT; }

}  // namespace

ResourceManager::ResourceManager(GraphicsDevice* device) : device_(device) {}

ResourceManager::~ResourceManager()
{
    // Every entry is detached and moved out first. Payload destructors that release other
    // resources then see manager_ null and do not touch the maps.
    std::vector<std::unique_ptr<Resource>> orphans;
    for (Map& map : maps_) {
        for (auto& [key, resource] : map) {
            resource->manager_ = nullptr;
            orphans.push_back(std::move(resource));
        }
        map.clear();
    }
    for (auto& resource : orphans)
        resource->DestroyPayload();
    for (auto& resource : orphans) {
        // The resources themselves are freed when orphans goes out of scope, after this report.
        if (resource->reference_count_ > 0)
            std::fprintf(stderr, "resource \"%s\" (kind %d) still had %d reference(s) at shutdown\n",
                         resource->path_.c_str(), resource->kind_, resource->reference_count_);
    }
}

bool ResourceManager::IsSamePath(const std::string& a, const std::string& b)
{
    // Paths are compared after DataPath, so spellings it maps to the same string count as one
    // file.
    return DataPath(a) == DataPath(b);
}

ShortKey ResourceManager::KeyOfPath(const std::string& path)
{
    TextBuffer base;
    // Only the base name forms the key, so two files of one kind with the same base name in
    // different folders share one entry.
    return ShortKey(BaseName(base, path.c_str()));
}

GraphicsDevice* ResourceManager::Device() const
{
    if (device_)
        return device_;
    Graphics* graphics = System::GetGraphics();
    return graphics ? graphics->GetDevice() : nullptr;
}

Resource* ResourceManager::LoadOrShare(int kind, const std::string& path,
                                       const std::function<std::unique_ptr<Resource>()>& make)
{
    if (!IsKind(kind))
        return nullptr;
    // The system would open the path only up to its first NUL: another file than named.
    if (path.find('\0') != std::string::npos) {
        Log::Write("▽ a path with a NUL byte is refused: \"%s\"", path.c_str());
        return nullptr;
    }
    const ShortKey key = KeyOfPath(path);
    Map& map = maps_[static_cast<std::size_t>(kind)];
    if (auto found = map.find(key); found != map.end()) {
        Resource& shared = *found->second;
        if (!IsSamePath(shared.path_, path))
            std::fprintf(stderr, "\"%s\" shares the key of \"%s\" (kind %d) and gets that file\n", path.c_str(),
                         shared.path_.c_str(), kind);
        // A cache hit takes a reference even when the paths differ, and the caller gets the file
        // already held.
        ++shared.reference_count_;
        return &shared;
    }
    std::pair<int, std::string> failure(kind, DataPath(path));
    // A file of this kind that failed before is not tried again.
    if (failed_.count(failure) != 0)
        return nullptr;
    const std::pair<int, ShortKey> loading(kind, key);
    // A key of this kind that is already loading means the file names itself, directly or through
    // other files.
    if (loading_.count(loading) != 0) {
        Log::Write("▽ \"%s\" is requested while it loads (a file naming itself); the request gets nothing",
                   path.c_str());
        return nullptr;
    }

    // loading_ holds every load nested inside another, so its size is the current depth. The log
    // line is written once per chain.
    if (loading_.size() >= kMaxLoadDepth) {
        if (!too_deep_logged_)
            Log::Write("▽ files name each other more than %zu deep; \"%s\" and the files it would name are not "
                       "loaded",
                       kMaxLoadDepth, path.c_str());
        too_deep_logged_ = true;
        return nullptr;
    }

    std::unique_ptr<Resource> resource = make();
    resource->manager_ = this;
    resource->path_ = path;
    // The key is marked only around Load, so any nested LoadOrShare from inside Load sees it.
    loading_.insert(loading);
    const bool loaded = resource->Load(path);
    loading_.erase(loading);
    const bool went_too_deep = too_deep_logged_;
    // The once-per-chain log flag clears when the outermost load ends.
    if (loading_.empty())
        too_deep_logged_ = false;
    if (!loaded) {
        // A failure caused by the depth cut is not remembered, so the file may still load later
        // from a shallower chain.
        if (!went_too_deep)
            failed_.insert(std::move(failure));
        // The failed resource is deleted here by its unique_ptr without ever being filed.
        return nullptr;
    }

    resource->key_ = key;
    resource->kind_ = kind;
    // This is the first holder's reference; the caller must Release it once.
    resource->reference_count_ = 1;
    Resource* filed = resource.get();
    map[key] = std::move(resource);
    return filed;
}

Resource* ResourceManager::Find(int kind, const ShortKey& key) const
{
    if (!IsKind(kind))
        return nullptr;
    const Map& map = maps_[static_cast<std::size_t>(kind)];
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

void ResourceManager::Remove(Resource* resource)
{
    if (!resource || !IsKind(resource->kind_))
        return;
    Map& map = maps_[static_cast<std::size_t>(resource->kind_)];
    auto found = map.find(resource->key_);
    // Only the exact filed object is removed; if the key maps to another object, the map is left
    // alone.
    if (found == map.end() || found->second.get() != resource)
        return;
    // Out of the map first: the destructor's releases may remove other entries.
    std::unique_ptr<Resource> removed = std::move(found->second);
    map.erase(found);
    removed.reset();
}

template <typename Visit>
void ResourceManager::ForEach(Visit visit)
{
    // Kinds are visited in enum order, and each map in key order.
    for (Map& map : maps_)
        for (auto& [key, resource] : map)
            visit(*resource);
}

void ResourceManager::Update()
{
    ForEach([](Resource& resource) { resource.Update(); });
}

void ResourceManager::OnDeviceLost()
{
    ForEach([](Resource& resource) { resource.OnDeviceLost(); });
}

void ResourceManager::OnDeviceReset()
{
    ForEach([](Resource& resource) { resource.OnDeviceReset(); });
}
