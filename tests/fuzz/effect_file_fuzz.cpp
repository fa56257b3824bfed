// An effect file from any bytes: read, with every file it names, through the resource
// cache, then played for a few frames at the middle of the picture, its sprite frames'
// bones starting their effects too, and cleared before the files are given back. What the
// effects hold stays within the manager's budget in every frame and all of it comes back.
#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "engine/core/xml_element.h"
#include "engine/graphics/draw_list.h"
#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/loaded_game_data.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kFrames = 8;

void CheckBudget(const EffectManager& effects)
{
    fuzz::Check(effects.GetUsed(EFFECT_COST_INSTANCE) == effects.GetInstanceCount());
    fuzz::Check(effects.GetInstanceCount() <= EffectManager::kMaxInstances);
    fuzz::Check(effects.GetParticleCount() <= EffectManager::kMaxParticles);
    fuzz::Check(effects.GetUsed(EFFECT_COST_VERTEX) <= EffectManager::kMaxVertices);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::LoadedGameData::Get().LoadEffectsAndSprites();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::LoadedGameData& game = fuzz::LoadedGameData::Get();
    XmlElement document;
    if (!fuzz::ReadXmlInput(data, size, document))
        return 0;
    {
        EffectFile file;
        file.Read(document, game.Resources());
        EffectManager effects;
        EffectBoneHost bones(effects);
        effects.SetBoneEffectHost(&bones);
        Matrix middle;
        middle.m[6] = 320;
        middle.m[7] = 240;
        TrackingPtr<EffectInstance> held(effects.Create(&file, middle));
        for (int frame = 0; frame < kFrames; ++frame) {
            effects.Update();
            effects.Draw();
            CheckBudget(effects);
            if (DrawList* list = DrawList::Current())
                list->Clear();
        }
        effects.Clear();
        for (int kind = 0; kind < EFFECT_COST_KIND_COUNT; ++kind)
            fuzz::Check(effects.GetUsed(static_cast<EFFECT_COST>(kind)) == 0);
    }
    game.AfterInput();
    return 0;
}
