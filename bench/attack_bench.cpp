// One frame of the attack manager with 2,000 live bullets over a fighter, its blade and a
// ground, each bullet moving, turning, querying its probe and playing its tracks; and the same
// frame with every bullet drawn by its body effect (effect update and drawing queued, on the
// recording draw device); and the frame of bullets whose file holds as many time keys as
// 2,000 live attacks may carry, a key passed in every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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
#include "engine/graphics/draw_list.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/graphics_test_support.h"

namespace {

constexpr int kBullets = 2000;

// A fighter that is never damaged, so every bullet that touches it lives on.
class BenchPlay final : public AttackWorld {
public:
    explicit BenchPlay(EffectManager* effects) : effects_(effects) {}

    const Rect& GetFieldRect() const override { return field_; }
    bool FindTarget(Vec2& position) const override
    {
        position = Vec2(200, 400);
        return true;
    }
    EffectManager* GetEffectManager() override { return effects_; }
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
    EffectManager* effects_;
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
        if (manager.Fire(&data, Matrix::FromPosAngle(at, static_cast<float>(index % 360) * kDegreesToRadians)).empty())
            return;  // refused: past a bound of the manager
        ++index;
    }
}

// The bullets' rules, drawn by `body` when it is not empty, with the extra keys.
std::string BulletRules(const std::string& body, const std::string& keys)
{
    const std::string effect = body.empty() ? "" : " Effect=\"Data/Effect/" + body + ".xml\"";
    return R"(<TimeKey><Radius Frame="0" Radius="3" /><Radius Frame="60" Radius="5" />)" + keys + "</TimeKey>" +
           R"(<Attack Damage="5" TimeKeyLoopFrame="60")" + effect +
           R"(><Bullet Speed="0.5" RotSpeed="0.5" Radius="4" /></Attack>)";
}

void RunAttackFrames(benchmark::State& state, const std::string& body, const std::string& keys = "")
{
    CollideWorld::Create();
    {
        FakeGraphics graphics;
        ResourceManager cache(body.empty() ? nullptr : &graphics.Device());
        EffectManager effects;
        XmlElement document;
        XmlReader reader(document);
        reader.Feed(BulletRules(body, keys));
        AttackData data;
        if (!data.Read(document, cache))
            state.SkipWithError("the bullets' rules read as empty");
        auto fighter = Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 400), 12);
        auto blade = Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, Vec2(200, 370), 20);
        auto ground = Body(COLLISION_KIND_GROUND, COLLISION_GROUP_GROUND, Vec2(100, 200), 40);
        ground->SetEnabled(false);  // a ground body's owner would be a Ground; here it only costs its scan
        BenchPlay play(body.empty() ? nullptr : &effects);
        {
            AttackManager manager(play);
            for (auto _ : state) {
                state.PauseTiming();
                Refill(manager, data);
                state.ResumeTiming();
                manager.Update();
                if (!body.empty()) {
                    effects.Update();
                    effects.Draw();
                    DrawList::Current()->Clear();
                }
            }
            state.counters["live"] = static_cast<double>(manager.Attacks().size());
            state.counters["particles"] = static_cast<double>(effects.GetParticleCount());
        }
        effects.Clear();
    }
    CollideWorld::Destroy();
}

void BM_AttackFrameWith2000Bullets(benchmark::State& state)
{
    RunAttackFrames(state, "");
}
BENCHMARK(BM_AttackFrameWith2000Bullets)->Unit(benchmark::kMicrosecond);

void BM_AttackFrameWith2000DrawnBullets(benchmark::State& state)
{
    RunAttackFrames(state, "ShotRd");
}
BENCHMARK(BM_AttackFrameWith2000DrawnBullets)->Unit(benchmark::kMicrosecond);

void BM_AttackFrameWith2000BulletsOfManyKeys(benchmark::State& state)
{
    std::string keys;
    for (std::size_t frame = 2; frame < AttackManager::kMaxLiveTimeKeys / kBullets; ++frame)
        keys += "<Hit Frame=\"" + std::to_string(frame % 60) + "\" Intp=\"Fix\" Hit=\"true\" />";
    RunAttackFrames(state, "", keys);
}
BENCHMARK(BM_AttackFrameWith2000BulletsOfManyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
