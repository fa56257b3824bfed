#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_info.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/player/blade_fighter.h"

// Fakes for the tests of the fighter's dash and specials: an enemy that records its damage
// and a body that stands for it, or for an item, in the collision world.

class RecordingEnemy : public BladeTarget {
public:
    explicit RecordingEnemy(std::vector<const RecordingEnemy*>* struck = nullptr) : struck_(struck) {}

    float Damage(float amount, const Vec2& knock, int knock_time, bool repulse, bool ignore_protection) override
    {
        ++hits;
        last_amount = amount;
        last_knock = knock;
        last_knock_time = knock_time;
        last_repulse = repulse;
        last_ignore_protection = ignore_protection;
        if (struck_)
            struck_->push_back(this);
        return exhaust;
    }
    bool IsDead() const override { return false; }
    bool IsRepulsible() const override { return false; }
    bool IsKnockedBack() const override { return false; }
    float ScoreRate() const override { return 1.0f; }
    void AddEffect(EffectInstance*) override {}

    float exhaust = 10;
    int hits = 0;
    float last_amount = 0;
    Vec2 last_knock;
    int last_knock_time = 0;
    bool last_repulse = true;
    bool last_ignore_protection = false;

private:
    std::vector<const RecordingEnemy*>* struck_;
};

// A round body of a group at a place, standing for the owner it names.
class PlacedBody {
public:
    PlacedBody(COLLISION_GROUP group, COLLISION_KIND kind, void* owner, const Vec2& at, float radius)
        : matrix_(Matrix::FromPosAngle(at, 0))
    {
        body_.SetShape(std::make_unique<CollideShapePoint>(radius), group);
        body_.Info() = CollideInfo{kind, owner};
        body_.SetMatrix(&matrix_);
    }

private:
    Matrix matrix_;
    CollideObject body_;
};

// What a fake fighter's sprite raises this frame, and the enemy a hit names.
struct FighterScript {
    const std::string* Notify(const ShortKey& name) const
    {
        auto found = notifications.find(name);
        return found == notifications.end() ? nullptr : &found->second;
    }
    static BladeTarget* EnemyOf(const CollideHit& hit)
    {
        if (hit.other && hit.other->kind == COLLISION_KIND_ENEMY)
            return static_cast<RecordingEnemy*>(hit.other->owner);
        return nullptr;
    }

    std::map<ShortKey, std::string> notifications;
};

// The recorded score events, effects and items of a fake fighter.
struct RecordedPlay {
    void AddDrop(int count, const Vec2& at, float speed) { drops.push_back({count, at, speed}); }
    void AddEvent(SCORE_EVENT event, float factor) { events.push_back({event, factor}); }
    void AddEffect(const ShortKey& key, const Matrix& at)
    {
        effects.push_back(key);
        effect_places.push_back(at);
    }

    struct Drop {
        int count;
        Vec2 at;
        float speed;
    };
    struct Event {
        SCORE_EVENT event;
        float factor;
    };

    int Count(SCORE_EVENT event) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.event == event;
        return n;
    }
    int Count(const ShortKey& effect) const
    {
        int n = 0;
        for (const ShortKey& key : effects)
            n += key == effect;
        return n;
    }
    int Items() const
    {
        int total = 0;
        for (const Drop& drop : drops)
            total += drop.count;
        return total;
    }

    std::vector<Drop> drops;
    std::vector<Event> events;
    std::vector<ShortKey> effects;
    std::vector<Matrix> effect_places;
};
