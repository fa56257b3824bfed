// A world file from any bytes, read with every file it names through the cache, then a short
// headless play of it: the fighter, the stages, the HUD, the menus and the score it names
// start, run for a second and end.
#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "engine/graphics/draw_list.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_data.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"

namespace {

constexpr int kFrames = 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        WorldData rules;
        rules.Read(document, resources);
        EffectManager effects(nullptr);
        {
            WorldServices services;
            services.effects = &effects;
            services.input = InputDevices{};
            World world(services);
            world.Init(&rules, WorldStartParam{});
            for (int frame = 0; frame < kFrames && !world.IsOver(); ++frame) {
                world.Update();
                world.Draw();
                effects.Update();
                if (DrawList* list = DrawList::Current())
                    list->Clear();
            }
        }
        effects.Clear();
    });
}
