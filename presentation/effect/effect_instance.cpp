#include "presentation/effect/effect_instance.h"

#include <algorithm>

#include "presentation/effect/effect_draw_obj.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_particle.h"

EffectInstance::EffectInstance(EffectManager& manager, const EffectFile& file, const Matrix& matrix, int nesting,
                               std::shared_ptr<EffectBudget> budget)
    : manager_(manager), file_(file), budget_(std::move(budget)), root_(matrix), nesting_(nesting)
{
}

EffectInstance::~EffectInstance()
{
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
    for (EffectParticlePool::Slot* slot : particles_)
        (*slot)->Update(manager_);
    const std::size_t done = RemoveDoneParticles();
    if (done > 0)  // the budgets lie elsewhere in memory: left alone on the frames that free nothing
        GiveCost(EFFECT_COST_PARTICLE, done);
    if (!paused_)
        ++frame_;
}

std::size_t EffectInstance::RemoveDoneParticles()
{
    std::size_t kept = 0;
    for (EffectParticlePool::Slot* slot : particles_) {
        if ((*slot)->IsDone())
            pool_.Free(*slot);
        else
            particles_[kept++] = slot;
    }
    const std::size_t done = particles_.size() - kept;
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
        if (def == nullptr)
            continue;
        for (int n = 0; n < appear.num && TakeCost(EFFECT_COST_PARTICLE, 1); ++n) {
            EffectParticlePool::Slot& slot = pool_.Make(*this, *def);
            particles_.push_back(&slot);
            slot->Start(manager_, file_, root_, appear);
        }
    }
}

bool EffectInstance::HasFiniteParticle() const
{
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
    SetPause(false);
    stopping_ = true;
    for (EffectParticlePool::Slot* slot : particles_) {
        if (EffectDrawObj* draw = (*slot)->GetDrawObj())
            draw->Stop();
    }
}

EffectParticle* EffectInstance::GetParticle(int index) const
{
    if (index < 0 || index >= GetParticleCount())
        return nullptr;
    return &**particles_[static_cast<std::size_t>(index)];
}

EffectParticle* EffectInstance::FindParticle(const ShortKey& name) const
{
    for (EffectParticlePool::Slot* slot : particles_) {
        if ((*slot)->GetAppear() != nullptr && (*slot)->GetAppear()->name == name)
            return &**slot;
    }
    return nullptr;
}

void EffectInstance::SetParticleScale(const ShortKey& name, float x, float y)
{
    if (EffectParticle* particle = FindParticle(name))
        particle->SetScale(x, y);
}
