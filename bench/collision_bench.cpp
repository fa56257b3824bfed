// One heavy frame's collision: 2,000 enemy bullets (point probes, mask 39) query the world
// that holds the fighter, its swinging blade, a ruler and two ground bodies, then the
// end-of-frame pass. Bullets are spread over the 640x480 field with a fixed generator.
#include "engine/core/matrix.h"
#include "engine/core/rand.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_line.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_shape_rect.h"
#include "gameplay/collision/collide_world.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBullets = 2000;
constexpr int kEnemyAttackMask = 39;  // player, blade and spear, ruler, ground

// A placement at (x, y) with no rotation.
Matrix At(float x, float y)
{
    return Matrix::FromPosAngle(Vec2(x, y), 0);
}

// Bodies are not solid unless asked; only the two ground rectangles pass true.
std::unique_ptr<CollideObject> Body(std::unique_ptr<CollideShape> shape, int group, const Matrix& placement,
    bool solid = false)
{
    auto body = std::make_unique<CollideObject>();
    body->SetShape(std::move(shape), group);
    body->SetMatrix(&placement);
    body->SetSolid(solid);
    return body;
}

void BM_EnemyBulletsAgainstThePlayerSide(benchmark::State& state)
{
    CollideWorld::Create();
    std::vector<std::unique_ptr<CollideObject>> bodies;
    // The fighter is a 3-radius point at (320, 400). The blade is a line from the same spot,
    // turned 2.4 radians, so the two overlap.
    bodies.push_back(Body(std::make_unique<CollideShapePoint>(3.0f), COLLISION_GROUP_PLAYER, At(320, 400)));
    bodies.push_back(Body(std::make_unique<CollideShapeLine>(48.0f, 6.0f), COLLISION_GROUP_PLAYER_BLADE,
        Matrix::FromPosAngle(Vec2(320, 400), 2.4f)));
    // The ruler is a wide 60-radius point, so the bullets scattered near (200, 300) will touch it.
    bodies.push_back(Body(std::make_unique<CollideShapePoint>(60.0f), COLLISION_GROUP_PLAYER_RULER, At(200, 300)));
    bodies.push_back(Body(std::make_unique<CollideShapeRect>(Rect(-40, -10, 40, 10)), COLLISION_GROUP_GROUND,
        At(500, 200), true));
    bodies.push_back(Body(std::make_unique<CollideShapeRect>(Rect(-10, -60, 10, 60)), COLLISION_GROUP_GROUND,
        Matrix::FromPosAngle(Vec2(120, 150), 0.5f), true));

    // A default-seeded generator, so every run places the bullets in the same spots.
    Tov::XORRand rand;
    std::vector<std::unique_ptr<CollideProbe>> bullets;
    for (int i = 0; i < kBullets; ++i) {
        auto probe = std::make_unique<CollideProbe>();
        probe->SetShape(std::make_unique<CollideShapePoint>(4.0f));
        probe->SetGroupMask(kEnemyAttackMask);
        probe->SetResultFlags(3);
        // The remainders keep each bullet inside the field: x from 0 to 639, y from 0 to 479.
        const Matrix placement = At(static_cast<float>(rand.Next() % 640), static_cast<float>(rand.Next() % 480));
        probe->SetMatrix(&placement);
        bullets.push_back(std::move(probe));
    }

    long hits = 0;
    // Each iteration is one frame: all 2,000 queries, then the world's end-of-frame pass.
    for (auto _ : state) {
        for (auto& bullet : bullets) {
            CollideHitList list;
            // Only queries that report a hit add their list's size to the total.
            if (bullet->Query(list))
                hits += static_cast<long>(list.Size());
        }
        CollideWorld::Get()->EndFrame();
    }
    // Keeps the summed hits alive so the queries cannot be optimised away.
    benchmark::DoNotOptimize(hits);
    // Hits add up over all iterations, so dividing by the iteration count gives the average per
    // frame.
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    // The bodies are destroyed while the world still exists, before it is torn down.
    bodies.clear();
    CollideWorld::Destroy();
}

BENCHMARK(BM_EnemyBulletsAgainstThePlayerSide)->Unit(benchmark::kMicrosecond);

}  // namespace
