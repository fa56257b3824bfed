#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/graphics/device_reset_listener.h"
#include "engine/core/short_key.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

class GraphicsDevice;

// The cache of every loaded file, one map per RESOURCE_KIND keyed by the ShortKey of the
// file's base name. Rules:
// - A file is read once; a later request for the same (kind, key) shares it and adds a
//   reference, even when it names another path with the same first seven characters
//   (that hit warns on stderr).
// - A load that fails caches nothing and is remembered by kind and path ('\' read as '/'):
//   a later request for that path gets null without the file being read again, so its
//   loader logs the cause once. Another path with the same key may still load. A failure
//   inside a load that went too deep (below) is not remembered, since it depends on where
//   the file was asked for.
// - A path holding a NUL byte is refused: the file system would see a shorter path.
// - A request for a (kind, key) that is still loading, from inside that load (a file that
//   names itself, directly or through others), gets null and a log line instead of
//   recursing.
// - Files load the files they name inside their own load, so a chain of files that name the
//   next nests loads on the machine stack: of every kind together, at most kMaxLoadDepth
//   loads are open at once. A request deeper than that gets null, with one log line for the
//   outermost load it happens in; the files above it load without what it would have been.
// - Shutdown first takes every resource out of the maps, then deletes every payload (their
//   releases then only lower counts), reports on stderr what is still referenced, and only
//   then frees the resources, so no reference between resources can free one twice.
class ResourceManager : public Tov::DeviceResetListener {
public:
    // Several times the deepest chain of the game's own data (world, stage, enemy, its
    // children, attacks, effects, sprite frames, textures).
    static constexpr std::size_t kMaxLoadDepth = 64;

    // Textures and fonts go to this device (null: the running graphics manager's).
    explicit ResourceManager(GraphicsDevice* device = nullptr);
    ~ResourceManager() override;

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The resource of class R (a Resource with a constant kKind) for the file, or null.
    template <typename R>
    R* LoadOrShare(const std::string& path)
    {
        return static_cast<R*>(LoadOrShare(R::kKind, path, [] { return std::make_unique<R>(); }));
    }

    Resource* Find(int kind, const ShortKey& key) const;
    // Deletes the resource and its entry, when the entry holds exactly this resource.
    void Remove(Resource* resource);

    void Update();
    void OnDeviceLost() override;
    void OnDeviceReset() override;

    GraphicsDevice* Device() const;

    static ShortKey KeyOfPath(const std::string& path);
    // Whether two data paths name one file ('\' and '/' are the same).
    static bool IsSamePath(const std::string& a, const std::string& b);

private:
    using Map = std::map<ShortKey, std::unique_ptr<Resource>>;

    Resource* LoadOrShare(int kind, const std::string& path, const std::function<std::unique_ptr<Resource>()>& make);
    template <typename Visit>
    void ForEach(Visit visit);

    GraphicsDevice* device_;
    std::array<Map, RESOURCE_KIND_COUNT> maps_;
    std::set<std::pair<int, ShortKey>> loading_;  // one entry for each open load
    std::set<std::pair<int, std::string>> failed_;  // kind and data path of each failed load
    bool too_deep_logged_ = false;                 // during the outermost open load
};
