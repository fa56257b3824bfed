#pragma once

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

// What an enemy script reads of the fighter it aims at.
class EnemyPlayerView {
public:
    virtual Vec2 GetPosition() const = 0;
    virtual bool IsState(const ShortKey& state) const = 0;
    // Frames spent in the current state.
    virtual int GetStateFrame() const = 0;

protected:
    ~EnemyPlayerView() = default;
};
