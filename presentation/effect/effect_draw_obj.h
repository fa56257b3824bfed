#pragma once

#include <cstddef>

#include "engine/core/color.h"
#include "engine/core/matrix.h"

class EffectFile;
class EffectManager;
class EffectMove;
class EffectParticle;
struct EffectParticleDef;

// What a particle shows (or sounds) at the transform its motion computes. Create is
// called once, when the particle starts, with the motion's matrix (which lives as long
// as the particle and is current whenever Draw is called); Update each frame after the
// motion, for the objects that follow the motion every frame (FollowsMotion); Draw on the
// frames that are drawn, with the manager's root transform. Whatever the file's lookups
// do not find leaves the object without its drawable: it shows and plays nothing, and its
// other operations do nothing. Drawables appear only while their instance is visible.
// Trails and texts hold vertices of their effect's budget while they live; what it cannot
// hold is not made.
class EffectDrawObj {
public:
    EffectDrawObj(const EffectParticleDef& def, EffectParticle& particle) : def_(def), particle_(particle) {}
    virtual ~EffectDrawObj();

    EffectDrawObj(const EffectDrawObj&) = delete;
    EffectDrawObj& operator=(const EffectDrawObj&) = delete;

    virtual void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) = 0;
    virtual void Update(EffectManager& /*manager*/, const EffectMove& /*motion*/) {}
    // Update has work to do: the object keeps up with the motion on frames that are not drawn.
    virtual bool FollowsMotion() const { return false; }
    virtual void Draw(const Matrix& outer) = 0;
    virtual void End() {}
    virtual void Stop() {}
    virtual void SetVisible(bool /*visible*/) {}
    virtual void SetPause(bool /*pause*/) {}
    virtual void SetColor(const Color& /*color*/) {}
    virtual void SetIndex(int /*id*/, int /*index*/) {}
    virtual void SetVolume(float /*volume*/) {}

protected:
    const EffectParticleDef& Def() const { return def_; }
    EffectParticle& Particle() const { return particle_; }
    // The particle's instance is visible.
    bool IsShown() const;
    // Takes that many vertices of the budget for as long as this object lives; false (taking
    // none) when the budget cannot hold them.
    bool TakeVertices(std::size_t count);

private:
    const EffectParticleDef& def_;
    EffectParticle& particle_;
    std::size_t vertices_taken_ = 0;
};
