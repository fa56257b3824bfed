#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/loaded_game_data.h"

namespace fuzz {

// Every enemy and attack file of the game, with the effects, sprite frames, textures and
// sounds they name, and the other effects and sprite frames: what stage and enemy files name.
inline void LoadEnemyFiles()
{
    LoadedGameData& game = LoadedGameData::Get();
    game.LoadFolder<EnemyResource>("Data/Enemy");
    game.LoadFolder<AttackResource>("Data/Attack");
    game.LoadEffectsAndSprites();
}

// Reads the input as a game file and hands it, with the cache of the game's files this
// process has loaded (see LoadedGameData), to `use`, inside a collision world of its own for
// the bodies it makes.
template <class Use>
int UseGameFile(const std::uint8_t* data, std::size_t size, Use use)
{
    LoadedGameData& game = LoadedGameData::Get();
    XmlElement document;
    if (!ReadXmlInput(data, size, document))
        return 0;
    CollideWorld::Create();
    use(document, game.Resources());
    CollideWorld::Destroy();
    game.AfterInput();
    return 0;
}

}  // namespace fuzz
