/*
 * Owns the live grounds in creation order and gives them the effect manager and sprite services
 * they need. Each ground is deleted in the update that finds it ended.
 */
#include "gameplay/item/ground_list.h"

#include "engine/core/fatal_error.h"
#include "gameplay/item/ground.h"

GroundList::GroundList(EffectManager* effects, SpriteFrameServices services)
    : effects_(effects), services_(services)
{
}

GroundList::~GroundList() = default;

Ground* GroundList::Create(const GroundData* data, const Matrix& transform, const ShortKey& name, bool no_start)
{
    // Only a non-empty name is looked up, so any number of unnamed grounds can be made.
    if (!name.IsZero())
        if (Ground* existing = Find(name))
            return existing;
    if (!data)
        return nullptr;
    std::unique_ptr<Ground> ground = NewOrFatal<Ground>(*this);
    if (!ground)
        return nullptr;
    ground->Init(*data, transform, name, no_start);
    grounds_.push_back(std::move(ground));
    return grounds_.back().get();
}

Ground* GroundList::Find(const ShortKey& name) const
{
    for (const auto& ground : grounds_)
        if (ground->GetName() == name)
            return ground.get();
    return nullptr;
}

void GroundList::End(const ShortKey& name)
{
    if (Ground* ground = Find(name))
        ground->End();
}

void GroundList::Erase(const ShortKey& name)
{
    if (Ground* ground = Find(name))
        ground->Erase();
}

void GroundList::EraseAll()
{
    for (const auto& ground : grounds_)
        ground->Erase();
}

void GroundList::Update()
{
    // Each ground updates before its ended flag is read, so one ended by Erase still gets that
    // last update. erase returns the next element, so the walk goes on.
    for (auto at = grounds_.begin(); at != grounds_.end();) {
        (*at)->Update();
        at = (*at)->IsEnded() ? grounds_.erase(at) : std::next(at);
    }
}

void GroundList::Draw()
{
    for (const auto& ground : grounds_)
        ground->Draw();
}
