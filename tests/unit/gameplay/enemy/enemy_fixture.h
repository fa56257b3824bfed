#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_script.h"
#include "presentation/effect/effect_manager.h"
#include "tests/unit/gameplay/enemy/enemy_rules_text.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

// A script that only listens: it counts its steps, keeps every event it is told, and moves
// its enemy by a fixed velocity per step.
class SpyScript final : public EnemyScript {
public:
    SpyScript(Enemy& enemy, const Vec2& step) : enemy_(enemy), step_(step) {}

    void Start() override { ++starts; }
    void Update() override
    {
        ++updates;
        enemy_.AddMoveVelocity(step_);
    }
    void Notify(const ShortKey& event) override { events.push_back(event.Text()); }
    const Vec2* MoveTarget() const override { return nullptr; }
    const Vec2* RotTarget() const override { return nullptr; }

    int starts = 0;
    int updates = 0;
    std::vector<std::string> events;

private:
    Enemy& enemy_;
    Vec2 step_;
};

// The play around enemies: a field of 0,0 to 640,480, a real collision world, and a record
// of the items, score events and life gauges the enemies ask for. Enemy files are read from
// texts (their paths name Data/); every enemy, summoned ones included, is the fixture's.
class EnemyPlay : public SpriteFrameTest, public EnemyHost {
protected:
    EnemyPlay() { CollideWorld::Create(); }
    ~EnemyPlay() override
    {
        enemies_.clear();
        bodies_.clear();
        effects_manager_.Clear();
        CollideWorld::Destroy();
    }

    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return &effects_manager_; }
    SoundManager* GetSoundManager() override { return &sounds_; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    Tov::XORRand& GetRand() override { return rand_; }
    void DropItems(int count, const Vec2& at, float speed) override
    {
        items_dropped_ += count;
        drop_at_ = at;
        drop_speed_ = speed;
    }
    void ScoreEvent(SCORE_EVENT event, float factor) override { score_events_.push_back({event, factor}); }
    void ShowLifeGauge(Enemy&) override { ++gauge_requests_; }
    bool IsPlayerHyperAttack() const override { return hyper_attack_; }
    bool IsPlayerInvincible(const CollideInfo&) const override { return player_invincible_; }
    Enemy* Spawn(const EnemyData& data, const Matrix& placement, const ShortKey& name) override
    {
        enemies_.push_back(std::make_unique<Enemy>(*this));
        enemies_.back()->Init(data, placement, name);
        return enemies_.back().get();
    }
    std::unique_ptr<EnemyScript> CreateScript(Enemy& enemy) override
    {
        auto script = std::make_unique<SpyScript>(enemy, script_step_);
        last_script_ = script.get();
        return script;
    }

    // An enemy file from the text inside its root.
    const EnemyData& Rules(const std::string& body) { return ReadEnemyRules(body, cache_, rules_); }

    Enemy& Make(const std::string& body, Vec2 at = {320, 240}, float heading = 0, const char* name = "")
    {
        return *Spawn(Rules(body), Matrix::FromPosAngle(at, heading), name);
    }

    static SpyScript& ScriptOf(const Enemy& enemy) { return *static_cast<SpyScript*>(enemy.GetScript()); }

    // A round body of the kind in its group, at the position.
    CollideObject& Body(int kind, int group, Vec2 at, float radius, bool solid = false)
    {
        auto body = std::make_unique<CollideObject>();
        body->SetShape(std::make_unique<CollideShapePoint>(radius), group);
        body->Info() = CollideInfo{kind, nullptr};
        body->SetSolid(solid);
        Matrix place;
        place.m[6] = at.x;
        place.m[7] = at.y;
        body->SetMatrix(&place);
        bodies_.push_back(std::move(body));
        return *bodies_.back();
    }

    CollideObject& Ruler(Vec2 at, float radius = 50)
    {
        return Body(COLLISION_KIND_PLAYER_RULER, COLLISION_GROUP_PLAYER_RULER, at, radius);
    }

    struct Event {
        SCORE_EVENT event;
        float factor;
    };

    Rect field_{0, 0, 640, 480};
    Tov::XORRand rand_;
    Vec2 script_step_;
    bool hyper_attack_ = false;
    bool player_invincible_ = false;
    int items_dropped_ = 0;
    Vec2 drop_at_;
    float drop_speed_ = 0;
    int gauge_requests_ = 0;
    std::vector<Event> score_events_;
    SpyScript* last_script_ = nullptr;
    EffectManager effects_manager_{&sounds_};
    std::vector<std::unique_ptr<EnemyData>> rules_;  // outlive the enemies
    std::vector<std::unique_ptr<CollideObject>> bodies_;
    std::list<std::unique_ptr<Enemy>> enemies_;
};
