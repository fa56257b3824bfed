/*
 * Drives enemy melee attacks (blades, shields and rulers) through the MeleePlay fixture. Each test
 * fires an attack at the owner from two XML fragments, places a player-side body with Touch,
 * advances frames, then reads what the fixture's fakes recorded: owner events, scores, items,
 * hits, holds and music volume. Table tests reuse one fixture for every case. So each case ends a
 * surviving attack, runs one more frame and disables its body before the next, and slices owner
 * events from a count taken before firing. The last test checks RulerHolds on its own, counting
 * holds per prey.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/gameplay/enemy/melee_fixture.h"

namespace {

using Events = std::vector<std::string>;

// Shared attack attributes. Exhaust 3 is what a blade hit reports when its block gives no
// RepulseExhaust, and ItemNum 2 is the drop count checked after each crash or break.
constexpr const char* kBladeAttack = "Damage=\"5\" Exhaust=\"3\" HitEffect=\"Data/Effect/HitSml.xml\" ItemNum=\"2\" ScoreRate=\"1.5\"";

TEST_F(MeleePlay, ABladeIsRepulsedTwiceThenCrashesOnce)
{
    // Each player-blade contact takes 4 energy, so 10 goes to 6, then to 2. The third contact
    // would go below zero, so the blade crashes on the third frame.
    repulse_attack_ = 4;
    AttackBlade& blade = FireAtOwner<AttackBlade>(
        kBladeAttack, "<Blade Length=\"40\" Radius=\"4\" Energy=\"10\" RepulseExhaust=\"7\" Repulse=\"true\" "
                      "RepulseEffect=\"Data/Effect/Spark.xml\" CrashEffect=\"Data/Effect/ExpSml.xml\" />");
    Touch(COLLISION_KIND_PLAYER_BLADE);
    // Counted after Touch so that only effects started by the first frame are compared.
    const std::size_t effects = Effects();
    Frames(1);
    EXPECT_FLOAT_EQ(blade.Energy(), 6);
    EXPECT_EQ(Effects(), effects + 1) << "the repulse shown";
    Frames(1);
    EXPECT_FLOAT_EQ(blade.Energy(), 2);
    EXPECT_EQ(OwnerEvents(), Events({"Repulse", "Repulse"}));
    // Repulses alone score nothing; the erase score comes only with the crash.
    EXPECT_EQ(ScoreCount(SCORE_EVENT_BLADE_ERASE), 0);
    Frames(1);
    EXPECT_EQ(OwnerEvents(), Events({"Repulse", "Repulse", "Crash"}));
    EXPECT_EQ(ScoreCount(SCORE_EVENT_BLADE_ERASE), 1);
    EXPECT_EQ(items_dropped_, 2);
    // Every hit, the crashing one included, reports RepulseExhaust 7 instead of the attack's
    // Exhaust 3, and carries the repulse flag.
    ASSERT_EQ(blade_hits_.size(), 3u);
    for (const BladeHit& hit : blade_hits_) {
        EXPECT_FLOAT_EQ(hit.exhaust, 7);
        EXPECT_TRUE(hit.repulse);
    }
    EXPECT_EQ(LiveCount(), 0u);
}

TEST_F(MeleePlay, BladeClashTable)
{
    // smashing and blade_crashed set the fixture's swing and gauge state. crashed says whether the
    // enemy blade dies, and repulse_passed is the flag its single hit must carry.
    struct Case {
        const char* name;
        const char* block;
        bool smashing, blade_crashed;
        bool crashed;
        bool repulse_passed;
    } cases[] = {
        {"a Smash blade survives a normal swing", "Smash=\"true\"", false, false, false, false},
        {"a Smash blade crashes on a smash swing", "Smash=\"true\"", true, false, true, false},
        {"a Smash blade ignores the gauge", "Smash=\"true\"", false, true, false, false},
        {"a plain blade crashes on a working gauge", "", false, false, true, false},
        {"a plain blade survives a crashed gauge", "", false, true, false, false},
        {"a smash swing crashes a repulsible blade", "Repulse=\"true\"", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smashing_ = c.smashing;
        blade_crashed_ = c.blade_crashed;
        // Cleared per case so that index 0 is this case's only hit.
        blade_hits_.clear();
        AttackBlade& blade =
            FireAtOwner<AttackBlade>(kBladeAttack, std::string("<Blade Length=\"40\" Energy=\"10\" ") + c.block + " />");
        CollideObject& body = Touch(COLLISION_KIND_PLAYER_BLADE);
        Frames(1);
        EXPECT_EQ(LiveCount(), c.crashed ? 0u : 1u);
        ASSERT_EQ(blade_hits_.size(), 1u);
        // No block here sets RepulseExhaust, so the hit carries the attack's Exhaust of 3.
        EXPECT_FLOAT_EQ(blade_hits_[0].exhaust, 3);
        EXPECT_EQ(blade_hits_[0].repulse, c.repulse_passed);
        // A surviving blade is ended by hand and removed by the extra frame. Disabling the body
        // keeps it from touching the next case's blade.
        if (!c.crashed)
            blade.End();
        Frames(1);
        body.SetEnabled(false);
    }
}

TEST_F(MeleePlay, ABladeAgainstSpearRulerAndTheFighter)
{
    struct Case {
        const char* name;
        int kind;
        // spear_ended sets whether the fixture reports the spear as ended by this contact; in the
        // table the blade survives a spear only when it is.
        bool spear_ended;
        bool crashed;
    } cases[] = {
        {"a spear that ends by it", COLLISION_KIND_PLAYER_SPEAR, true, false},
        {"a spear that goes on", COLLISION_KIND_PLAYER_SPEAR, false, true},
        {"the fighter's ruler", COLLISION_KIND_PLAYER_RULER, false, true},
        {"the fighter", COLLISION_KIND_PLAYER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spear_ended_ = c.spear_ended;
        AttackBlade& blade = FireAtOwner<AttackBlade>(kBladeAttack, "<Blade Length=\"40\" Energy=\"10\" />");
        CollideObject& body = Touch(c.kind);
        Frames(1);
        EXPECT_EQ(LiveCount(), c.crashed ? 0u : 1u);
        if (!c.crashed)
            blade.End();
        Frames(1);
        body.SetEnabled(false);
    }
    // Counted over all four cases together: exactly one player hit in total.
    EXPECT_EQ(player_hits_.size(), 1u);
}

TEST_F(MeleePlay, TheOwnersDamageCrashesItsBladeOnlyOnce)
{
    FireAtOwner<AttackBlade>(kBladeAttack, "<Blade Length=\"40\" Energy=\"10\" />");
    // Both hits reach the owner without a frame between them. The second finds the blade already
    // ended, so the score and the two items come once.
    owner_->Damage(1, Vec2(), 0, false, true);
    owner_->Damage(1, Vec2(), 0, false, true);
    EXPECT_EQ(ScoreCount(SCORE_EVENT_BLADE_ERASE), 1);
    EXPECT_EQ(items_dropped_, 2);
    EXPECT_EQ(OwnerEvents(), Events({"Damage", "Crash", "Damage"})) << "the second hit finds the blade ended";
    // The crashed blade leaves the live list only on the next frame.
    Frames(1);
    EXPECT_EQ(LiveCount(), 0u);
}

TEST_F(MeleePlay, NotNotifyKeepsTheOwnerDeaf)
{
    repulse_attack_ = 4;
    FireAtOwner<AttackBlade>(std::string(kBladeAttack) + " NotNotify=\"true\"",
                             "<Blade Length=\"40\" Energy=\"5\" Repulse=\"true\" />");
    Touch(COLLISION_KIND_PLAYER_BLADE);
    // With Energy 5 and 4 per repulse, the blade goes from 5 to 1 on frame one and crashes on
    // frame two. Scoring still happens while NotNotify keeps every owner event away.
    Frames(2);
    EXPECT_TRUE(OwnerEvents().empty());
    EXPECT_EQ(ScoreCount(SCORE_EVENT_BLADE_ERASE), 1);
}

TEST_F(MeleePlay, AShieldWearsDownByDefenseThenBreaksOnce)
{
    // Wear is the repulse attack times Defense: 10 minus 3 times 2 leaves 4. The next contact
    // would take 6, so the shield breaks on frame two.
    repulse_attack_ = 3;
    AttackShield& shield = FireAtOwner<AttackShield>(kBladeAttack, "<Shield Radius=\"20\" Energy=\"10\" Defense=\"2\" "
                                                                   "BreakEffect=\"Data/Effect/ExpSml.xml\" Hide=\"true\" />");
    EXPECT_TRUE(owner_->IsProtected()) << "a Hide shield protects its owner";
    Touch(COLLISION_KIND_PLAYER_BLADE);
    Frames(1);
    EXPECT_FLOAT_EQ(shield.Energy(), 4);
    EXPECT_EQ(OwnerEvents(), Events({"Repulse"}));
    // Taken after the first frame so that only the break effect is counted.
    const std::size_t effects = Effects();
    Frames(1);
    EXPECT_EQ(OwnerEvents(), Events({"Repulse", "Break"}));
    EXPECT_EQ(Effects(), effects + 1) << "the break effect";
    EXPECT_EQ(items_dropped_, 2);
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_FALSE(owner_->IsProtected());

    AttackShield& again = FireAtOwner<AttackShield>(kBladeAttack, "<Shield Radius=\"20\" Energy=\"10\" />");
    // A second Break adds no event and no items, so drops rise from 2 to 4 only once.
    again.Break();
    again.Break();
    EXPECT_EQ(OwnerEvents(), Events({"Repulse", "Break", "Break"})) << "a shield breaks once";
    EXPECT_EQ(items_dropped_, 4);
}

TEST_F(MeleePlay, ShieldTable)
{
    struct Case {
        const char* name;
        int kind;
        bool smashing;
        // The spear value is multiplied by Defense 2: 1.5 wears 10 down to 7, while 6 would take
        // 12 and breaks the shield.
        float spear_attack;
        float energy_after;
        bool broken;
        Events events;
    } cases[] = {
        {"a smash swing breaks it", COLLISION_KIND_PLAYER_BLADE, true, 0, 10, true, {"Break"}},
        {"a spear wears it by its value", COLLISION_KIND_PLAYER_SPEAR, false, 1.5f, 7, false, {}},
        {"a strong spear breaks it", COLLISION_KIND_PLAYER_SPEAR, false, 6, 0, true, {"Break"}},
        {"the fighter's ruler breaks it", COLLISION_KIND_PLAYER_RULER, false, 0, 10, true, {"Break"}},
        {"the fighter is hit", COLLISION_KIND_PLAYER, false, 0, 10, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        smashing_ = c.smashing;
        spear_attack_ = c.spear_attack;
        // Owner events build up across cases, so the count before firing marks where this case's
        // events begin.
        const std::size_t before = OwnerEvents().size();
        AttackShield& shield =
            FireAtOwner<AttackShield>(kBladeAttack, "<Shield Radius=\"20\" Energy=\"10\" Defense=\"2\" />");
        CollideObject& body = Touch(c.kind);
        Frames(1);
        EXPECT_EQ(LiveCount(), c.broken ? 0u : 1u);
        if (!c.broken) {
            EXPECT_FLOAT_EQ(shield.Energy(), c.energy_after);
        }
        // The offset is cast to a signed type for iterator arithmetic.
        EXPECT_EQ(Events(OwnerEvents().begin() + static_cast<long>(before), OwnerEvents().end()), c.events);
        if (!c.broken)
            shield.End();
        Frames(1);
        body.SetEnabled(false);
    }
}

// End 10 is the frame limit for a ruler that holds nothing, as the timeout case below shows.
// HitVel 3 scales the hold direction into the blow's push.
constexpr const char* kRulerAttack = "Damage=\"20\" HitVel=\"3\" HitEffect=\"Data/Effect/HitSml.xml\" End=\"10\"";

TEST_F(MeleePlay, ARulerHoldsThenStrikesAndGivesTheMusicBack)
{
    AttackRuler& ruler = FireAtOwner<AttackRuler>(
        kRulerAttack, "<Ruler Radius=\"20\" AttackFrame=\"30\" HitEndFrame=\"60\" AttackEffect=\"Data/Effect/ExpSml.xml\" />", false);
    // The grab happens on the first frame: the prey is marked held and the music base volume drops
    // to 0.
    CollideObject& fighter = Touch(COLLISION_KIND_PLAYER);
    Frames(1);
    ASSERT_TRUE(ruler.IsHolding());
    const Vec2 direction = ruler.HoldDirection();
    EXPECT_TRUE(prey_.held);
    EXPECT_FLOAT_EQ(bgm_.GetBaseVolume(), 0);
    fighter.SetEnabled(false);
    // HoldFrames counts frames after the grab frame, so 29 more frames read 29 and the effect
    // fires on the 30th, matching AttackFrame 30.
    Frames(29);
    EXPECT_EQ(ruler.HoldFrames(), 29);
    const std::size_t effects = Effects();
    Frames(1);
    EXPECT_EQ(Effects(), effects + 1) << "the attack effect in the 30th frame of the hold";
    // 59 hold frames pass End 10, yet no blow lands, because a hold runs until HitEndFrame 60.
    Frames(29);
    EXPECT_TRUE(prey_.blows.empty()) << "holding outlasts End";
    EXPECT_EQ(LiveCount(), 1u);
    // On hold frame 60 the blow lands with Damage 20 and a push of the hold direction times 3. The
    // ruler crashes and releases, and the volume returns to the 0.7 it had before the grab.
    Frames(1);
    ASSERT_EQ(prey_.blows.size(), 1u);
    EXPECT_FLOAT_EQ(prey_.blows[0].damage, 20);
    EXPECT_FLOAT_EQ(prey_.blows[0].push.x, direction.x * 3);
    EXPECT_FLOAT_EQ(prey_.blows[0].push.y, direction.y * 3);
    EXPECT_EQ(OwnerEvents(), Events({"Crash"}));
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_FALSE(prey_.held);
    EXPECT_FLOAT_EQ(bgm_.GetBaseVolume(), 0.7f) << "the volume it found";
}

TEST_F(MeleePlay, ASecondHitWhileHoldingChangesNothingAndTwoRulersHoldTogether)
{
    AttackRuler& first = FireAtOwner<AttackRuler>(kRulerAttack, "<Ruler Radius=\"20\" HitEndFrame=\"60\" />", false);
    Touch(COLLISION_KIND_PLAYER);
    Frames(1);
    const Vec2 direction = first.HoldDirection();
    // The fighter body is still enabled, so this frame is a second contact; the unchanged hold
    // count, direction and frame count show it is ignored.
    Frames(1);
    EXPECT_EQ(holds_.HoldCount(), 1);
    EXPECT_EQ(first.HoldDirection(), direction);
    EXPECT_EQ(first.HoldFrames(), 1);
    // A second ruler grabs the same prey, raising the hold count to 2.
    AttackRuler& second = FireAtOwner<AttackRuler>(kRulerAttack, "<Ruler Radius=\"20\" HitEndFrame=\"60\" />", false);
    Frames(1);
    ASSERT_TRUE(second.IsHolding());
    EXPECT_EQ(holds_.HoldCount(), 2);
    // Releases are counted per hold, so ending one ruler leaves the prey held and the music muted
    // until the second ends.
    first.End();
    Frames(1);
    EXPECT_EQ(LiveCount(), 1u);
    EXPECT_TRUE(prey_.held) << "still held by the second ruler";
    EXPECT_FLOAT_EQ(bgm_.GetBaseVolume(), 0);
    second.End();
    Frames(1);
    EXPECT_FALSE(prey_.held);
    EXPECT_FLOAT_EQ(bgm_.GetBaseVolume(), 0.7f);
}

TEST_F(MeleePlay, RulerTable)
{
    struct Case {
        const char* name;
        int kind;
        int frames;
        bool ended;
        Events events;
        int blade_crashes, spear_ends, ruler_ends;
    } cases[] = {
        {"ends by time without a hold", 0, 10, true, {"Crash"}, 0, 0, 0},
        {"the blade crashes on it", COLLISION_KIND_PLAYER_BLADE, 1, false, {}, 1, 0, 0},
        {"the spear ends on it", COLLISION_KIND_PLAYER_SPEAR, 1, false, {}, 0, 1, 0},
        {"the fighter's ruler ends both", COLLISION_KIND_PLAYER_RULER, 1, true, {"Crash"}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blade_crashes_ = spear_ends_ = ruler_ends_ = 0;
        const std::size_t before = OwnerEvents().size();
        AttackRuler& ruler = FireAtOwner<AttackRuler>(kRulerAttack, "<Ruler Radius=\"20\" HitEndFrame=\"60\" />", false);
        // Kind 0 means no body, so the ruler only waits out its End of 10 frames.
        CollideObject* body = c.kind ? &Touch(c.kind) : nullptr;
        Frames(c.frames);
        EXPECT_EQ(LiveCount(), c.ended ? 0u : 1u);
        EXPECT_EQ(Events(OwnerEvents().begin() + static_cast<long>(before), OwnerEvents().end()), c.events);
        EXPECT_EQ(blade_crashes_, c.blade_crashes);
        EXPECT_EQ(spear_ends_, c.spear_ends);
        EXPECT_EQ(ruler_ends_, c.ruler_ends);
        if (!c.ended)
            ruler.End();
        if (body)
            body->SetEnabled(false);
        Frames(1);
    }
    // kRulerAttack has no ItemNum, so no case drops items, and no case leaves the prey held.
    EXPECT_EQ(items_dropped_, 0);
    EXPECT_FALSE(prey_.held);
}

TEST_F(MeleePlay, ARulerSeizesThroughEverythingButTheDash)
{
    struct Case {
        bool invincible, dash;
        bool seized;
    } cases[] = {{false, false, true}, {true, false, true}, {false, true, false}};
    for (const Case& c : cases) {
        invincible_ = c.invincible;
        dash_invincible_ = c.dash;
        AttackRuler& ruler = FireAtOwner<AttackRuler>(kRulerAttack, "<Ruler Radius=\"20\" HitEndFrame=\"60\" />", false);
        CollideObject& fighter = Touch(COLLISION_KIND_PLAYER);
        Frames(1);
        EXPECT_EQ(ruler.IsHolding(), c.seized) << c.invincible << c.dash;
        ruler.End();
        fighter.SetEnabled(false);
        Frames(1);
    }
}

// The holds are counted per prey, so a prey held twice stays held after one release.
TEST(RulerHolds, CountHoldsPerFighterAndForTheMusic)
{
    FakePrey a;
    FakePrey b;
    RulerHolds holds(nullptr);
    holds.Hold(a);
    holds.Hold(b);
    holds.Hold(a);
    holds.Release(&a);
    EXPECT_TRUE(a.held);
    holds.Release(&b);
    EXPECT_FALSE(b.held);
    EXPECT_TRUE(a.held);
    holds.Release(&a);
    EXPECT_FALSE(a.held);
    EXPECT_EQ(holds.HoldCount(), 0);
    // A release beyond the holds leaves the count at 0.
    holds.Release(&a);
    EXPECT_EQ(holds.HoldCount(), 0) << "more releases than holds are ignored";
}

}  // namespace
