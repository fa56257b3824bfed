#pragma once

#include <string>

#include "engine/core/short_key.h"

class ResourceManager;

// A file loaded once and shared through the ResourceManager. Every successful LoadOrShare
// of its file adds one reference; each holder calls Release exactly once, and the release
// that brings the count to 0 deletes the resource at once (pointers into its payload die in
// that call). Key and kind are set when the cache files the resource.
class Resource {
public:
    Resource() = default;
    virtual ~Resource() = default;

    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // Builds the payload from the file; false leaves the resource to be deleted uncached.
    virtual bool Load(const std::string& path) = 0;
    virtual void Update() {}
    virtual void OnDeviceLost() {}
    virtual void OnDeviceReset() {}
    // Deletes the payload, which releases whatever the payload holds. The cache's shutdown
    // calls this on every resource before it frees any of them.
    virtual void DestroyPayload() = 0;

    void Release();

    int ReferenceCount() const { return reference_count_; }
    const ShortKey& Key() const { return key_; }
    int Kind() const { return kind_; }
    const std::string& Path() const { return path_; }

protected:
    // The cache this resource is loaded through (set before Load, so loaders can reach the
    // cache's graphics device); null once the cache has shut down.
    ResourceManager* Manager() const { return manager_; }

private:
    friend class ResourceManager;

    int reference_count_ = 0;
    ShortKey key_;
    int kind_ = -1;
    std::string path_;
    ResourceManager* manager_ = nullptr;
};
