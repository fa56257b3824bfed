// An enemy file from any bytes, read with the sprite frames, attacks, child enemies, effects
// and sounds it names through the cache, then every key its script names looked up the way
// the enemy and its script do, and the script's budget checked.
#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/enemy/enemy_data.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/graphics_test_support.h"

namespace {

void LookUpWhatTheScriptNames(const EnemyData& enemy)
{
    std::size_t entries = 0;
    (void)enemy.FindSprite(enemy.sprite);
    (void)enemy.FindState(enemy.ResolveAlias("Root"));
    (void)enemy.FindState(enemy.ResolveAlias("Resident"));
    for (const auto& [name, actions] : enemy.States())
        for (const auto& action : actions) {
            entries += 1 + action->conditions.size();
            (void)enemy.FindEffect(action->name);
            (void)enemy.FindSound(action->name);
            (void)enemy.FindState(action->name);
            if (const EnemyAttackData* attack = action->BlockOf<EnemyAttackData>())
                (void)enemy.FindAttack(attack->attack);
            if (const EnemySummonData* summon = action->BlockOf<EnemySummonData>())
                if (const EnemyData* child = enemy.FindChild(summon->child))
                    (void)child->FindState(child->ResolveAlias("Root"));
        }
    if (entries > static_cast<std::size_t>(EnemyData::kMaxScriptEntries))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::LoadEnemyFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        EnemyData enemy;
        enemy.Read(document, resources);
        LookUpWhatTheScriptNames(enemy);
    });
}
