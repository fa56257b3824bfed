#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"

class SpriteFrameFile;

// What a bone holds of an effect it started. Letting go of it (destroying the handle)
// leaves the effect running; the calls do nothing once the effect has ended by itself.
class BoneEffect {
public:
    virtual ~BoneEffect() = default;

    virtual bool IsAlive() const = 0;
    // Places the effect's root: the effect follows the bone.
    virtual void Follow(const Matrix& placement) = 0;
    // Stops emitting; the effect ends when its particles are done.
    virtual void Stop() = 0;
    // Removes the effect at once.
    virtual void End() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetPause(bool pause) = 0;
};

// Where bones start their effects: the effect runtime implements it. Spawn starts the effect
// that the sprite-frame file names by key, placed by the matrix and tinted by the colour;
// null when the file has no such effect or none could be made.
class BoneEffectHost {
public:
    virtual ~BoneEffectHost() = default;

    virtual std::unique_ptr<BoneEffect> Spawn(const SpriteFrameFile& file, const ShortKey& effect,
                                              const Matrix& placement, const Color& color) = 0;
};

// The host of the running game, installed by whoever owns the effect runtime; null (no
// effects) until then and after it is gone.
void SetBoneEffectHost(BoneEffectHost* host);
BoneEffectHost* GetBoneEffectHost();
