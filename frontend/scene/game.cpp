#include "frontend/scene/game.h"

#include "frontend/scene/empty_game.h"

#include <memory>

namespace {
std::unique_ptr<Game> game;
}

void CreateGame()
{
    game = std::make_unique<EmptyGame>();
}

Game* GetGame()
{
    return game.get();
}

void DestroyGame()
{
    game.reset();
}
