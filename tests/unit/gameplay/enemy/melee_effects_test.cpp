/*
 * Checks where melee effects and blows land in space. MeleeShow fires a blade turned to a heading
 * and puts a player body across its middle. Each test then finds the started effects through
 * Started and compares their matrices with the recorded contact point, the blade's turn or the
 * ruler's hold direction. Matrices are read with elements 6 and 7 as the translation and 0, 1, 3
 * and 4 as the rotation, 3 and 4 being the local +y axis.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/unit/gameplay/enemy/melee_fixture.h"

namespace {

// No ItemNum here; the HitEffect file is the one the tests look for as HitSml.
constexpr const char* kShownBlade = R"(Damage="5" Exhaust="3" HitEffect="Data/Effect/HitSml.xml")";

// The melee play, with a blade that keeps a heading of its own: fired turned at the owner's
// place and registered unattached, so that the owner does not turn it back.
class MeleeShow : public MeleePlay {
protected:
    AttackBlade& TurnedBlade(const std::string& block, float heading)
    {
        // Wraps the shared attributes and the given child element into one Attack document for the
        // rules parser.
        const AttackData* data = AttackPlay::Rules(std::string("<Attack ") + kShownBlade + ">" + block + "</Attack>");
        // Fired at (200, 300) turned by heading; only the first attack made is kept.
        Attack* made = Fire(data, At({200, 300}, heading)).at(0);
        owner_->AddAttack(made, "Melee", ShortKey(), false);
        return *static_cast<AttackBlade*>(made);
    }

    // A body of the kind half way along the blade's line.
    CollideObject& Across(const AttackBlade& blade, int kind, float length)
    {
        const Matrix& at = blade.Transform();
        // Translation plus the local +y axis times half the length. The blade's line runs along
        // that axis, so a length of 40 puts the point 20 along it.
        const Vec2 middle(at.m[6] + at.m[3] * length / 2, at.m[7] + at.m[4] * length / 2);
        return Body(kind, COLLISION_GROUP_PLAYER_BLADE, middle, 6);
    }
};

TEST_F(MeleeShow, ABladeClashShowsItsEffectAtTheContactKeepingTheBladesTurn)
{
    struct Case {
        const char* name;
        const char* block;
        int kind;
        bool gauge_crashed;
        const char* shown;
        const char* unseen;
    } cases[] = {
        {"a repulse on a working gauge shows the repulse effect", R"(Repulse="true")", COLLISION_KIND_PLAYER_BLADE,
         false, "Spark", "HitSml"},
        {"a repulse on a crashed gauge shows the hit effect", R"(Repulse="true")", COLLISION_KIND_PLAYER_BLADE, true,
         "HitSml", "Spark"},
        {"a Smash blade that outlasts a normal swing shows the hit effect", R"(Smash="true")",
         COLLISION_KIND_PLAYER_BLADE, false, "HitSml", "Spark"},
        {"a spear that ends on it shows the hit effect", "", COLLISION_KIND_PLAYER_SPEAR, false, "HitSml", "Spark"},
    };
    // Each blade contact takes 4 of the blade's 10 energy and each spear contact ends the spear,
    // so in every case the blade outlives one frame.
    repulse_attack_ = 4;
    spear_ended_ = true;
    const float heading = 30 * kDeg;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blade_crashed_ = c.gauge_crashed;
        blade_hits_.clear();
        spear_contacts_.clear();
        AttackBlade& blade = TurnedBlade(std::string(R"(<Blade Length="40" Radius="4" Energy="10" )") + c.block +
                                             R"( RepulseEffect="Data/Effect/Spark.xml" />)",
                                         heading);
        CollideObject& body = Across(blade, c.kind, 40);
        // Cleared after the body is placed so that Started sees only this frame's effects.
        effects_manager_.Clear();
        Frames(1);
        ASSERT_EQ(LiveCount(), 1u) << "the blade outlasts the clash";
        EXPECT_TRUE(Started(*blade.Data(), c.unseen).empty());
        const std::vector<const EffectInstance*> shown = Started(*blade.Data(), c.shown);
        ASSERT_EQ(shown.size(), 1u);
        // A spear contact point comes from spear_contacts_, a blade clash point from the blade hit
        // record.
        const Vec2 contact = c.kind == COLLISION_KIND_PLAYER_SPEAR ? spear_contacts_.at(0) : blade_hits_.at(0).contact;
        const Matrix& at = shown[0]->GetMatrix();
        EXPECT_FLOAT_EQ(at.m[6], contact.x) << "at the contact point";
        EXPECT_FLOAT_EQ(at.m[7], contact.y);
        EXPECT_NE(Vec2(at.m[6], at.m[7]), blade.Position());
        // The effect shares the blade's 30 degree turn while sitting at the contact, not at the
        // blade's position.
        for (int i : {0, 1, 3, 4})
            EXPECT_FLOAT_EQ(at.m[i], blade.Transform().m[i]) << "turned as the blade, element " << i;
        blade.End();
        body.SetEnabled(false);
        Frames(1);
    }
}

constexpr const char* kRuler = R"(Damage="20" HitVel="4")";

TEST_F(MeleeShow, ARulersBlowIsItsUnitHoldDirectionTimesHitVel)
{
    AttackRuler& ruler = FireAtOwner<AttackRuler>(kRuler, R"(<Ruler Radius="20" HitEndFrame="3" />)", false);
    CollideObject& fighter = Touch(COLLISION_KIND_PLAYER);  // straight below the ruler
    Frames(1);
    ASSERT_TRUE(ruler.IsHolding());
    // A fighter straight below gives a hold direction of (0, 1).
    EXPECT_NEAR(ruler.HoldDirection().x, 0, 1e-5f);
    EXPECT_NEAR(ruler.HoldDirection().y, 1, 1e-5f) << "the grab keeps a direction, not a knock-back";
    fighter.SetEnabled(false);
    // With HitEndFrame 3 the blow comes on the third frame after the grab, pushing by the unit
    // direction times HitVel 4 once, that is (0, 4).
    Frames(2);
    EXPECT_TRUE(prey_.blows.empty());
    Frames(1);
    ASSERT_EQ(prey_.blows.size(), 1u);
    EXPECT_FLOAT_EQ(prey_.blows[0].damage, 20);
    EXPECT_NEAR(prey_.blows[0].push.x, 0, 1e-5f);
    EXPECT_NEAR(prey_.blows[0].push.y, 4, 1e-5f) << "HitVel once: 4, not 16";
}

TEST_F(MeleeShow, ARulersAttackEffectPlaysAtTheFighterTurnedAlongTheHold)
{
    AttackRuler& ruler = FireAtOwner<AttackRuler>(
        kRuler, R"(<Ruler Radius="20" AttackFrame="2" HitEndFrame="60" AttackEffect="Data/Effect/RulerFx.xml" />)", false);
    CollideObject& fighter = Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, {208, 306}, 6);  // below, to the right
    Frames(1);
    ASSERT_TRUE(ruler.IsHolding());
    fighter.SetEnabled(false);
    const Vec2 hold = ruler.HoldDirection();
    // A unit vector, as an offset of 8 right and 6 down, of length 10, gives.
    EXPECT_NEAR(hold.x, 0.8f, 1e-4f);
    EXPECT_NEAR(hold.y, 0.6f, 1e-4f);
    Frames(1);
    // With AttackFrame 2 the effect waits for the second frame after the grab.
    EXPECT_TRUE(Started(*ruler.Data(), "RulerFx").empty()) << "not before the AttackFrame";
    Frames(1);
    const std::vector<const EffectInstance*> shown = Started(*ruler.Data(), "RulerFx");
    ASSERT_EQ(shown.size(), 1u);
    const Matrix& at = shown[0]->GetMatrix();
    EXPECT_FLOAT_EQ(at.m[6], prey_.Position().x) << "at the fighter, not at the ruler";
    EXPECT_FLOAT_EQ(at.m[7], prey_.Position().y);
    // The effect's local +y, elements 3 and 4, lies along the hold direction.
    EXPECT_NEAR(at.m[3], hold.x, 1e-4f) << "its +y along the hold";
    EXPECT_NEAR(at.m[4], hold.y, 1e-4f);
    Frames(1);
    EXPECT_EQ(Started(*ruler.Data(), "RulerFx").size(), 1u) << "once per hold";
}

}  // namespace
