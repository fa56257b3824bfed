#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/core/vec2.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

constexpr float kDeg = kDegreesToRadians;

// The direction an attack flies in, from its transform's x axis.
inline float Heading(const Attack* attack)
{
    return VectorAngleXY(attack->Transform().m[3], attack->Transform().m[4]);
}

// The play around attacks: a field of 0,0 to 400,480, a fighter at 200,400 that takes every
// hit unless told otherwise, and a record of every call an attack makes on it, the blade,
// the spear, the items and the score, with every argument it was given.
class AttackPlay : public SpriteFrameTest, public AttackWorld {
protected:
    AttackPlay() { CollideWorld::Create(); }
    ~AttackPlay() override
    {
        manager_.reset();
        bodies_.clear();
        effects_manager_.Clear();
        CollideWorld::Destroy();
    }

    const Rect& GetFieldRect() const override { return field_; }
    bool FindTarget(Vec2& position) const override
    {
        position = target_;
        return has_target_;
    }
    EffectManager* GetEffectManager() override { return &effects_manager_; }
    SoundManager* GetSoundManager() override { return &sounds_; }
    void ScoreEvent(SCORE_EVENT event, float factor) override { score_events_.push_back({event, factor}); }
    void ResetAttackExist() override { ++attack_exist_resets_; }
    void DropItems(int count, const Vec2& position, float speed) override
    {
        items_dropped_ += count;
        drop_at_ = position;
        drop_speed_ = speed;
    }
    bool IsInvincible(const CollideInfo&, bool dash_only) const override
    {
        invincible_asks_.push_back(dash_only);
        return invincible_;
    }
    bool HitPlayer(const CollideInfo&, float damage, const Vec2& push) override
    {
        player_hits_.push_back({damage, push});
        return takes_damage_;
    }
    void HitBlade(const CollideInfo&, float exhaust, bool repulse, const Vec2& contact) override
    {
        blade_hits_.push_back({exhaust, repulse, contact});
    }
    bool IsSmashing(const CollideInfo&) const override { return smashing_; }
    void HitSpear(const CollideInfo&, float exhaust, const Vec2& contact) override
    {
        spear_hits_.push_back(exhaust);
        spear_contacts_.push_back(contact);
    }

    // An attack file from its top-level elements; paths name Data/.
    const AttackData* Rules(const std::string& body)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(body);
        rules_.push_back(std::make_unique<AttackData>());
        rules_.back()->Read(document, cache_);
        return rules_.back().get();
    }

    // A round body of the kind in its group, at the position.
    CollideObject& Body(int kind, int group, Vec2 at, float radius)
    {
        auto body = std::make_unique<CollideObject>();
        body->SetShape(std::make_unique<CollideShapePoint>(radius), group);
        body->Info() = CollideInfo{kind, nullptr};
        Matrix place;
        place.m[6] = at.x;
        place.m[7] = at.y;
        body->SetMatrix(&place);
        bodies_.push_back(std::move(body));
        return *bodies_.back();
    }

    // Heading 0 is +y, down the screen.
    static Matrix At(Vec2 position, float heading = 0)
    {
        return Matrix::FromPosAngle(position, heading);
    }

    std::vector<Attack*> Fire(const AttackData* data, const Matrix& transform)
    {
        return manager_->Fire(data, transform);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            manager_->Update();
    }

    std::size_t LiveCount() const { return manager_->Attacks().size(); }

    // The effects started from the attack file's effect of the key, live ones first.
    std::vector<const EffectInstance*> Started(const AttackData& data, const ShortKey& key) const
    {
        std::vector<const EffectInstance*> found;
        const EffectFile* file = data.FindEffect(key);
        for (const EffectInstance* instance : effects_manager_.GetInstances())
            if (file && &instance->GetFile() == file)
                found.push_back(instance);
        return found;
    }

    struct PlayerHit {
        float damage;
        Vec2 push;
    };
    struct BladeHit {
        float exhaust;
        bool repulse;
        Vec2 contact;
    };
    struct Event {
        SCORE_EVENT event;
        float factor;
    };

    Rect field_{0, 0, 400, 480};
    Vec2 target_{200, 400};
    bool has_target_ = true;
    bool invincible_ = false;
    bool takes_damage_ = true;
    bool smashing_ = false;
    std::vector<PlayerHit> player_hits_;
    std::vector<BladeHit> blade_hits_;
    std::vector<float> spear_hits_;
    std::vector<Vec2> spear_contacts_;
    std::vector<Event> score_events_;
    int attack_exist_resets_ = 0;
    int items_dropped_ = 0;
    Vec2 drop_at_;
    float drop_speed_ = 0;
    // The dash_only flag of every invincibility question, in order.
    mutable std::vector<bool> invincible_asks_;
    EffectManager effects_manager_{&sounds_};
    std::vector<std::unique_ptr<AttackData>> rules_;  // outlive the attacks
    std::vector<std::unique_ptr<CollideObject>> bodies_;
    std::unique_ptr<AttackManager> manager_ = std::make_unique<AttackManager>(*this);
};
