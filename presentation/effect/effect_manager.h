#pragma once

#include <memory>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/rand.h"
#include "engine/graphics/sprite_runs.h"
#include "presentation/effect/effect_budget.h"
#include "presentation/effect/effect_particle_block_store.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class EffectFile;
class BoneEffectHost;
class EffectInstance;
class SoundManager;

// Plays every live effect. Create puts a new instance on the pending list; Update, once a
// frame while the update switch is on, moves the pending instances to the end of the active
// list, deletes the ended ones, updates every active instance, and then updates once each
// instance created meanwhile (nested effects), so an instance is updated once per frame
// from the frame in which the manager first sees it. The lists are walked by index, so
// instances created during a walk (which join the pending list) are reached by it. Draw
// queues every particle of the instances not ended, active ones first; their sprites go into
// the draw list in runs (see Tov::SpriteRuns). The particles must live until the list is
// drawn: Update and Clear, which delete particles, first take the runs out of the list.
//
// However damaged a file, what effects hold is bounded by what it costs (EffectBudget): in
// the whole game at most kMaxInstances effects, kMaxParticles particles and kMaxVertices
// vertices of trails and texts live at once, and one effect started from outside, with
// all that is nested in it, holds at most the per-effect share of each. A Create, an
// emission or a trail past a limit is refused, with one log line per effect. The bodies
// of attacks (CreateBody) draw on a share of the same size of their own, which no other
// effect can take: a shot that hurts must be seen, however many sparks fill the screen.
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
    static constexpr std::size_t kMaxVertices = std::size_t{1} << 20;
    static constexpr std::size_t kMaxInstancesPerEffect = 256;
    static constexpr std::size_t kMaxParticlesPerEffect = 8192;
    static constexpr std::size_t kMaxVerticesPerEffect = std::size_t{1} << 17;

    // While it lives, the effects that bones start (through the host) are nested in the
    // instance whose sprite frame the bones belong to.
    class BoneParentScope {
    public:
        BoneParentScope(EffectManager& manager, const EffectInstance& parent);
        ~BoneParentScope();

        BoneParentScope(const BoneParentScope&) = delete;
        BoneParentScope& operator=(const BoneParentScope&) = delete;

    private:
        EffectManager& manager_;
        const EffectInstance* previous_;
    };

    // Sounds go to this manager (null: the engine's).
    explicit EffectManager(SoundManager* sounds = nullptr);
    ~EffectManager();

    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // Null for a null file (and past the limits); else the new instance at the matrix,
    // nested in the parent when one is given (one level deeper, sharing its budget). It
    // emits nothing before the next Update.
    EffectInstance* Create(const EffectFile* file, const Matrix& matrix, const EffectInstance* parent = nullptr);
    // An attack's body: as Create without a parent, on the bodies' share.
    EffectInstance* CreateBody(const EffectFile* file, const Matrix& matrix);
    void Update();
    void Draw();
    // Deletes every instance of both lists; their trackers become null.
    void Clear();
    // Where the instances' particle pools take their blocks from and give them back to.
    EffectParticleBlockStore& ParticleBlocks() { return particle_blocks_; }
    // A particle's sprite into the draw list, with the other particles' sprites.
    void QueueSprite(Tov::RectSprite& sprite) { sprite_runs_.Queue(sprite); }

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
    // The instance in which the effects bones start now are nested; null outside a scope.
    const EffectInstance* GetBoneParent() const { return bone_parent_; }
    std::size_t GetInstanceCount() const { return active_.size() + pending_.size(); }
    // Every instance, the live ones first and then those that start at the next Update: what
    // was started where.
    std::vector<const EffectInstance*> GetInstances() const;
    std::size_t GetParticleCount() const { return total_.Used(EFFECT_COST_PARTICLE); }
    std::size_t GetUsed(EFFECT_COST kind) const { return total_.Used(kind); }
    std::size_t GetBodyUsed(EFFECT_COST kind) const { return bodies_.Used(kind); }

    // Takes count of that kind from the effect's budget and the game's (false, taking
    // nothing and logging the effect's first refusal, when either has too little left);
    // Give hands them back to both.
    bool Take(EffectBudget& effect, EFFECT_COST kind, std::size_t count);
    void Give(EffectBudget& effect, EFFECT_COST kind, std::size_t count);

private:
    using List = std::vector<std::unique_ptr<EffectInstance>>;

    EffectInstance* Create(const EffectFile* file, const Matrix& matrix, const EffectInstance* parent, bool body);
    EffectBudget& TotalOf(const EffectBudget& effect) { return effect.IsBody() ? bodies_ : total_; }
    // Starts loading what the instances after the index-th one read when they update.
    void PrefetchAhead(std::size_t index) const;

    EffectParticleBlockStore particle_blocks_;  // first: the instances give their blocks back to it
    List active_;
    List pending_;
    Matrix root_;
    Tov::XORRand random_;
    SoundManager* sounds_;
    BoneEffectHost* bone_effects_ = nullptr;
    const EffectInstance* bone_parent_ = nullptr;
    EffectBudget total_{{kMaxInstances, kMaxParticles, kMaxVertices}};
    EffectBudget bodies_{{kMaxInstances, kMaxParticles, kMaxVertices}};
    Tov::SpriteRuns sprite_runs_;
    bool update_enabled_ = true;
    bool draw_enabled_ = true;
};
