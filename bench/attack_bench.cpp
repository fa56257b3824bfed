// One frame of the attack manager with 2,000 live bullets over a fighter, its blade and a
// ground, each bullet moving, turning, querying its probe and playing its tracks.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/angle.h"
#include "engine/core/matrix.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_shape_rect.h"
#include "gameplay/collision/collide_world.h"
#include "presentation/resource/resource_manager.h"

namespace {

constexpr int kBullets = 2000;

// A fighter that is never damaged, so every bullet that touches it lives on.
class BenchPlay final : public AttackWorld {
public:
    const Rect& GetFieldRect() const override { return field_; }
    bool FindTarget(Vec2& position) const override
    {
        position = Vec2(200, 400);
        return true;
    }
    EffectManager* GetEffectManager() override { return nullptr; }
    SoundManager* GetSoundManager() override { return nullptr; }
    void ScoreEvent(SCORE_EVENT, float) override {}
    void ResetAttackExist() override {}
    void DropItems(int, const Vec2&, float) override {}
    bool IsInvincible(const CollideInfo&, bool) const override { return false; }
    bool HitPlayer(const CollideInfo&, float, const Vec2&) override { return false; }
    void HitBlade(const CollideInfo&, float, bool, const Vec2&) override {}
    bool IsSmashing(const CollideInfo&) const override { return false; }
    void HitSpear(const CollideInfo&, float, const Vec2&) override {}

private:
    Rect field_{0, 0, 400, 480};
};

std::unique_ptr<CollideObject> Body(int kind, int group, Vec2 at, float radius)
{
    auto body = std::make_unique<CollideObject>();
    body->SetShape(std::make_unique<CollideShapePoint>(radius), group);
    body->Info() = CollideInfo{kind, nullptr};
    const Matrix place = Matrix::FromPosAngle(at, 0);
    body->SetMatrix(&place);
    return body;
}

void Refill(AttackManager& manager, const AttackData& data)
{
    int index = static_cast<int>(manager.Attacks().size());
    while (manager.Attacks().size() < static_cast<std::size_t>(kBullets)) {
        const Vec2 at(static_cast<float>(20 + index * 37 % 360), static_cast<float>(20 + index * 53 % 440));
        manager.Fire(&data, Matrix::FromPosAngle(at, static_cast<float>(index % 360) * kDegreesToRadians));
        ++index;
    }
}

void BM_AttackFrameWith2000Bullets(benchmark::State& state)
{
    CollideWorld::Create();
    {
        ResourceManager cache(nullptr);
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(R"(<A><TimeKey><Radius Frame="0" Radius="3" /><Radius Frame="60" Radius="5" /></TimeKey>)"
                    R"(<Attack Damage="5" TimeKeyLoopFrame="60"><Bullet Speed="0.5" RotSpeed="0.5" Radius="4" /></Attack></A>)");
        AttackData data;
        data.Read(document, cache);
        auto fighter = Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 400), 12);
        auto blade = Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, Vec2(200, 370), 20);
        auto ground = Body(COLLISION_KIND_GROUND, COLLISION_GROUP_GROUND, Vec2(100, 200), 40);
        ground->SetEnabled(false);  // a ground body's owner would be a Ground; here it only costs its scan
        BenchPlay play;
        {
            AttackManager manager(play);
            for (auto _ : state) {
                state.PauseTiming();
                Refill(manager, data);
                state.ResumeTiming();
                manager.Update();
            }
            state.counters["live"] = static_cast<double>(manager.Attacks().size());
        }
    }
    CollideWorld::Destroy();
}
BENCHMARK(BM_AttackFrameWith2000Bullets)->Unit(benchmark::kMicrosecond);

}  // namespace
