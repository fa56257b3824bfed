#pragma once

#include <string>
#include <vector>

#include "presentation/resource/resource_manager.h"
#include "tests/support/graphics_test_support.h"

namespace fuzz {

// The game's own files that a target's inputs name, loaded once per process into one cache
// over a recording device, so that an input costs the reading of itself and not of a stage's
// worth of enemies, sprite frames and textures. The cache keeps every file it preloads, and
// the files they name, for the whole run: an input's requests for them are hits and its
// releases give them back, while a file it names that is not preloaded loads and goes within
// the input, as it does in a cache of its own. So every input meets the same cache, and a
// finding reproduces when its input runs alone. As in the game's warm cache, a path whose
// first seven characters of base name are those of a preloaded file of its kind gets that
// file, and a texture keeps the colour key it was first loaded with.
//
// The object lives as long as the process and is reachable from a static, so the leak
// checks between inputs never count what it holds.
class LoadedGameData {
public:
    static LoadedGameData& Get();

    LoadedGameData(const LoadedGameData&) = delete;
    LoadedGameData& operator=(const LoadedGameData&) = delete;

    // Every XML file of the folder, by name, as a resource of class R, with the files each
    // names.
    template <class R>
    void LoadFolder(const std::string& folder)
    {
        for (const std::string& path : FilesOf(folder, ".xml"))
            Hold(resources_.LoadOrShare<R>(path));
        Settle();
    }

    // Data/Effect and Data/Sprite, which most game files name.
    void LoadEffectsAndSprites();

    ResourceManager& Resources() { return resources_; }

    // Ends an input: every file of Data/ in the cache must have the references it had before
    // the input (an input that keeps one, or gives one back twice, is a finding), and the
    // device forgets what the input did to it.
    void AfterInput();

private:
    struct Settled {
        const Resource* resource;
        int references;  // the preloaded files' own and those of the files that name them
    };

    LoadedGameData();
    ~LoadedGameData();

    // The files of the folder and its subfolders with that extension (any when empty), sorted.
    static std::vector<std::string> FilesOf(const std::string& folder, const std::string& extension);
    void Hold(Resource* resource);
    // Takes what the cache holds of Data/ now as what every input must leave.
    void Settle();

    FakeGraphics fake_;
    ResourceManager resources_{&fake_.Device()};
    std::vector<Resource*> held_;  // one reference each, given back at exit
    std::vector<Settled> settled_;
};

}  // namespace fuzz
