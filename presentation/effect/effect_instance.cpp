/*
 * Plays one effect file at a root transform. Each Update handles the file's end or loop, emits
 * particles from the emitters due this frame, updates every particle and frees the finished ones
 * back to the instance's pool. Particles are held as pointers to pool slots in emission order.
 * UpdateParticles records the indices of the finished ones, so RemoveDoneParticles can compact the
 * list in one pass. Each particle and the instance itself take a cost through the manager from the
 * shared budget, and give it back when they are freed.
 */
#include "presentation/effect/effect_instance.h"

#include <algorithm>

#include "engine/core/prefetch.h"
#include "presentation/effect/effect_draw_obj.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_particle.h"

EffectInstance::EffectInstance(EffectManager& manager, const EffectFile& file, const Matrix& matrix, int nesting,
                               std::shared_ptr<EffectBudget> budget)
    : manager_(manager),
      file_(file),
      budget_(std::move(budget)),
      pool_(manager.ParticleBlocks()),
      root_(matrix),
      nesting_(nesting)
{
}

EffectInstance::~EffectInstance()
{
    // Gives back one particle cost for each particle still held, and then the instance cost that
    // the manager took in Create.
    GiveCost(EFFECT_COST_PARTICLE, particles_.size());
    for (EffectParticlePool::Slot* slot : particles_)
        pool_.Free(*slot);
    particles_.clear();
    GiveCost(EFFECT_COST_INSTANCE, 1);
}

bool EffectInstance::TakeCost(EFFECT_COST kind, std::size_t count)
{
    return manager_.Take(*budget_, kind, count);
}

void EffectInstance::GiveCost(EFFECT_COST kind, std::size_t count)
{
    manager_.Give(*budget_, kind, count);
}

bool EffectInstance::IsWindingDown() const
{
    return stopping_ || (file_.IsEndless() && trackers_.Size() == 0);
}

void EffectInstance::Update()
{
    if (ended_)
        return;
    if (!paused_) {
        const int end = file_.GetEnd();
        // End 0 or below never triggers. With End 60 and LoopFrame 10, an update at frame 60
        // resets the counter to 10 and emits for frame 10, and the counter then becomes 11.
        // Without Loop, stopping_ is set and stays set.
        if (end > 0 && frame_ >= static_cast<std::uint32_t>(end)) {
            if (file_.IsLoop())
                frame_ = static_cast<std::uint32_t>(file_.GetLoopFrame());
            else
                stopping_ = true;
        }
        if (IsWindingDown())
            ended_ = !HasFiniteParticle();
        else
            Emit();
    }
    UpdateParticles();
    const std::size_t done = RemoveDoneParticles();
    if (done > 0)  // the budgets lie elsewhere in memory: left alone on the frames that free nothing
        GiveCost(EFFECT_COST_PARTICLE, done);
    // A paused instance keeps its place in the timeline.
    if (!paused_)
        ++frame_;
}

namespace {

// The particles this far ahead start loading while one updates, as much of each as its update
// reads (its head, its motion and its time keys' cursor): the walk outruns what the processor
// fetches by itself once an instance's particles no longer fit in its caches.
constexpr std::size_t kLoadAhead = 8;
constexpr std::size_t kReadByUpdate = 384;

}  // namespace

void EffectInstance::PrefetchParticleList() const
{
    // With 3 particles, this loads 3 pointers' worth of the list; the count is capped at
    // kLoadAhead.
    PrefetchBytes(particles_.data(), std::min(particles_.size(), kLoadAhead) * sizeof(EffectParticlePool::Slot*));
}

void EffectInstance::PrefetchFirstParticles() const
{
    // The update walk itself loads only from index kLoadAhead onward (i + kLoadAhead), so these
    // first ones are the only ones it never reaches.
    const std::size_t count = std::min(particles_.size(), kLoadAhead);
    for (std::size_t i = 0; i < count; ++i)
        PrefetchBytes(particles_[i], kReadByUpdate);
}

// Each particle is told done where it is read anyway: the second walk, which frees them, then
// reads only the list, not every particle again.
void EffectInstance::UpdateParticles()
{
    done_at_.clear();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        // The bound check keeps the look-ahead inside the list near its end.
        if (i + kLoadAhead < particles_.size())
            PrefetchBytes(particles_[i + kLoadAhead], kReadByUpdate);
        EffectParticle& particle = **particles_[i];
        particle.Update(manager_);
        if (particle.IsDone())
            done_at_.push_back(i);
    }
    // End, from a nested effect's bones say, may have told every particle done meanwhile.
    if (ended_) {
        // The list is rebuilt rather than appended to, because RemoveDoneParticles needs ascending
        // indices with no duplicates.
        done_at_.clear();
        for (std::size_t i = 0; i < particles_.size(); ++i) {
            if ((*particles_[i])->IsDone())
                done_at_.push_back(i);
        }
    }
}

std::size_t EffectInstance::RemoveDoneParticles()
{
    const std::size_t done = done_at_.size();
    if (done == 0)
        return 0;
    // Everything before the first finished particle stays in place. For example, with 5 particles
    // and done_at_ {1, 3}: index 1 is freed, 2 moves to 1, 3 is freed, 4 moves to 2, and the list
    // is resized to 3.
    std::size_t kept = done_at_.front();
    std::size_t next_done = 0;
    for (std::size_t i = kept; i < particles_.size(); ++i) {
        if (next_done < done && done_at_[next_done] == i) {
            pool_.Free(*particles_[i]);
            ++next_done;
        } else {
            particles_[kept++] = particles_[i];
        }
    }
    particles_.resize(kept);
    pool_.TakeLastFreedInOrder(done);
    return done;
}

void EffectInstance::Emit()
{
    for (int i = 0; i < file_.GetAppearCount(); ++i) {
        const EffectAppear& appear = *file_.GetAppear(i);
        if (!appear.EmitsAt(frame_))
            continue;
        const EffectParticleDef* def = file_.FindParticleDef(appear.particle);
        // An emitter naming an unknown particle emits nothing.
        if (def == nullptr)
            continue;
        // One particle cost is taken before each slot is made. At the first refusal the emitter
        // stops, so it may emit fewer than num.
        for (int n = 0; n < appear.num && TakeCost(EFFECT_COST_PARTICLE, 1); ++n) {
            EffectParticlePool::Slot& slot = pool_.Make(*this, *def);
            particles_.push_back(&slot);
            slot->Start(manager_, file_, root_, appear);
        }
    }
}

bool EffectInstance::HasFiniteParticle() const
{
    // True when any particle is not endless.
    return std::any_of(particles_.begin(), particles_.end(),
                       [](const EffectParticlePool::Slot* slot) { return !(*slot)->IsEndless(); });
}

void EffectInstance::Draw(const Matrix& outer)
{
    for (EffectParticlePool::Slot* slot : particles_)
        (*slot)->Draw(outer);
}

void EffectInstance::SetVisible(bool visible)
{
    visible_ = visible;
    for (EffectParticlePool::Slot* slot : particles_) {
        // Particles without a draw object are skipped.
        if (EffectDrawObj* draw = (*slot)->GetDrawObj())
            draw->SetVisible(visible);
    }
}

void EffectInstance::SetColor(const Color& color)
{
    color_ = color;
    for (EffectParticlePool::Slot* slot : particles_)
        (*slot)->PassColor();
}

void EffectInstance::SetPause(bool pause)
{
    paused_ = pause;
    for (EffectParticlePool::Slot* slot : particles_) {
        if (EffectDrawObj* draw = (*slot)->GetDrawObj())
            draw->SetPause(pause);
    }
}

void EffectInstance::End()
{
    ended_ = true;
    for (EffectParticlePool::Slot* slot : particles_)
        (*slot)->SetDone();
}

void EffectInstance::Stop()
{
    // Unpausing first lets the remaining finite particles advance and finish.
    SetPause(false);
    stopping_ = true;
    for (EffectParticlePool::Slot* slot : particles_) {
        if (EffectDrawObj* draw = (*slot)->GetDrawObj())
            draw->Stop();
    }
}

EffectParticle* EffectInstance::GetParticle(int index) const
{
    // An index outside 0 to count - 1 gives null.
    if (index < 0 || index >= GetParticleCount())
        return nullptr;
    return &**particles_[static_cast<std::size_t>(index)];
}

EffectParticle* EffectInstance::FindParticle(const ShortKey& name) const
{
    for (EffectParticlePool::Slot* slot : particles_) {
        // The first match in emission order wins; particles without an appear never match.
        if ((*slot)->GetAppear() != nullptr && (*slot)->GetAppear()->name == name)
            return &**slot;
    }
    return nullptr;
}

void EffectInstance::SetParticleScale(const ShortKey& name, float x, float y)
{
    // Does nothing when no particle of that name exists.
    if (EffectParticle* particle = FindParticle(name))
        particle->SetScale(x, y);
}
