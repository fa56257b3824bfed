// A stage file from any bytes, read with the enemy, sprite-frame and effect files and the
// ground definitions it names through the cache, then every key its actions name looked up
// the way the script does, and the file's budget checked.
#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/stage/stage_data.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"

namespace {

void LookUpWhatTheActionsName(const StageData& stage)
{
    std::size_t entries = stage.Telops().size() + stage.Grounds().size();
    (void)stage.FindState(stage.root);
    (void)stage.FindState(stage.init_action);
    for (const auto& [name, state] : stage.States()) {
        entries += 1;
        for (const StageActionData& action : state->actions) {
            entries += 1 + action.conditions.size();
            (void)stage.FindEnemy(action.file_key);
            (void)stage.FindEffect(action.file_key);
            (void)stage.FindGround(action.file_key);
            (void)stage.FindState(action.name);
            if (const TelopData* telop = stage.FindTelop(action.name))
                (void)stage.FindSprite(telop->sprite);
        }
    }
    if (entries > static_cast<std::size_t>(StageData::kMaxCost) || stage.GetCost() > StageData::kMaxCost)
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
        StageData stage;
        stage.Read(document, resources);
        LookUpWhatTheActionsName(stage);
    });
}
