/*
 * Checks what one frame of a laser does when a player's spear or a gate stands in its path: where
 * the beam stops, who takes damage and which hit effects start where. Every case fires the same
 * beam, kBeam, straight down from y 100, and LaserHits adds nothing to the GatePlay fixture, whose
 * Gate helper places the gate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/attack/attack_laser.h"
#include "tests/unit/gameplay/attack/gate_fixture.h"

namespace {

constexpr const char* kBeam =
    R"(<Attack Damage="3" Exhaust="2" HitEffect="Data/Effect/HitSml.xml"><Laser Radius="2" Length="300" /></Attack>)";

class LaserHits : public GatePlay {};

TEST_F(LaserHits, TheSpearCutsTheBeamTakesItsExhaustAndShowsTheHitAtTheContact)
{
    Body(COLLISION_KIND_PLAYER_SPEAR, COLLISION_GROUP_PLAYER_BLADE, {200, 150}, 6);
    Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, {200, 200}, 6);
    const AttackData* data = Rules(kBeam);
    auto* laser = static_cast<AttackLaser*>(Fire(data, At({200, 100})).front());
    Frames(1);
    // The spear takes 2, the beam's Exhaust, and not its Damage of 3.
    EXPECT_EQ(spear_hits_, std::vector<float>{2});
    EXPECT_TRUE(player_hits_.empty()) << "the fighter behind the spear is not hit";
    // The spear's edge is at y 150 - 6 = 144, which is 44 past the laser's origin at y 100.
    EXPECT_NEAR(laser->VisibleLength(), 44, 0.5f);
    const std::vector<const EffectInstance*> shown = Started(*data, "HitSml");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(spear_contacts_.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0]->GetMatrix().m[6], spear_contacts_[0].x);
    EXPECT_FLOAT_EQ(shown[0]->GetMatrix().m[7], spear_contacts_[0].y);
    EXPECT_NEAR(shown[0]->GetMatrix().m[4], -1, 1e-4f) << "its +y out of the spear, toward the laser";
    Frames(1);
    // Cutting the beam does not end the laser, so it is still live one frame later.
    EXPECT_EQ(LiveCount(), 1u) << "the laser stays";
}

TEST_F(LaserHits, AGroundsFlagsDecideWhetherTheBeamIsCutOrShowsItsHit)
{
    struct Case {
        const char* flags;
        bool fighter_hit;          // behind the gate
        std::size_t beam_effects;  // the laser's hit effects, at the gate and at the fighter
    } cases[] = {
        {R"(AttackErase="true" AttackHitEffect="true")", false, 1},
        {R"(AttackErase="true" AttackHitEffect="false")", false, 1},
        {R"(AttackErase="false" AttackHitEffect="true")", true, 2},
        {R"(AttackErase="false" AttackHitEffect="false")", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each case rebuilds the manager, bodies and hits so only this case's gate, fighter and
        // laser take part.
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
        player_hits_.clear();
        Gate({200, 150}, c.flags);
        Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, {210, 260}, 6);
        // Clearing after the gate is set up means the counts below hold only what this frame's
        // firing starts.
        effects_manager_.Clear();
        const AttackData* data = Rules(kBeam);
        Fire(data, At({210, 100}));
        Frames(1);
        EXPECT_EQ(player_hits_.size(), c.fighter_hit ? 1u : 0u);
        const std::size_t beam = Started(*data, "HitSml").size();
        EXPECT_EQ(beam, c.beam_effects);
        // Whatever the flags, the count left after the laser's own effects is the gate's single
        // hit effect.
        EXPECT_EQ(effects_manager_.GetInstanceCount() - beam, 1u) << "the gate plays its own hit effect in every case";
    }
}

}  // namespace
