#include "presentation/effect/effect_instance.h"

#include <algorithm>

#include "presentation/effect/effect_draw_obj.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_particle.h"
#include "presentation/effect/effect_prefetch.h"

EffectInstance::EffectInstance(EffectManager& manager, const EffectFile& file, const Matrix& matrix, int nesting,
                               std::shared_ptr<EffectBudget> budget)
    : manager_(manager), file_(file), budget_(std::move(budget)), root_(matrix), nesting_(nesting)
{
}

EffectInstance::~EffectInstance()
{
    GiveCost(EFFECT_COST_PARTICLE, particles_.size());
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
    for (auto& particle : particles_)
        particle->Update(manager_);
    const std::size_t done =
        std::erase_if(particles_, [](const std::unique_ptr<EffectParticle>& particle) { return particle->IsDone(); });
    if (done > 0)  // the budgets lie elsewhere in memory: left alone on the frames that free nothing
        GiveCost(EFFECT_COST_PARTICLE, done);
    if (!paused_)
        ++frame_;
}

void EffectInstance::PrefetchParticles() const
{
    for (const auto& particle : particles_)
        PrefetchBytes(particle.get(), EffectParticle::kUpdatedBytes);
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
            particles_.push_back(std::make_unique<EffectParticle>(*this, *def));
            particles_.back()->Start(manager_, file_, root_, appear);
        }
    }
}

bool EffectInstance::HasFiniteParticle() const
{
    return std::any_of(particles_.begin(), particles_.end(),
                       [](const std::unique_ptr<EffectParticle>& particle) { return !particle->IsEndless(); });
}

void EffectInstance::Draw(const Matrix& outer)
{
    for (auto& particle : particles_)
        particle->Draw(outer);
}

void EffectInstance::SetVisible(bool visible)
{
    visible_ = visible;
    for (auto& particle : particles_) {
        if (EffectDrawObj* draw = particle->GetDrawObj())
            draw->SetVisible(visible);
    }
}

void EffectInstance::SetColor(const Color& color)
{
    color_ = color;
    for (auto& particle : particles_)
        particle->PassColor();
}

void EffectInstance::SetPause(bool pause)
{
    paused_ = pause;
    for (auto& particle : particles_) {
        if (EffectDrawObj* draw = particle->GetDrawObj())
            draw->SetPause(pause);
    }
}

void EffectInstance::End()
{
    ended_ = true;
    for (auto& particle : particles_)
        particle->SetDone();
}

void EffectInstance::Stop()
{
    SetPause(false);
    stopping_ = true;
    for (auto& particle : particles_) {
        if (EffectDrawObj* draw = particle->GetDrawObj())
            draw->Stop();
    }
}

EffectParticle* EffectInstance::GetParticle(int index) const
{
    if (index < 0 || index >= GetParticleCount())
        return nullptr;
    return particles_[static_cast<std::size_t>(index)].get();
}

EffectParticle* EffectInstance::FindParticle(const ShortKey& name) const
{
    for (const auto& particle : particles_) {
        if (particle->GetAppear() != nullptr && particle->GetAppear()->name == name)
            return particle.get();
    }
    return nullptr;
}

void EffectInstance::SetParticleScale(const ShortKey& name, float x, float y)
{
    if (EffectParticle* particle = FindParticle(name))
        particle->SetScale(x, y);
}
