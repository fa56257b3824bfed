// A fighter's parameter file from any bytes, read with the sprite, effects and indicators it
// names through the cache, then its blade gauge worked for a few hundred frames on the file's
// rates, so that hostile numbers reach the gauge's arithmetic too.
#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/player/blade_gauge.h"
#include "gameplay/player/player_data.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/graphics_test_support.h"

namespace {

constexpr int kFrames = 300;

void WorkTheGauge(const PlayerData& rules)
{
    BladeGauge gauge(&rules.blade.energy);
    for (int frame = 0; frame < kFrames; ++frame) {
        gauge.Step(frame % 7 == 0);
        gauge.Regen(rules.player.regen_energy);
        if (frame % 5 == 0)
            gauge.ItemRegen(rules.player.item_energy);
        if (frame % 11 == 0)
            gauge.Exhaust(rules.blade.attack);
        if (frame % 13 == 0)
            gauge.Use(rules.blade.smash.charge_exhaust_energy, rules.blade.smash.charge_exhaust_limit);
        if (frame % 17 == 0)
            gauge.FillBuffer();
        if (frame % 19 == 0 && gauge.IsNormal())
            gauge.StartReload();
        gauge.KeepAboveFloor();
        gauge.RedRatio();
        gauge.AttackFactor(rules.blade);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeGraphics fake;
    XmlElement document;
    if (!fuzz::ReadXmlInput(data, size, document))
        return 0;
    {
        ResourceManager resources(&fake.Device());
        PlayerData rules;
        rules.Read(document, resources);
        rules.FindSprite(rules.player.sprite);
        rules.FindEffect(rules.blade.effect);
        WorkTheGauge(rules);
    }
    fake.device->records.clear();
    fake.device->textures.clear();
    return 0;
}
