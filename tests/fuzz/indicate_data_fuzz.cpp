// Feeds bytes to the indicator reader as the text of a file, then opens an indicator on what
// it read and steers every marker, spin and line graph it names for a few frames, opening,
// closing and drawing it, so that hostile entries reach the overrides and the graphs too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/xml_element.h"
#include "engine/graphics/draw_list.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_data.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/texture_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/graphics_test_support.h"

namespace {

constexpr int kFrames = 12;

void Steer(Indicate& indicate, const IndicateData& data, int frame)
{
    const float t = static_cast<float>(frame) / 4.0f - 1.0f;
    for (const auto& [bone, marker] : data.Markers()) {
        indicate.SetMarker(bone, t);
        indicate.SetBoneRingRate(bone, t);
    }
    for (const auto& [bone, spin] : data.Spins())
        indicate.SetSpin(bone, t);
    const std::vector<float> values = {0.0f, t * 100.0f, -5.0f, 1e30f, static_cast<float>(frame)};
    const std::vector<int> separators = {-1, 0, frame, 1 << 30};
    for (const auto& [bone, graph] : data.LineGraphs())
        indicate.SetLineGraph(bone, std::vector<float>(values.begin(), values.begin() + frame % 6), &separators);
    indicate.SetText("Value", "%s%n [[Blade]]");
}

void Exercise(const IndicateData& data)
{
    DrawList list;
    IndicateManager manager;
    manager.Open("Fuzz", &data);
    for (int frame = 0; frame < kFrames; ++frame) {
        Indicate* indicate = manager.Find("Fuzz");
        if (!indicate)
            break;
        Steer(*indicate, data, frame);
        if (frame == 4)
            indicate->Close(false);
        if (frame == 6)
            indicate->Open();
        if (frame == 8)
            indicate->Close(true);
        manager.Update();
        manager.Draw();
        list.Clear();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Textures load onto a recording device, so the graphs and marks get their pieces. The
    // cache lives across inputs and keeps the sample's files, which most inputs name, so
    // they are not decoded again for every input.
    static FakeGraphics fake;
    static ResourceManager cache(&fake.Device());
    static const bool kept =
        cache.LoadOrShare<SpriteFrameResource>("tests/fixtures/data/Sprite/Gauge.xml") != nullptr &&
        cache.LoadOrShare<TextureResource>("tests/fixtures/data/Texture/Gauge.png") != nullptr;
    (void)kept;
    XmlElement document;
    if (!fuzz::ReadXmlInput(data, size, document))
        return 0;
    {
        IndicateData indicate;
        indicate.Read(document, cache);
        Exercise(indicate);
    }
    // The device records every call and keeps a copy of every texture made on it; an input
    // leaves nothing behind, or a long run grows without end.
    fake.device->records.clear();
    fake.device->textures.clear();
    return 0;
}
