/*
 * Owns every effect instance in two lists. Create checks the nesting depth and the budgets, then
 * puts the new instance on the pending list. Update moves pending instances into the active list,
 * deletes the ended ones, updates the active ones while loading later ones ahead, and then updates
 * those created during the walk. A nested instance shares its root's EffectBudget. Take charges
 * both that budget and the game's (or the bodies') total, undoing the first charge if the second
 * fails. BoneParentScope sets the bone parent and restores the previous one when it goes.
 */
#include "presentation/effect/effect_manager.h"

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/system/system.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/sprite_frame/bone_effect_host.h"

namespace {

// Take indexes this by the cost kind, so its order follows EFFECT_COST.
constexpr const char* kCostNames[] = {"effects", "particles", "vertices of trails and texts"};

void LogRefusal(EffectBudget& effect, const char* what)
{
    // The flag lives in a budget that every nested effect shares, so a whole tree of effects logs
    // at most one refusal.
    if (effect.IsRefusalLogged())
        return;
    effect.SetRefusalLogged();
    Log::Write("An effect asked for more %s than it may hold; the rest is refused", what);
}

// Appends the instances of from, in order, and leaves it empty.
void MoveInto(std::vector<std::unique_ptr<EffectInstance>>& to, std::vector<std::unique_ptr<EffectInstance>>& from)
{
    // Moving leaves null pointers in from; the clear removes them.
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

}  // namespace

EffectManager::BoneParentScope::BoneParentScope(EffectManager& manager, const EffectInstance& parent)
    : manager_(manager), previous_(manager.bone_parent_)
{
    // Scopes nest on the stack: each restores the parent it found, so they must end in reverse
    // order of creation.
    manager_.bone_parent_ = &parent;
}

EffectManager::BoneParentScope::~BoneParentScope()
{
    manager_.bone_parent_ = previous_;
}

EffectManager::EffectManager(SoundManager* sounds) : sounds_(sounds) {}

EffectManager::~EffectManager()
{
    Clear();
}

EffectInstance* EffectManager::Create(const EffectFile* file, const Matrix& matrix, const EffectInstance* parent)
{
    return Create(file, matrix, parent, false);
}

EffectInstance* EffectManager::CreateBody(const EffectFile* file, const Matrix& matrix)
{
    return Create(file, matrix, nullptr, true);
}

EffectInstance* EffectManager::Create(const EffectFile* file, const Matrix& matrix, const EffectInstance* parent,
                                      bool body)
{
    if (file == nullptr)
        return nullptr;
    // A root is at nesting 0 and its child at 1; a chain reaching 9 is refused below, since
    // kMaxNesting is 8.
    const int nesting = parent != nullptr ? parent->GetNesting() + 1 : 0;
    // Sharing the parent's budget limits a root and everything nested in it to one per-effect
    // share.
    std::shared_ptr<EffectBudget> budget =
        parent != nullptr ? parent->ShareBudget()
                          : std::make_shared<EffectBudget>(
                                EffectBudget::Counts{kMaxInstancesPerEffect, kMaxParticlesPerEffect, kMaxVerticesPerEffect});
    // Only a parentless call passes true, so the budget marked here is always a fresh one.
    if (body)
        budget->SetBody();
    // Checked after the budget is chosen, so a too-deep effect logs its refusal in its tree's
    // shared budget.
    if (nesting > kMaxNesting) {
        LogRefusal(*budget, "levels of nesting");
        return nullptr;
    }
    // The instance's destructor gives this back.
    if (!Take(*budget, EFFECT_COST_INSTANCE, 1))
        return nullptr;
    // Pending, so it is updated only at the next Update, or in that Update's pending pass if it
    // was created during one.
    pending_.push_back(std::make_unique<EffectInstance>(*this, *file, matrix, nesting, std::move(budget)));
    return pending_.back().get();
}

void EffectManager::Update()
{
    if (!update_enabled_)
        return;
    // The queued sprites belong to particles, so the runs are cleared before any instance is
    // deleted.
    sprite_runs_.Clear();
    MoveInto(active_, pending_);
    // Ended instances are deleted a frame after they end; Draw skips them in between.
    std::erase_if(active_, [](const std::unique_ptr<EffectInstance>& instance) { return instance->IsEnded(); });
    for (std::size_t i = 0; i < active_.size(); ++i) {
        PrefetchAhead(i);
        active_[i]->Update();
    }
    // The size is read again on each pass, so instances that these updates create are updated this
    // frame too.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        pending_[i]->Update();
}

// Most instances hold a particle or two (the bodies of shots), too few for an instance's own
// walk to load ahead: an instance some places ahead of the one updated loads, then its list
// of particles, then the particles themselves, each step kSpacing instances nearer.
void EffectManager::PrefetchAhead(std::size_t index) const
{
    constexpr std::size_t kSpacing = 2;
    const std::size_t count = active_.size();
    // At index i, instance i+6 itself starts loading, i+4 its particle list, and i+2 its first
    // particles. Each step is thus begun two updates before the next one needs it.
    if (index + 3 * kSpacing < count)
        PrefetchBytes(active_[index + 3 * kSpacing].get(), sizeof(EffectInstance));
    if (index + 2 * kSpacing < count)
        active_[index + 2 * kSpacing]->PrefetchParticleList();
    if (index + kSpacing < count)
        active_[index + kSpacing]->PrefetchFirstParticles();
}

void EffectManager::Draw()
{
    if (!draw_enabled_)
        return;
    for (const List* list : {&active_, &pending_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            EffectInstance& instance = *(*list)[i];
            // An ended instance is not drawn.
            if (!instance.IsEnded())
                instance.Draw(root_);
        }
    }
}

std::vector<const EffectInstance*> EffectManager::GetInstances() const
{
    std::vector<const EffectInstance*> instances;
    instances.reserve(GetInstanceCount());
    for (const List* list : {&active_, &pending_})
        for (const std::unique_ptr<EffectInstance>& instance : *list)
            instances.push_back(instance.get());
    return instances;
}

void EffectManager::Clear()
{
    // Queued sprites point into particles, so the runs go before the instances are deleted.
    sprite_runs_.Clear();
    // Out of the lists first: deleting an instance stops the effects nested in it, which
    // may still sit in a list.
    List doomed;
    MoveInto(doomed, active_);
    MoveInto(doomed, pending_);
    doomed.clear();
}

bool EffectManager::Take(EffectBudget& effect, EFFECT_COST kind, std::size_t count)
{
    // The per-effect budget is charged first. If the total then refuses, that charge is undone, so
    // a refusal leaves both budgets unchanged.
    if (!effect.Take(kind, count)) {
        LogRefusal(effect, kCostNames[kind]);
        return false;
    }
    // Bodies are charged against bodies_, so other effects never use up their share.
    if (!TotalOf(effect).Take(kind, count)) {
        effect.Give(kind, count);
        LogRefusal(effect, kCostNames[kind]);
        return false;
    }
    return true;
}

void EffectManager::Give(EffectBudget& effect, EFFECT_COST kind, std::size_t count)
{
    effect.Give(kind, count);
    TotalOf(effect).Give(kind, count);
}

SoundManager* EffectManager::GetSoundManager() const
{
    // With no manager given at construction, sounds go to the engine's.
    return sounds_ != nullptr ? sounds_ : System::GetSoundManager();
}

SpriteFrameServices EffectManager::GetSpriteFrameServices() const
{
    SpriteFrameServices services = SpriteFrameServices::Running();
    services.sounds = GetSoundManager();
    // Falls back to the installed host when none has been set.
    services.effects = bone_effects_ != nullptr ? bone_effects_ : GetBoneEffectHost();
    return services;
}
