#include "presentation/effect/effect_manager.h"

#include "engine/system/system.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/sprite_frame/bone_effect_host.h"

EffectManager::EffectManager(SoundManager* sounds) : sounds_(sounds) {}

EffectManager::~EffectManager()
{
    Clear();
}

EffectInstance* EffectManager::Create(const EffectFile* file, const Matrix& matrix, int nesting)
{
    if (file == nullptr || nesting > kMaxNesting || GetInstanceCount() >= kMaxInstances)
        return nullptr;
    pending_.push_back(std::make_unique<EffectInstance>(*this, *file, matrix, nesting));
    return pending_.back().get();
}

void EffectManager::Update()
{
    if (!update_enabled_)
        return;
    active_.splice(active_.end(), pending_);
    active_.remove_if([](const std::unique_ptr<EffectInstance>& instance) { return instance->IsEnded(); });
    for (auto& instance : active_)
        instance->Update();
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        (*it)->Update();
}

void EffectManager::Draw()
{
    if (!draw_enabled_)
        return;
    for (const List* list : {&active_, &pending_}) {
        for (const auto& instance : *list) {
            if (!instance->IsEnded())
                instance->Draw(root_);
        }
    }
}

void EffectManager::Clear()
{
    // Out of the lists first: deleting an instance stops the effects nested in it, which
    // may still sit in a list.
    List doomed;
    doomed.splice(doomed.end(), active_);
    doomed.splice(doomed.end(), pending_);
    doomed.clear();
}

bool EffectManager::TakeParticle()
{
    if (particle_count_ >= kMaxParticles)
        return false;
    ++particle_count_;
    return true;
}

SoundManager* EffectManager::GetSoundManager() const
{
    return sounds_ != nullptr ? sounds_ : System::GetSoundManager();
}

SpriteFrameServices EffectManager::GetSpriteFrameServices() const
{
    SpriteFrameServices services = SpriteFrameServices::Running();
    services.sounds = GetSoundManager();
    services.effects = bone_effects_ != nullptr ? bone_effects_ : GetBoneEffectHost();
    return services;
}
