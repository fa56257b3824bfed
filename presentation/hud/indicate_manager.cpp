/*
 * Keeps named indicators in a map that owns them. Open replaces whatever is stored under a name,
 * Update steps every indicator and erases the finished ones in the same pass, and Draw draws the
 * rest with the identity matrix.
 */
#include "presentation/hud/indicate_manager.h"

#include "engine/core/fatal_error.h"
#include "engine/core/matrix.h"
#include "presentation/hud/indicate.h"

IndicateManager::IndicateManager() = default;

IndicateManager::~IndicateManager() = default;

void IndicateManager::Open(const ShortKey& name, const IndicateData* data)
{
    if (!data)
        return;
    // The old indicator is deleted before the new one is made, so a failed allocation leaves the
    // name empty.
    indicators_.erase(name);
    std::unique_ptr<Indicate> indicate = NewOrFatal<Indicate>(this);
    if (!indicate)
        return;
    indicate->Setup(data);
    indicators_.emplace(name, std::move(indicate));
}

Indicate* IndicateManager::Find(const ShortKey& name) const
{
    auto found = indicators_.find(name);
    return found == indicators_.end() ? nullptr : found->second.get();
}

void IndicateManager::Remove(const ShortKey& name)
{
    if (Indicate* indicate = Find(name))
        indicate->Finish();
}

void IndicateManager::Update()
{
    // erase returns the following iterator, so the loop moves on without touching the erased
    // element.
    for (auto it = indicators_.begin(); it != indicators_.end();) {
        it->second->Update();
        if (it->second->IsFinished())
            it = indicators_.erase(it);
        else
            ++it;
    }
}

void IndicateManager::Draw()
{
    for (auto& [name, indicate] : indicators_)
        indicate->Draw(Matrix::kIdentity);
}
