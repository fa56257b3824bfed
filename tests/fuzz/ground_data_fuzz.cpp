// A stage file's Ground list from any bytes (the input's root element is the list),
// read with the sprite frames and effects it names through the cache, then every definition
// placed, ended, queued and run for a few hundred frames with a probe pushed against it, so
// that hostile animations, collision bones and times reach the grounds too.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/xml_element.h"
#include "engine/graphics/draw_list.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/item/ground.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/item/ground_list.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/graphics_test_support.h"

namespace {

constexpr int kFrames = 150;

void Play(const GroundDataMap& grounds, EffectManager& effects)
{
    GroundList list(&effects, SpriteFrameServices());
    bool no_start = false;
    for (const auto& [name, data] : grounds) {
        Matrix at = Matrix::Rotation(1.0f);
        at.m[6] = 200;
        at.m[7] = 200;
        if (Ground* ground = list.Create(data.get(), at, name, no_start)) {
            ground->QueueAnime(data->anime);
            ground->PlayHitEffect(at);
        }
        no_start = !no_start;
    }
    CollideProbe probe;
    probe.SetShape(std::make_unique<CollideShapePoint>(4.0f));
    probe.SetResultFlags(-1);
    Matrix probe_at;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == 40)
            for (const auto& [name, data] : grounds)
                list.End(name);
        list.Update();
        probe_at.m[6] = 150.0f + static_cast<float>(frame);
        probe_at.m[7] = 200;
        probe.SetMatrix(&probe_at);
        CollideHitList hits;
        probe.Query(hits);
        list.Draw();
        effects.Update();
        if (DrawList* draw = DrawList::Current())
            draw->Clear();
    }
    list.EraseAll();
    list.Update();
    effects.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        const XmlElement* list = document.RootElement();
        if (!list)
            return;
        EffectManager effects;
        GroundDataMap grounds;
        ReadGroundList(*list, grounds, resources);
        Play(grounds, effects);
    });
}
