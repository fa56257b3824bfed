#pragma once

#include <list>
#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class EffectManager;
class Ground;
class GroundData;

// The live ground objects of a play, in creation order. A name addresses the first ground
// that carries it; commands for a name that no ground carries do nothing. A ground that has
// ended is deleted in the update that finds it so.
class GroundList {
public:
    // Hit effects go to the effect manager (null: none); sprite frames start their sounds
    // and effects through the services.
    explicit GroundList(EffectManager* effects, SpriteFrameServices services = SpriteFrameServices::Running());
    ~GroundList();

    GroundList(const GroundList&) = delete;
    GroundList& operator=(const GroundList&) = delete;

    // The ground already carrying a non-empty name is returned and nothing is made; a null
    // definition makes nothing.
    Ground* Create(const GroundData* data, const Matrix& transform, const ShortKey& name, bool no_start);
    Ground* Find(const ShortKey& name) const;
    void End(const ShortKey& name);
    void Erase(const ShortKey& name);
    void EraseAll();
    void Update();
    void Draw();

    std::size_t GetCount() const { return grounds_.size(); }
    bool IsEmpty() const { return grounds_.empty(); }
    EffectManager* GetEffectManager() const { return effects_; }
    const SpriteFrameServices& GetServices() const { return services_; }

private:
    EffectManager* effects_;
    SpriteFrameServices services_;
    std::list<std::unique_ptr<Ground>> grounds_;
};
