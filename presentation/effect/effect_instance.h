#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"
#include "presentation/effect/effect_budget.h"
#include "presentation/effect/effect_particle_pool.h"

class EffectFile;
class EffectManager;

// One playing copy of an effect file at a root transform, made only by EffectManager.
//
// Each update, unless paused: at the file's End the counter jumps to LoopFrame (Loop) or
// the instance starts stopping; then it emits from every emitter whose frame it is, unless
// it is winding down: stopping, or endless (Loop or End 0) with nobody tracking it. A
// winding-down instance ends once none of its particles is finite, and its endless
// particles are no longer drawn. Then every particle updates (also while paused) and the
// finished ones are deleted; the counter grows unless paused. So an endless effect that
// nobody tracks ends in its first update, and dropping the last tracker of a looping one
// winds it down. The file is not owned: it must outlive the instance. The particles live
// in the instance's own pool, side by side.
class EffectInstance {
public:
    // The instance holds one place of the budget, which the manager took for it.
    EffectInstance(EffectManager& manager, const EffectFile& file, const Matrix& matrix, int nesting,
                   std::shared_ptr<EffectBudget> budget);
    ~EffectInstance();

    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    void Update();
    void Draw(const Matrix& outer);

    void SetMatrix(const Matrix& matrix) { root_ = matrix; }
    const Matrix& GetMatrix() const { return root_; }
    void SetVisible(bool visible);
    void SetColor(const Color& color);
    void SetPause(bool pause);
    // Ends at once: nothing more is drawn, and the manager deletes it at its next update.
    void End();
    // Ends gracefully: resumes, emits no more, and lets the finite particles finish.
    void Stop();

    bool IsEnded() const { return ended_; }
    bool IsStopping() const { return stopping_; }
    bool IsWindingDown() const;
    bool IsVisible() const { return visible_; }
    bool IsPaused() const { return paused_; }
    const Color& GetColor() const { return color_; }
    std::uint32_t GetFrame() const { return frame_; }
    int GetNesting() const { return nesting_; }
    const EffectFile& GetFile() const { return file_; }
    EffectManager& GetManager() const { return manager_; }
    int GetParticleCount() const { return static_cast<int>(particles_.size()); }
    EffectParticle* GetParticle(int index) const;

    // The first particle, in emission order, of the emitter of that name.
    EffectParticle* FindParticle(const ShortKey& name) const;
    void SetParticleScale(const ShortKey& name, float x, float y);

    // Start loading what the next Update reads, from outside in: the list of particles (the
    // instance itself loaded), then its first particles (the list loaded).
    void PrefetchParticleList() const;
    void PrefetchFirstParticles() const;

    TrackerList& Trackers() { return trackers_; }

    // The budget of the effect this one is nested in (its own when it is nested in none).
    std::shared_ptr<EffectBudget> ShareBudget() const { return budget_; }
    // What the particles' drawables cost, taken from that budget and the game's.
    bool TakeCost(EFFECT_COST kind, std::size_t count);
    void GiveCost(EFFECT_COST kind, std::size_t count);

private:
    void Emit();
    bool HasFiniteParticle() const;
    // Updates every particle, noting which are done.
    void UpdateParticles();
    // Frees the particles that are done, keeping the others' order; how many went.
    std::size_t RemoveDoneParticles();

    TrackerList trackers_;  // first, so the particles go before the trackers are cleared
    EffectManager& manager_;
    const EffectFile& file_;
    std::shared_ptr<EffectBudget> budget_;  // before the particles, which give their costs back to it
    EffectParticlePool pool_;
    std::vector<EffectParticlePool::Slot*> particles_;  // in the order they were emitted
    std::vector<std::size_t> done_at_;  // where the particles done in the last update stand
    std::uint32_t frame_ = 0;
    Matrix root_;
    int nesting_;
    bool ended_ = false;
    bool stopping_ = false;
    bool visible_ = true;
    bool paused_ = false;
    Color color_{255, 255, 255, 255};
};
