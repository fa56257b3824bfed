// An enemy file from any bytes, spawned and run for two seconds of play: its script moves,
// turns, fires, summons, warps and changes states against a fighter that stands still, with
// the real attack manager, collision world and life gauges around it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/xml_element.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/enemy/enemy_player_view.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/quiet_attack_world.h"
#include "tests/support/quiet_enemy_world.h"

namespace {

constexpr int kFrames = 120;

class StillFighter final : public EnemyPlayerView {
public:
    Vec2 GetPosition() const override { return {320, 400}; }
    bool IsState(const ShortKey& state) const override { return state == ShortKey("Normal"); }
    int GetStateFrame() const override { return 30; }
};

// A play with a fighter nobody can hit and no HUD files.
class FuzzPlay final : public QuietEnemyWorld, public QuietAttackWorld {
public:
    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return nullptr; }
    SoundManager* GetSoundManager() override { return nullptr; }
    void DropItems(int, const Vec2&, float) override {}
    void ScoreEvent(SCORE_EVENT, float) override {}
    bool IsPlayerInvincible(const CollideInfo&) const override { return true; }
    IndicateManager* GetIndicateManager() override { return &indicators_; }
    const EnemyPlayerView* FirstPlayer() const override { return &fighter_; }
    std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) override
    {
        return attacks_.Fire(&data, transform);
    }

    bool FindTarget(Vec2& position) const override
    {
        position = fighter_.GetPosition();
        return true;
    }

    void Run(const EnemyData& data)
    {
        enemies_.Spawn(data, Matrix::FromPosAngle({320, 100}, 0), "Fuzz");
        for (int frame = 0; frame < kFrames; ++frame) {
            enemies_.Update();
            attacks_.Update();
            indicators_.Update();
        }
    }

private:
    StillFighter fighter_;
    IndicateManager indicators_;
    AttackManager attacks_{*this};
    EnemyManager enemies_{*this};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::LoadEnemyFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        EnemyData enemy;
        enemy.Read(document, resources);
        FuzzPlay play;
        play.Run(enemy);
    });
}
