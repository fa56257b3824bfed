// A world file from any bytes, read through the cache, then a short headless play of it. The
// files it names are looked up in an empty folder, so none of them loads: the game's files
// have fuzz targets of their own, and loading all of them would take seconds per input. What
// is fuzzed is the world file itself (its lists, keys, header and limits) and a play built
// from whatever it gives, down to no fighter and no stage.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/xml_element.h"
#include "engine/graphics/draw_list.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_data.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"

namespace {

constexpr int kFrames = 20;

// An empty folder of the run's own, the working directory while an input is read.
const std::filesystem::path& EmptyFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::current_path() / "world_data_fuzz.empty";
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

void PlayFor(const WorldData& rules, int frames)
{
    EffectManager effects(nullptr);
    {
        WorldServices services;
        services.effects = &effects;
        World world(services);
        world.Init(&rules, WorldStartParam{});
        for (int frame = 0; frame < frames && !world.IsOver(); ++frame) {
            world.Update();
            world.Draw();
            effects.Update();
            if (DrawList* list = DrawList::Current())
                list->Clear();
        }
    }
    effects.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(EmptyFolder());
    fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        WorldData rules;
        rules.Read(document, resources);
        PlayFor(rules, kFrames);
    });
    std::filesystem::current_path(previous);
    return 0;
}
