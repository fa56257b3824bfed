// An attack file from any bytes, read with the effects, sounds and attack files it names
// through the cache, then every key of every track looked up the way the attacks do. The
// file's keys stay within their bound, each numbered once below the file's count.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/xml_element.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/graphics_test_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::LoadedGameData& game = fuzz::LoadedGameData::Get();
    game.LoadFolder<AttackResource>("Data/Attack");
    game.LoadEffectsAndSprites();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        AttackData attack;
        attack.Read(document, resources);
        std::vector<bool> numbered(attack.TimeKeyCount(), false);
        for (int track = 0; track < ATTACK_TIME_KEY_COUNT; ++track)
            for (const AttackTimeKey& key : attack.Track(track)) {
                (void)attack.FindEffect(key.value.Name());
                (void)attack.FindAttack(key.value.Name());
                (void)key.value.Float();
                const std::uint32_t number = key.value.Number();
                if (number >= numbered.size() || numbered[number])
                    __builtin_trap();
                numbered[number] = true;
            }
        if (attack.TimeKeyCount() > AttackData::kMaxTimeKeys)
            __builtin_trap();
        (void)attack.FindSound(attack.appear_sound);
        if (attack.concurrent.num > AttackData::kMaxConcurrent)
            __builtin_trap();
    });
}
