#pragma once

#include "engine/core/color.h"
#include "engine/core/matrix.h"

class EffectFile;
class EffectManager;
class EffectParticle;
struct EffectParticleDef;

// What a particle shows (or sounds) at the transform its motion computes. Create is
// called once, when the particle starts, with the motion's matrix (which lives as long
// as the particle); Update each frame after the motion; Draw each frame with the manager's
// root transform. Whatever the file's lookups do not find leaves the object without its
// drawable: it shows and plays nothing, and its other operations do nothing. Drawables
// appear only while their instance is visible.
class EffectDrawObj {
public:
    EffectDrawObj(const EffectParticleDef& def, EffectParticle& particle) : def_(def), particle_(particle) {}
    virtual ~EffectDrawObj() = default;

    EffectDrawObj(const EffectDrawObj&) = delete;
    EffectDrawObj& operator=(const EffectDrawObj&) = delete;

    virtual void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) = 0;
    virtual void Update(EffectManager& manager, const Matrix& motion) = 0;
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

private:
    const EffectParticleDef& def_;
    EffectParticle& particle_;
};
