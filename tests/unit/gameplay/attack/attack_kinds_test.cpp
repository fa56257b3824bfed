/*
 * Tests how each kind of attack (bullet, homing missile and laser) moves, hits and ends, by firing
 * through the fixture's AttackManager and stepping it with Frames. The tests then read positions,
 * headings and laser lengths, and the calls recorded on the fighter, blade, spear, score and item
 * hooks. Most tests run a table of cases, and each case rebuilds manager_ and clears the bodies,
 * effects and recorded calls so that no count carries over. Heading 0 points down +y, so a shot
 * fired from At(Vec2(200, 100)) moves only in y.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/angle.h"
#include "gameplay/attack/attack_bullet.h"
#include "gameplay/attack/attack_laser.h"
#include "presentation/effect/effect_particle.h"
#include "tests/unit/gameplay/attack/gate_fixture.h"

namespace {

// Spliced into an <Attack> start tag, so it begins with a space to keep it apart from the
// attribute before it.
constexpr const char* kHit = R"( HitEffect="Data/Effect/HitSml.xml")";

class AttackKinds : public GatePlay {
protected:
    // The effects played by hits and ends: all but the bodies that live attacks carry.
    std::size_t LooseEffects() const
    {
        // Each live attack with an attached effect holds one instance that is not from a hit or an
        // end. For example, 3 instances with one live laser drawing its beam leaves 2.
        std::size_t bodies = 0;
        for (const auto& attack : manager_->Attacks())
            bodies += attack->AttachedEffect() != nullptr ? 1 : 0;
        return effects_manager_.GetInstanceCount() - bodies;
    }

    // Counts the live attacks not built from parent's data, which are the shots parent spawned
    // (Appear or key shots). It does not count parent itself.
    int Children(const AttackData* parent) const
    {
        int count = 0;
        for (const auto& attack : manager_->Attacks())
            count += attack->Data() != parent ? 1 : 0;
        return count;
    }
};

TEST_F(AttackKinds, ABulletSlowsByDecelAndTurnsByRotSpeed)
{
    AttackBullet* shot = static_cast<AttackBullet*>(
        Fire(Rules(R"(<Attack><Bullet Speed="3" Decel="0.9" /></Attack>)"), At(Vec2(200, 100))).front());
    // Each step is 0.9 of the one before, and the first frame moves the full Speed: 3, 2.7, 2.43,
    // 2.187.
    const float steps[] = {3.0f, 2.7f, 2.43f, 2.187f};
    float y = 100;
    for (float step : steps) {
        Frames(1);
        y += step;
        EXPECT_NEAR(shot->Position().y, y, 1e-4) << "a step of " << step;
        EXPECT_EQ(shot->Position().x, 200.0f);
    }
    // RotSpeed is in degrees per frame, so after n frames the heading is 2n degrees.
    Attack* turning = Fire(Rules(R"(<Attack><Bullet Speed="1" RotSpeed="2" /></Attack>)"), At(Vec2(200, 100))).front();
    for (int frame = 1; frame <= 4; ++frame) {
        Frames(1);
        // AngleDiff is used so that a wrap past ±180 degrees cannot fail the check.
        EXPECT_NEAR(AngleDiff(frame * 2 * kDeg, Heading(turning)), 0, 1e-3) << "after " << frame << " frames";
    }
}

// The body sits 10 below the muzzle with radius 8, and the bullet has radius 3. At 100 or at 104
// the bullet is within 11 of the body, so every case collides in the first frame.
TEST_F(AttackKinds, ABulletHitsEachKindOfBodyByItsRule)
{
    struct Case {
        int kind;
        int group;
        bool pierce;
        bool damaged;
        bool ended;
        std::size_t effects;  // the hit effect
        int players, blades, spears, scores;
    } cases[] = {
        {COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, false, true, true, 1, 1, 0, 0, 0},
        {COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, true, true, false, 1, 1, 0, 0, 0},
        {COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, false, false, false, 0, 1, 0, 0, 0},
        {COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, true, true, true, 1, 0, 1, 0, 1},
        {COLLISION_KIND_PLAYER_SPEAR, COLLISION_GROUP_PLAYER_BLADE, true, true, true, 1, 0, 0, 1, 0},
        {COLLISION_KIND_PLAYER_RULER, COLLISION_GROUP_PLAYER_RULER, false, true, true, 1, 0, 0, 0, 0},
        {COLLISION_KIND_PLAYER_RULER, COLLISION_GROUP_PLAYER_RULER, true, true, true, 0, 0, 0, 0, 0},
    };
    // Rows: a player hit ends a non-piercing bullet. A piercing bullet stays alive. A hit the
    // fighter refuses (HitPlayer returns false) plays no effect and the bullet lives on. Blade and
    // spear end even a piercing bullet, and only the blade scores. A piercing bullet on a ruler
    // ends without an effect.
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.pierce ? " piercing" : "") +
                     (c.damaged ? "" : " no damage"));
        // Resets in the same order as the fixture's destructor, manager before bodies.
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
        effects_manager_.Clear();
        player_hits_.clear();
        blade_hits_.clear();
        spear_hits_.clear();
        score_events_.clear();
        // HitPlayer returns takes_damage_, so false models a hit that does no damage.
        takes_damage_ = c.damaged;
        Body(c.kind, c.group, Vec2(200, 110), 8);
        const std::string bullet = std::string(R"(<Attack Damage="7" Exhaust="2" ScoreRate="3")") + kHit +
                                   R"(><Bullet Speed="4" Radius="3" Pierce=")" + (c.pierce ? "true" : "false") +
                                   R"(" /></Attack>)";
        Fire(Rules(bullet), At(Vec2(200, 100)));
        Frames(1);
        // An empty list means the bullet ended in its first frame.
        EXPECT_EQ(LiveCount() == 0, c.ended);
        EXPECT_EQ(effects_manager_.GetInstanceCount(), c.effects);
        ASSERT_EQ(static_cast<int>(player_hits_.size()), c.players);
        if (c.players > 0) {
            EXPECT_EQ(player_hits_[0].damage, 7.0f);
        }
        ASSERT_EQ(static_cast<int>(blade_hits_.size()), c.blades);
        if (c.blades > 0) {
            EXPECT_EQ(blade_hits_[0].exhaust, 2.0f);
            EXPECT_FALSE(blade_hits_[0].repulse) << "a bullet never repulses";
        }
        EXPECT_EQ(static_cast<int>(spear_hits_.size()), c.spears);
        ASSERT_EQ(static_cast<int>(score_events_.size()), c.scores);
        if (c.scores > 0) {
            EXPECT_EQ(score_events_[0].event, SCORE_EVENT_BULLET_ERASE);
            EXPECT_EQ(score_events_[0].factor, 3.0f);
        }
    }
}

TEST_F(AttackKinds, APiercingBulletHitsTheFighterInEveryFrameItOverlaps)
{
    // Radius 10 plus the bullet's 2 lets it overlap across the whole of its six steps of 2.
    Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 110), 10);
    Fire(Rules(R"(<Attack Damage="1"><Bullet Speed="2" Radius="2" Pierce="true" /></Attack>)"), At(Vec2(200, 100)));
    Frames(6);
    // Six calls, one per frame: piercing does not stop the same body from being hit again.
    EXPECT_EQ(player_hits_.size(), 6u) << "from 102 to 112, all within 10 of 110";
    EXPECT_EQ(LiveCount(), 1u);
}

// Head-on, every HitVelType gives a push of HitVel along +y. The second part moves the body aside
// so that the two rules could differ.
TEST_F(AttackKinds, TheKnockBackFollowsHitVelType)
{
    struct Case {
        const char* type;
        Vec2 push;
    } cases[] = {{"Normal", Vec2(0, 2)}, {"Dir", Vec2(0, 2)}, {"", Vec2(0, 2)}};
    for (const Case& c : cases) {
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
        player_hits_.clear();
        Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 110), 6);
        Fire(Rules(std::string(R"(<Attack HitVel="2" HitVelType=")") + c.type + R"("><Bullet Speed="4" Radius="2" /></Attack>)"),
             At(Vec2(200, 100)));
        Frames(1);
        ASSERT_EQ(player_hits_.size(), 1u) << c.type;
        EXPECT_NEAR(player_hits_[0].push.x, c.push.x, 1e-4) << c.type;
        EXPECT_NEAR(player_hits_[0].push.y, c.push.y, 1e-4) << c.type;
    }
    manager_ = std::make_unique<AttackManager>(*this);
    bodies_.clear();
    player_hits_.clear();
    // At 206,104 the body is 6 to the side of the bullet after its step of 4, so a push along the
    // normal would point along +x.
    Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(206, 104), 6);
    Fire(Rules(R"(<Attack HitVel="1" HitVelType="Dir"><Bullet Speed="4" Radius="2" /></Attack>)"), At(Vec2(200, 100)));
    Frames(1);
    ASSERT_EQ(player_hits_.size(), 1u);
    EXPECT_NEAR(player_hits_[0].push.x, 0, 1e-4) << "Dir pushes along the heading, not along the normal";
    EXPECT_NEAR(player_hits_[0].push.y, 1, 1e-4);
}

TEST_F(AttackKinds, AnAppearAttackReplacesTheHitEffectAndFiresAtTheEndOnce)
{
    struct Case {
        const char* what;
        bool body;
        int end;
        int children;
        std::size_t effects;
    } cases[] = {
        {"hits the fighter", true, 0, 1, 2},
        {"runs out of time", false, 2, 1, 1},
        {"hits the fighter as its time runs out", true, 1, 1, 2},
    };
    // End 0 never ends, End 2 ends before any hit, and End 1 ends in the same frame as the hit. In
    // each case exactly one Appear shot must exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
        effects_manager_.Clear();
        if (c.body)
            Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 104), 6);
        const AttackData* data = Rules(std::string(R"(<Attack End=")") + std::to_string(c.end) + "\"" + kHit +
                                       R"(><Bullet Speed="4" Radius="2" Appear="Data/Attack/Pierce.xml" EndEffect="Data/Effect/ExpSml.xml" /></Attack>)");
        Fire(data, At(Vec2(200, 100)));
        // Runs End frames, or one frame when End is 0 because such an attack never ends.
        Frames(c.end > 0 ? c.end : 1);
        EXPECT_EQ(Children(data), c.children);
        EXPECT_EQ(LooseEffects(), c.effects)
            << "the end effect, and on a hit the Appear shot's own hit on the fighter, never this hit effect";
    }
}

// The rows show that a piercing bullet passes through with no effect, and AttackErase decides
// whether the bullet ends. AttackHitEffect removes one of the two effects. With Appear,
// AttackHitEffect also decides whether the Appear shot is spawned.
TEST_F(AttackKinds, BulletsAgainstGroundsFollowPierceAndTheGroundsFlags)
{
    struct Case {
        const char* flags;
        bool pierce;
        bool appear;
        bool ended;
        std::size_t effects;  // the ground's own and the bullet's hit effect
        int children;
    } cases[] = {
        {R"(AttackErase="true" AttackHitEffect="true")", true, false, false, 0, 0},
        {R"(AttackErase="true" AttackHitEffect="true")", false, false, true, 2, 0},
        {R"(AttackErase="false" AttackHitEffect="true")", false, false, false, 2, 0},
        {R"(AttackErase="true" AttackHitEffect="false")", false, false, true, 1, 0},
        {R"(AttackErase="false" AttackHitEffect="false")", false, false, false, 1, 0},
        {R"(AttackErase="true" AttackHitEffect="true")", false, true, true, 1, 1},
        {R"(AttackErase="true" AttackHitEffect="false")", false, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + (c.pierce ? " piercing" : "") + (c.appear ? " with Appear" : ""));
        manager_ = std::make_unique<AttackManager>(*this);
        Gate(Vec2(200, 120), c.flags);
        // Cleared after Gate, so the count holds only what the frame below starts.
        effects_manager_.Clear();
        const AttackData* data = Rules(std::string("<Attack NotPlayerHit=\"true\"") + kHit + R"(><Bullet Speed="2" Radius="3" Pierce=")" +
                                       (c.pierce ? "true" : "false") + "\"" +
                                       (c.appear ? R"( Appear="Data/Attack/Pierce.xml")" : "") + " /></Attack>");
        Fire(data, At(Vec2(210, 100)));
        Frames(1);
        // The bullet itself is gone when every live attack is one of its children.
        EXPECT_EQ(LiveCount() - static_cast<std::size_t>(Children(data)) == 0, c.ended);
        EXPECT_EQ(LooseEffects(), c.effects);
        EXPECT_EQ(Children(data), c.children);
    }
}

TEST_F(AttackKinds, AHomingMissileSteersOnlyWhileSearching)
{
    // The target lies straight along +x from the muzzle, which is -90 degrees in this heading
    // convention.
    target_ = Vec2(300, 100);
    const AttackData* quick = Rules(
        R"(<Attack NotPlayerHit="true"><Homing Speed="1" MinSpeed="0" MaxSpeed="5" RotSpeed="5" MaxRotSpeed="5" SearchTime="0" /></Attack>)");
    Attack* missile = Fire(quick, At(Vec2(200, 100))).front();
    Frames(1);
    const float after_first = Heading(missile);
    // SearchTime 0 lets only frame 0 steer, so the heading turns by one RotSpeed of 5 degrees
    // toward -90.
    EXPECT_NEAR(AngleDiff(-5 * kDeg, after_first), 0, 1e-3) << "frame 0 turns toward the target (+x is -90 degrees)";
    Frames(5);
    EXPECT_NEAR(AngleDiff(after_first, Heading(missile)), 0, 1e-5) << "no steering after SearchTime";

    // No MinRotSpeed or MaxRotSpeed is given, so RotSpeed and RotAccel cannot turn the missile.
    const AttackData* stiff = Rules(
        R"(<Attack NotPlayerHit="true"><Homing Speed="1" MaxSpeed="5" RotSpeed="5" RotAccel="2" SearchTime="100" /></Attack>)");
    Attack* straight = Fire(stiff, At(Vec2(200, 100))).front();
    Frames(10);
    EXPECT_NEAR(AngleDiff(0, Heading(straight)), 0, 1e-5) << "Min and MaxRotSpeed 0 never turn";
}

TEST_F(AttackKinds, AHomingMissileSpeedsUpOnTargetAfterStartTime)
{
    // The target is dead ahead, so the angle to it is 0, inside AccelAngle's 10 degrees.
    target_ = Vec2(200, 400);
    const AttackData* data = Rules(
        R"(<Attack NotPlayerHit="true"><Homing Speed="2" MinSpeed="1" MaxSpeed="3" Accel="0.5" AccelAngle="10" StartTime="1" SearchTime="3" /></Attack>)");
    Attack* missile = Fire(data, At(Vec2(200, 100))).front();
    // f 0, 1: at or before StartTime it slows; f 2, 3: on target it speeds up; after SearchTime
    // it keeps speeding up blind; speeds clamp to 1 and 3.
    const float steps[] = {1.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f};
    float y = 100;
    for (float step : steps) {
        Frames(1);
        y += step;
        // Frame() has already counted the update just run, so the label subtracts 1.
        EXPECT_NEAR(missile->Position().y, y, 1e-4) << "frame " << missile->Frame() - 1;
    }
}

// The visible length is the first blocking centre minus its radius minus the origin: 150-6-100=44
// for the blade and 200-6-100=94 for the fighter. A piercing laser keeps the full 300. The laser's
// own radius is not subtracted.
TEST_F(AttackKinds, ALaserStopsAtTheFirstBodyThatBlocksIt)
{
    struct Case {
        const char* what;
        bool blade;
        bool pierce;
        int players;
        int blades;
        float visible;
    } cases[] = {
        {"the blade shields the fighter", true, false, 0, 1, 44},
        {"the fighter cuts it", false, false, 1, 0, 94},
        {"it pierces the fighter", false, true, 1, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
        player_hits_.clear();
        blade_hits_.clear();
        if (c.blade)
            Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, Vec2(200, 150), 6);
        Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 200), 6);
        auto* laser = static_cast<AttackLaser*>(
            Fire(Rules(std::string(R"(<Attack Damage="3"><Laser Radius="2" Length="300" Pierce=")") +
                       (c.pierce ? "true" : "false") + R"(" /></Attack>)"),
                 At(Vec2(200, 100)))
                .front());
        // In the blade case the fighter gets no call at all, because the blade stops the beam in
        // front of it.
        Frames(1);
        EXPECT_EQ(static_cast<int>(player_hits_.size()), c.players);
        EXPECT_EQ(static_cast<int>(blade_hits_.size()), c.blades);
        if (c.blades > 0) {
            EXPECT_TRUE(blade_hits_[0].repulse) << "a laser repulses a blade that is not smashing";
        }
        EXPECT_NEAR(laser->VisibleLength(), c.visible, 0.5f);
        Frames(1);
        EXPECT_EQ(LiveCount(), 1u) << "a laser stays";
    }
}

TEST_F(AttackKinds, ASmashingBladeIsNotRepulsedAndARulerAtTheOriginErasesTheLaser)
{
    // IsSmashing returns smashing_, and the blade hit is then reported with repulse false.
    smashing_ = true;
    Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, Vec2(200, 150), 6);
    Fire(Rules(R"(<Attack><Laser Radius="2" Length="300" /></Attack>)"), At(Vec2(200, 100)));
    Frames(1);
    ASSERT_EQ(blade_hits_.size(), 1u);
    EXPECT_FALSE(blade_hits_[0].repulse);

    manager_ = std::make_unique<AttackManager>(*this);
    bodies_.clear();
    // A ruler of radius 20 centred on the muzzle: the laser is erased in its first frame and drops
    // ItemNum items through DropItems.
    Body(COLLISION_KIND_PLAYER_RULER, COLLISION_GROUP_PLAYER_RULER, Vec2(200, 100), 20);
    Fire(Rules(R"(<Attack ItemNum="2"><Laser Radius="2" Length="300" /></Attack>)"), At(Vec2(200, 100)));
    Frames(1);
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_EQ(items_dropped_, 2);
}

TEST_F(AttackKinds, ALengthKeyStretchesTheProbeButNotTheBeam)
{
    // The fighter's centre is 400 below the muzzle: past the 300 beam but within the key's 600.
    Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 500), 6);
    Fire(Rules(R"(<TimeKey><Length Frame="0" Length="600" /></TimeKey>)"
               R"(<Attack Damage="3"><Laser Radius="2" Length="300" /></Attack>)"),
         At(Vec2(200, 100)));
    Frames(3);
    EXPECT_TRUE(player_hits_.empty()) << "the probe reaches 400 down, the beam only 300";
}

// The beam's emitters of Data/Effect/Laser.xml after the laser's frames: its y scale, or -1
// when the effect holds no such particle.
float BeamScale(const Attack& laser, const char* emitter)
{
    // -1 stands for a missing effect or emitter, so a wrong name fails the near-checks instead of
    // dereferencing null.
    const EffectInstance* effect = laser.AttachedEffect();
    const EffectParticle* particle = effect ? effect->FindParticle(emitter) : nullptr;
    return particle ? particle->GetScale().y : -1.0f;
}

// Same laser as above, but with an effect whose emitters Laser, Laser2 and Muzzle the tests below
// look up.
constexpr const char* kDrawnLaser =
    R"(<Attack Damage="3" Effect="Data/Effect/Laser.xml"><Laser Radius="2" Length="300" /></Attack>)";

TEST_F(AttackKinds, ALaserStretchesBothBeamEmittersToTheLengthLeftByTheLastFrame)
{
    // 6 below a cut at 120, the fighter's edge.
    Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, Vec2(200, 226), 6);
    Attack* laser = Fire(Rules(kDrawnLaser), At(Vec2(200, 100))).front();
    effects_manager_.Update();
    // Here a length of 300 gives a y scale of 0.3, and below 120 gives 0.12.
    Frames(1);
    EXPECT_NEAR(BeamScale(*laser, "Laser"), 0.3f, 1e-5f) << "the first frame draws the whole Length";
    EXPECT_NEAR(BeamScale(*laser, "Laser2"), 0.3f, 1e-5f);
    // The second frame draws the 120 that the first frame cut: the fighter's edge at 220 minus the
    // origin at 100.
    Frames(1);
    for (const char* emitter : {"Laser", "Laser2"}) {
        EXPECT_NEAR(BeamScale(*laser, emitter), 0.12f, 1e-4f) << emitter << " after the fighter cut it at 120";
        EXPECT_EQ(laser->AttachedEffect()->FindParticle(emitter)->GetScale().x, 1.0f) << emitter;
    }
    EXPECT_EQ(laser->AttachedEffect()->FindParticle("Muzzle")->GetScale().y, 1.0f) << "only the beam stretches";
}

TEST_F(AttackKinds, ALaserThatStartsInsideABodyIsDrawnEmptyNotBackwards)
{
    // The blade overlaps the origin: its hit lies 4 behind it.
    Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, Vec2(200, 104), 8);
    auto* laser = static_cast<AttackLaser*>(Fire(Rules(kDrawnLaser), At(Vec2(200, 100))).front());
    effects_manager_.Update();
    // The blade's near edge is at 104-8=96, which is 4 behind the origin at 100, so the reported
    // length is -4.
    Frames(1);
    ASSERT_NEAR(laser->VisibleLength(), -4.0f, 1e-3f) << "the hit rules stay as they are";
    Frames(1);
    // The beam scale is held at 0 rather than drawn with a negative length.
    EXPECT_EQ(BeamScale(*laser, "Laser"), 0.0f);
    EXPECT_EQ(BeamScale(*laser, "Laser2"), 0.0f);
    EXPECT_EQ(blade_hits_.size(), 2u) << "the blade still blocks it in every frame";
}

TEST_F(AttackKinds, ALaserNeverLeavesTheField)
{
    // A bullet this far outside would end in its first update, but the laser is still listed after
    // 3.
    Fire(Rules(R"(<Attack><Laser Radius="2" Length="300" /></Attack>)"), At(Vec2(-500, -500)));
    Frames(3);
    EXPECT_EQ(LiveCount(), 1u);
}

}  // namespace
