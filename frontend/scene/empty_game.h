#pragma once

#include "frontend/scene/game.h"

// STAND-IN until the game root and its scenes are built: a game with no content. Its
// update does nothing and it never asks to quit; the window's close ends the program.
class EmptyGame final : public Game {
public:
    void Update() override {}
    bool IsQuitRequested() const override { return false; }
    void OnCrash(const std::string&) override {}
};
