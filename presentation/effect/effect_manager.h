#pragma once

#include <list>
#include <memory>

#include "engine/core/matrix.h"
#include "engine/core/rand.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class EffectFile;
class BoneEffectHost;
class EffectInstance;
class SoundManager;

// Plays every live effect. Create puts a new instance on the pending list; Update, once a
// frame while the update switch is on, moves the pending instances to the end of the active
// list, deletes the ended ones, updates every active instance, and then updates once each
// instance created meanwhile (nested effects), so an instance is updated once per frame
// from the frame in which the manager first sees it. Lists are std::lists walked with
// iterators, so instances created during a walk join it safely. Draw queues every particle
// of the instances not ended, active ones first.
//
// However damaged a file, at most kMaxInstances effects and kMaxParticles particles live at
// once: a Create beyond the first is refused and an emission beyond the second is dropped.
//
// Every random number of the effects comes from the manager's own generator, in its
// published default state when the manager is made and never reset. The manager alone
// deletes instances; holders keep them only through TrackingPtrs. Whoever owns the files
// that effects play must Clear the manager before it releases them.
class EffectManager {
public:
    // How many effects may sit inside one another; a deeper one is not created, so an
    // effect that comes back to itself through its nested effects ends there.
    static constexpr int kMaxNesting = 8;
    static constexpr std::size_t kMaxInstances = 4096;
    static constexpr std::size_t kMaxParticles = 65536;

    // Sounds go to this manager (null: the engine's).
    explicit EffectManager(SoundManager* sounds = nullptr);
    ~EffectManager();

    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // Null for a null file (and past the limits); else the new instance at the matrix.
    // It emits nothing before the next Update.
    EffectInstance* Create(const EffectFile* file, const Matrix& matrix, int nesting = 0);
    void Update();
    void Draw();
    // Deletes every instance of both lists; their trackers become null.
    void Clear();

    void SetUpdateEnable(bool enable) { update_enabled_ = enable; }
    bool IsUpdateEnable() const { return update_enabled_; }
    void SetDrawEnable(bool enable) { draw_enabled_ = enable; }
    bool IsDrawEnable() const { return draw_enabled_; }

    Tov::Rand& Random() { return random_; }
    const Matrix& GetRootMatrix() const { return root_; }
    SoundManager* GetSoundManager() const;
    // Where the bones of sprite frames shown by effects start their effects (null: the
    // installed host).
    void SetBoneEffectHost(BoneEffectHost* host) { bone_effects_ = host; }
    // The sounds and bone effects of the running game, through this manager's.
    SpriteFrameServices GetSpriteFrameServices() const;
    std::size_t GetInstanceCount() const { return active_.size() + pending_.size(); }
    std::size_t GetParticleCount() const { return particle_count_; }

    // The particle budget: an instance takes one place per particle it emits (false when
    // none is left) and gives the places back as its particles go.
    bool TakeParticle();
    void ReturnParticles(std::size_t count) { particle_count_ -= count; }

private:
    using List = std::list<std::unique_ptr<EffectInstance>>;

    List active_;
    List pending_;
    Matrix root_;
    Tov::XORRand random_;
    SoundManager* sounds_;
    BoneEffectHost* bone_effects_ = nullptr;
    std::size_t particle_count_ = 0;
    bool update_enabled_ = true;
    bool draw_enabled_ = true;
};
