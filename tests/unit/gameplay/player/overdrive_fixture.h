/*
 * Test support for overdrive code: a fake fighter that records what the overdrive asks of it, a
 * ground that records hit effects, a fixed set of overdrive numbers, and a fixture that ties them
 * together. OverdriveFixture creates the collision world and points its fighter at a real effect
 * manager, a real HUD and one loaded effect file. Frame then hands the fighter's script a set of
 * sprite notifications for exactly one Update of whatever is stepped. Tests read the results back
 * from the fighter's counters and its RecordedPlay.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/collision/collide_world.h"
#include "gameplay/player/overdrive_fighter.h"
#include "gameplay/player/player_data.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "tests/unit/gameplay/player/special_fakes.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

// A ground that never shows attack hits but keeps the matrix of each hit effect asked of it, in
// call order.
class RecordingGround : public BladeGround {
public:
    bool ShowsAttackHits() const override { return false; }
    void PlayHitEffect(const Matrix& at) override { hits.push_back(at); }

    std::vector<Matrix> hits;
};

// The fighter around the overdrive: real effects and a real HUD, the rest recorded.
class OverdrivingFighter : public OverdriveFighter {
public:
    Vec2 Position() const override { return position; }
    bool IsInsideRuler() const override { return false; }
    const std::string* SpriteNotify(const ShortKey& name) const override { return script.Notify(name); }
    BladeTarget* TargetOf(const CollideHit& hit) override { return FighterScript::EnemyOf(hit); }
    BladeGround* GroundOf(const CollideHit& hit) override
    {
        // Only a collider of ground kind yields a ground, and its owner is taken to be a
        // RecordingGround. Any other collider, or a hit with no other collider, gives null.
        if (hit.other && hit.other->kind == COLLISION_KIND_GROUND)
            return static_cast<RecordingGround*>(hit.other->owner);
        return nullptr;
    }
    void DropItems(int count, const Vec2& at, float speed) override { record.AddDrop(count, at, speed); }
    void ScoreEvent(SCORE_EVENT event, float factor) override { record.AddEvent(event, factor); }
    EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) override
    {
        // The key is recorded even when no instance can be made. A real instance is created only
        // once both the effect file and the manager are set, and every key plays that same file.
        record.AddEffect(key, at);
        return effect_file && effects ? effects->Create(effect_file, at) : nullptr;
    }
    bool IsHudShown() const override { return hud_shown; }
    bool IsOverdriveInfinite() const override { return infinite; }
    bool FindBladeBone(Matrix& transform) const override
    {
        // With no blade bone set the lookup fails and the transform is left untouched. Otherwise
        // the bone's position becomes a matrix with angle 0.
        if (!blade_bone)
            return false;
        transform = Matrix::FromPosAngle(*blade_bone, 0);
        return true;
    }
    bool FindBestTarget(Vec2& at) override
    {
        // With no target set the search fails and the output is left untouched.
        if (!target)
            return false;
        at = *target;
        return true;
    }
    Rect Field() const override { return field; }
    IndicateManager* Hud() override { return hud; }
    const IndicateData* FindIndicate(const ShortKey& name) const override
    {
        auto found = indicators.find(name);
        // An unknown name gives null rather than inserting an entry.
        return found == indicators.end() ? nullptr : found->second;
    }
    void CrashBlade() override { ++blade_crashes; }

    // The default position lies inside the default 400 by 480 field.
    Vec2 position{200, 400};
    bool hud_shown = true;
    bool infinite = false;
    std::optional<Vec2> blade_bone;
    std::optional<Vec2> target;
    Rect field{0, 0, 400, 480};
    FighterScript script;
    std::map<ShortKey, const IndicateData*> indicators;
    IndicateManager* hud = nullptr;
    EffectManager* effects = nullptr;
    const EffectFile* effect_file = nullptr;
    int blade_crashes = 0;
    RecordedPlay record;
};

// Fixed overdrive, spear and ruler values for tests. Each effect key is a short, distinct name, so
// the recorded effects show which one played.
inline OverdriveBlock OverdriveRules()
{
    OverdriveBlock o;
    o.normal_regen = 0.5f;
    o.item_regen = 2;
    o.use_regen_energy = 0.25f;
    o.delay = 5;
    o.charge_effect = "Charge";
    o.max_effect = "Max";
    o.level_effects[0] = "Lv1";
    o.level_effects[1] = "Lv2";
    o.level_effects[2] = "Lv3";
    SpearBlock& s = o.spear;
    s.effect = "SpFx";
    s.hit_effect = "SpHit";
    s.crash_effect = "SpCrash";
    s.lock_effect = "SpLock";
    s.length = 40;
    s.radius = 4;
    s.speed = 10;
    s.time = 30;
    s.attack_vel = 2;
    s.knockback = 6;
    s.energy = 10;
    s.energy_max = 30;
    s.energy_item_rate = 1;
    s.energy_decay_rate = 1;
    s.attack = 4;
    s.attack_max = 8;
    s.attack_item_rate = 0.1f;
    s.attack_decay_rate = 0.5f;
    s.hit_item_num = 3;
    s.crash_item_num = 5;
    s.item_speed = 1.5f;
    RulerBlock& r = o.ruler;
    r.effect = "RuFx";
    r.crash_effect = "RuCrash";
    r.radius = 50;
    r.radius_max = 100;
    r.radius_item_rate = 1;
    r.time = 60;
    r.time_max = 120;
    r.time_item_rate = 2;
    r.crash_item_num = 4;
    r.item_speed = 1;
    return o;
}

// A collision world, the game's Data/ folder for the fixture indicators and one effect file
// that every effect key plays.
class OverdriveFixture : public SpriteFrameTest {
protected:
    // The data of the file, held until the test ends; null when it does not load.
    template <typename Kind>
    auto Loaded(const std::string& path)
    {
        Kind* resource = cache_.LoadOrShare<Kind>(path);
        // Only loaded resources go into loaded_. A missing file makes this return null, and
        // nothing is kept for it.
        if (resource)
            loaded_.push_back(resource);
        return resource ? resource->Get() : nullptr;
    }

    OverdriveFixture()
    {
        // The members already exist when this body runs. effects_ and hud_ are declared before
        // fighter_, so fighter_ is destroyed first and never outlives what it points to.
        CollideWorld::Create();
        fighter_.effects = &effects_;
        fighter_.effect_file = Loaded<EffectResource>("Data/Effect/Spark.xml");
        fighter_.hud = &hud_;
    }
    ~OverdriveFixture() override
    {
        // Effect instances are cleared while the collision world still exists; the world is
        // destroyed after them.
        effects_.Clear();
        CollideWorld::Destroy();
    }

    const IndicateData* LoadIndicator(const std::string& path) { return Loaded<IndicateResource>(path); }

    // One frame in which the sprite raises the given notifications.
    template <typename Stepped>
    void Frame(Stepped& stepped, std::map<ShortKey, std::string> notifications = {})
    {
        fighter_.script.notifications = std::move(notifications);
        stepped.Update();
        // Notifications last for one Update only. The next frame raises none unless they are
        // passed again.
        fighter_.script.notifications.clear();
    }

    EffectManager effects_;
    IndicateManager hud_;
    OverdrivingFighter fighter_;
};
