/*
 * Test scaffolding for melee attacks fired at one enemy. FakePrey records what a ruler does to the
 * fighter it holds. MeleePlay joins the attack play, the melee world and the enemy host so every
 * question an attack asks gets a scripted answer. A test sets the answer fields before acting,
 * then reads the counters and prey_.blows. The constructor spawns the owner through Spawn, so it
 * lives in enemies_, and it gets the SpyScript that OwnerEvents casts back to whenever the enemy
 * takes its script from CreateScript.
 */
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/attack/attack_blade.h"
#include "gameplay/attack/attack_ruler.h"
#include "gameplay/attack/attack_shield.h"
#include "gameplay/attack/melee_world.h"
#include "gameplay/attack/ruler_holds.h"
#include "gameplay/attack/ruler_prey.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_host.h"
#include "presentation/screen/bgm_player.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"
#include "tests/unit/gameplay/enemy/enemy_fixture.h"
#include "tests/unit/gameplay/enemy/enemy_rules_text.h"

// The fighter a ruler seizes.
class FakePrey final : public RulerPrey {
public:
    TrackerList& Trackers() override { return trackers_; }
    // Fixed 100 below the owner at 200,300, so anything aimed from the owner toward the prey has a
    // known direction.
    Vec2 Position() const override { return {200, 400}; }
    void SetHeldByRuler(bool on) override { held = on; }
    // Keeps every blow in arrival order and always reports it as landed.
    bool HitByRuler(float damage, const Vec2& push) override
    {
        blows.push_back({damage, push});
        return true;
    }

    struct Blow {
        float damage;
        Vec2 push;
    };
    // Follows the last SetHeldByRuler call; a test reads it to see whether the ruler holds or has
    // let go.
    bool held = false;
    std::vector<Blow> blows;

private:
    TrackerList trackers_;
};

// The attacks' play with the fighter's blade, spear and ruler behind scripted values, the
// music of the play, and one enemy at 200,300 that owns the attacks it is given.
class MeleePlay : public AttackPlay, public MeleeWorld, public EnemyHost {
protected:
    MeleePlay()
    {
        bgm_.SetVolume(0.7f);
        // Life 100 and radius 8 at 200,300 with angle 0; Touch bodies sit 10 below this point.
        owner_ = Spawn(Rules("<Enemy Life=\"100\" CollideRadius=\"8\" />"), Matrix::FromPosAngle({200, 300}, 0), "Owner");
    }
    ~MeleePlay() override
    {
        // Members of this class would normally be destroyed before those of AttackPlay, so
        // enemies_ would go before manager_; this body reverses that, releasing the attack manager
        // while the enemies it attached attacks to still exist.
        manager_.reset();
        enemies_.clear();
    }

    // The play's answers for both sides.
    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return &effects_manager_; }
    SoundManager* GetSoundManager() override { return &sounds_; }
    void ScoreEvent(SCORE_EVENT event, float factor) override { AttackPlay::ScoreEvent(event, factor); }
    void DropItems(int count, const Vec2& at, float speed) override { AttackPlay::DropItems(count, at, speed); }
    bool IsInvincible(const CollideInfo&, bool dash_only) const override
    {
        // dash_only selects which flag answers: dash_invincible_ for dash-only checks, invincible_
        // otherwise.
        return dash_only ? dash_invincible_ : invincible_;
    }
    MeleeWorld* GetMeleeWorld() override { return this; }

    float BladeRepulseAttack(const CollideInfo&) const override { return repulse_attack_; }
    bool IsBladeCrashed(const CollideInfo&) const override { return blade_crashed_; }
    void CrashBlade(const CollideInfo&) override { ++blade_crashes_; }
    float SpearAttack(const CollideInfo&) const override { return spear_attack_; }
    bool IsSpearEnded(const CollideInfo&) const override { return spear_ended_; }
    void EndSpear(const CollideInfo&) override { ++spear_ends_; }
    void EndRuler(const CollideInfo&) override { ++ruler_ends_; }
    // Every collider maps to the one prey_, so all ruler holds and blows land on it.
    RulerPrey* PreyOf(const CollideInfo&) override { return &prey_; }
    RulerHolds& GetRulerHolds() override { return holds_; }

    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    Tov::XORRand& GetRand() override { return rand_; }
    void ShowLifeGauge(Enemy&) override {}
    bool IsPlayerHyperAttack() const override { return false; }
    bool IsPlayerInvincible(const CollideInfo&) const override { return false; }
    Enemy* Spawn(const EnemyData& data, const Matrix& placement, const ShortKey& name) override
    {
        // The list owns each enemy; the returned raw pointer stays valid until the destructor
        // clears enemies_.
        enemies_.push_back(std::make_unique<Enemy>(*this));
        enemies_.back()->Init(data, placement, name);
        return enemies_.back().get();
    }
    std::unique_ptr<EnemyScript> CreateScript(Enemy& enemy) override
    {
        return std::make_unique<SpyScript>(enemy, Vec2());
    }

    // The parsed rules stay in enemy_rules_, so an enemy may keep referring to them.
    const EnemyData& Rules(const std::string& body) { return ReadEnemyRules(body, cache_, enemy_rules_); }

    // One attack of the block, fired at the owner and registered with it as its script does.
    template <typename Kind>
    Kind& FireAtOwner(const std::string& attack_attributes, const std::string& block, bool attach = true)
    {
        // The block is wrapped in an Attack element; any data it fails to build reaches Fire
        // unchanged.
        const AttackData* data = AttackPlay::Rules("<Attack " + attack_attributes + ">" + block + "</Attack>");
        // Exactly one attack is expected; at(0) throws rather than reading past an empty result,
        // so a bad block fails the test instead of crashing it.
        std::vector<Attack*> made = Fire(data, owner_->GetTransform());
        EXPECT_EQ(made.size(), 1u);
        owner_->AddAttack(made.at(0), "Melee", ShortKey(), attach);
        // Kind must be the class the block actually builds, since static_cast does not check it.
        return *static_cast<Kind*>(made.at(0));
    }

    const std::vector<std::string>& OwnerEvents() const { return static_cast<SpyScript*>(owner_->GetScript())->events; }

    int ScoreCount(SCORE_EVENT event) const
    {
        int count = 0;
        for (const Event& e : score_events_)
            count += e.event == event ? 1 : 0;
        return count;
    }

    // The fighter's blade (or spear, ruler, body) over the owner's attack.
    CollideObject& Touch(int kind)
    {
        // Indexed by kind from 0 to 4: kind 0 gets group 0, and kinds 2 and 3 both use the blade
        // group.
        static constexpr int kGroupOf[] = {0, COLLISION_GROUP_PLAYER, COLLISION_GROUP_PLAYER_BLADE,
                                           COLLISION_GROUP_PLAYER_BLADE, COLLISION_GROUP_PLAYER_RULER};
        // A radius-6 body 10 below the owner, so it overlaps the owner's radius-8 circle by 4.
        return Body(kind, kGroupOf[kind], {200, 310}, 6);
    }

    std::size_t Effects() const { return effects_manager_.GetInstanceCount(); }

    float repulse_attack_ = 0;
    bool blade_crashed_ = false;
    float spear_attack_ = 0;
    bool spear_ended_ = false;
    bool dash_invincible_ = false;
    int blade_crashes_ = 0;
    int spear_ends_ = 0;
    int ruler_ends_ = 0;
    FakePrey prey_;
    BgmPlayer bgm_{cache_, nullptr};
    RulerHolds holds_{&bgm_};
    Tov::XORRand rand_;
    std::vector<std::unique_ptr<EnemyData>> enemy_rules_;
    std::list<std::unique_ptr<Enemy>> enemies_;
    Enemy* owner_ = nullptr;
};
