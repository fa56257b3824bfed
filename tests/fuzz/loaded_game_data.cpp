/*
 * Keeps one process-wide preload of game files and checks after each input that it is unchanged.
 * LoadFolder passes each loaded resource to Hold, which keeps one reference per distinct resource
 * in held_. Settle then records the reference count of every cached file under Data/. AfterInput
 * compares those counts and wipes the fake device; Settle calls it at once, so each load ends on a
 * checked baseline and a clean device.
 */
#include "tests/fuzz/loaded_game_data.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "presentation/resource/resource_kind.h"
#include "tests/fuzz/fuzz_input.h"

namespace fuzz {

LoadedGameData& LoadedGameData::Get()
{
    // A function-local static is built on the first call and destroyed at exit, and its destructor
    // gives back the held references.
    static LoadedGameData data;
    return data;
}

LoadedGameData::LoadedGameData()
{
    // The files log as they load; the log of a fuzz run goes nowhere.
    Log::Open("/dev/null");
}

LoadedGameData::~LoadedGameData()
{
    for (Resource* resource : held_)
        resource->Release();
}

void LoadedGameData::LoadEffectsAndSprites()
{
    LoadFolder<EffectResource>("Data/Effect");
    LoadFolder<SpriteFrameResource>("Data/Sprite");
}

std::vector<std::string> LoadedGameData::FilesOf(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> paths;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->is_regular_file(error) && (extension.empty() || entry->path().extension() == extension))
            paths.push_back(entry->path().generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

void LoadedGameData::Hold(Resource* resource)
{
    if (!resource)
        return;
    // LoadOrShare of a resource already held adds a reference. Giving that reference back keeps
    // held_ at one per resource, which the destructor relies on.
    if (std::find(held_.begin(), held_.end(), resource) != held_.end())
        resource->Release();
    else
        held_.push_back(resource);
}

void LoadedGameData::Settle()
{
    settled_.clear();
    for (const std::string& path : FilesOf("Data", "")) {
        const ShortKey key = ResourceManager::KeyOfPath(path);
        for (int kind = 0; kind < RESOURCE_KIND_COUNT; ++kind) {
            const Resource* resource = resources_.Find(kind, key);
            // A key lookup may return a file of another path, so only the one loaded from this
            // path is recorded.
            if (resource && ResourceManager::IsSamePath(resource->Path(), path))
                settled_.push_back({resource, resource->ReferenceCount()});
        }
    }
    AfterInput();
}

void LoadedGameData::AfterInput()
{
    for (const Settled& settled : settled_)
        Check(settled.resource->ReferenceCount() == settled.references);
    fake_.Device().SetColorKey(0);
    fake_.device->records.clear();
    fake_.device->textures.clear();
}

}  // namespace fuzz
