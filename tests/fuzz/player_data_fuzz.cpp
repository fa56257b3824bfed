// A fighter's parameter file from any bytes, read with the sprite, effects and indicators it
// names through the cache, then its blade and shield worked for a few hundred frames on the
// file's numbers, so that hostile values reach their arithmetic too.
#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/player/blade_fighter.h"
#include "gameplay/player/blade_gauge.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/player/shield_fighter.h"
#include "gameplay/player/player_data.h"
#include "presentation/resource/resource_manager.h"
#include "tests/fuzz/game_file_input.h"
#include "tests/support/graphics_test_support.h"

namespace {

// Three hundred frames give fifteen 20-frame blade cycles, ten shield hits at frames 0, 30 … 270,
// and six reload chances at 0, 50 … 250.
constexpr int kFrames = 300;

// Drives the gauge alone on the file's energy rules. Regen runs every frame, and each other call
// has its own prime period (5, 7, 11, 13, 17, 19), so their overlaps keep changing over the run.
void WorkTheGauge(const PlayerData& rules)
{
    BladeGauge gauge(&rules.blade.energy);
    for (int frame = 0; frame < kFrames; ++frame) {
        gauge.Step(frame % 7 == 0);
        gauge.Regen(rules.player.regen_energy);
        if (frame % 5 == 0)
            gauge.ItemRegen(rules.player.item_energy);
        if (frame % 11 == 0)
            gauge.Exhaust(rules.blade.attack);
        if (frame % 13 == 0)
            gauge.Use(rules.blade.smash.charge_exhaust_energy, rules.blade.smash.charge_exhaust_limit);
        if (frame % 17 == 0)
            gauge.FillBuffer();
        if (frame % 19 == 0 && gauge.IsNormal())
            gauge.StartReload();
        gauge.KeepAboveFloor();
        // The results are dropped; the calls are made so their ratio and factor arithmetic runs on
        // each frame's state, hostile file values included.
        gauge.RedRatio();
        gauge.AttackFactor(rules.blade);
    }
}

// A fighter that stands still and takes every request without a play behind it.
class StillFighter final : public BladeFighter, public ShieldFighter {
public:
    Vec2 Position() const override { return {200, 400}; }
    // Inside the ruler on frames 61 to 89 of every 90, so the answer changes during the run.
    bool IsInsideRuler() const override { return frame_ % 90 > 60; }
    bool IsOverdriving() const override { return false; }
    bool IsDead() const override { return false; }
    // Counts 0 to 79 and wraps, out of step with the 90-frame ruler cycle.
    int StateCounter() const override { return frame_ % 80; }
    bool FindBladeBone(Matrix& transform) const override
    {
        transform = Matrix::FromPosAngle({200, 380}, 0);
        return true;
    }
    bool IsBladeInfinite() const override { return false; }
    void DeliverBladeHit(PlayerBlade&, const CollideHit&) override {}
    bool IsNodamage() const override { return false; }
    bool IsShieldInfinite() const override { return false; }
    void DropItems(int, const Vec2&, float) override {}
    void AttractAllItems() override {}
    void StartAutoCollect() override {}
    void ScoreEvent(SCORE_EVENT, float) override {}
    void ResetNoDamageTime() override {}
    // Always the lower bound, so a run of an input is repeatable.
    float RandomRange(float min, float) override { return min; }
    EffectInstance* CreateEffect(const ShortKey&, const Matrix&) override { return nullptr; }

    int frame_ = 0;
};

class StillEnemy final : public BladeTarget {
public:
    // Built with the file's blade attack, so whatever Damage reports back is a hostile number as
    // well.
    explicit StillEnemy(float exhaust) : exhaust_(exhaust) {}
    float Damage(float, const Vec2&, int, bool, bool) override { return exhaust_; }
    bool IsDead() const override { return false; }
    bool IsRepulsible() const override { return true; }
    bool IsKnockedBack() const override { return false; }
    float ScoreRate() const override { return 1; }
    void AddEffect(EffectInstance*) override {}

private:
    float exhaust_;
};

// Each 20-frame cycle charges at its start when allowed, swings at frame 10 and stops at 19.
// Swing's flag is true at 10, 50, 90 … and false at 30, 70 …. Hits are tried only while swinging.
void PlayTheFighter(const PlayerData& rules)
{
    StillFighter fighter;
    PlayerBlade blade(fighter, rules.blade);
    PlayerShield shield(fighter, rules.shield);
    StillEnemy enemy(rules.blade.attack);
    // The loop counts on the fighter itself, so its overrides see the frame being played.
    for (; fighter.frame_ < kFrames; ++fighter.frame_) {
        const int frame = fighter.frame_;
        if (frame % 20 == 0 && blade.CanCharge())
            blade.StartCharge({0, -1});
        if (frame % 20 == 10)
            blade.Swing(frame % 40 == 10);
        if (blade.Phase() == PlayerBlade::PHASE_SWINGING) {
            blade.HitEnemyBySwing(enemy, {200, 360});
            blade.HitAttack(rules.blade.smash.attack, frame % 3 == 0, {200, 360});
        }
        if (frame % 20 == 19)
            blade.Stop();
        if (frame % 50 == 0 && blade.CanReload())
            blade.Reload();
        if (blade.CanCancel())
            blade.Cancel();
        if (frame % 30 == 0)
            shield.Damage(rules.blade.repulse_attack);
        // The shield's regen and item-regen results are passed on to the blade, so both parts work
        // on the same energy each frame.
        const float left = shield.Regen(rules.player.regen_energy);
        blade.Regen(left);
        blade.ItemRegen(shield.ItemRegen(rules.player.item_energy));
        blade.Update();
        shield.Update();
        shield.GaugeRatio();
        shield.RecoveryRatio();
    }
}

}  // namespace

// Runs once before any input, so the effect and sprite folders are loaded a single time for the
// process.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Not Data/Indicate: a seed names an indicator file of its own whose key is that of one
    // there, and would get the other file.
    fuzz::LoadedGameData::Get().LoadEffectsAndSprites();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::UseGameFile(data, size, [](XmlElement& document, ResourceManager& resources) {
        PlayerData rules;
        rules.Read(document, resources);
        // The results are dropped; the lookups run on the keys the file gave, however hostile.
        rules.FindSprite(rules.player.sprite);
        rules.FindEffect(rules.blade.effect);
        WorkTheGauge(rules);
        PlayTheFighter(rules);
    });
}
