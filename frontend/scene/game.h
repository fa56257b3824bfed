#pragma once

#include <string>

// The game root: owns the long-lived services and runs the scenes.
class Game {
public:
    virtual ~Game() = default;
    virtual void Update() = 0;
    virtual bool IsQuitRequested() const = 0;
    // Called by the crash report with the crash folder: the running replay is saved there.
    virtual void OnCrash(const std::string& folder) = 0;
};

// The one game root, made after the engine has started and destroyed before it stops.
void CreateGame();
Game* GetGame();
void DestroyGame();
