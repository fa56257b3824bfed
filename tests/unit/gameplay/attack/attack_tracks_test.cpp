/*
 * Checks that an attack's TimeKey tracks switch its hit probe, grow its radius, tint its attached
 * effect and start effects on chosen frames, and that its appear sound, item drop and fighter
 * contact follow the attack data. Each test builds attack data from an XML string with Rules,
 * fires it at a placement from At and steps the play with Frames. It then reads back what the
 * AttackPlay fixture records: player_hits_, items_dropped_, invincible_asks_ and the sound calls
 * in shared_. Tests that run several cases rebuild manager_ and clear the fixture's lists first,
 * so a case never sees the attacks, bodies or hits of the case before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/sound/sound_manager.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"

namespace {

// The attacks' play, with the frames in which the fighter was hit written as 'x' and the
// others as '.'.
class AttackTracks : public AttackPlay {
protected:
    // Steps one frame at a time and marks a frame 'x' when player_hits_ grew during it; e.g. three
    // frames with a hit only in the second give ".x.".
    std::string HitFrames(int count)
    {
        std::string frames;
        for (int i = 0; i < count; ++i) {
            const std::size_t before = player_hits_.size();
            Frames(1);
            frames += player_hits_.size() > before ? 'x' : '.';
        }
        return frames;
    }
};

// A piercing bullet that stands still at 200,100 and hurts by 1.
std::string StandingShot(const std::string& keys, const char* radius = "3")
{
    // The radius stays a string because it is spliced into the XML text as it stands.
    return "<TimeKey>" + keys + R"(</TimeKey><Attack Damage="1"><Bullet Radius=")" + radius + R"(" Pierce="true" /></Attack>)";
}

TEST_F(AttackTracks, TheHitTrackTurnsTheProbeOffAndOnAfterEachKeysFrame)
{
    // The fighter sits on the shot's own point, so the only thing that keeps a frame from hitting
    // is the hit track.
    Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, {200, 100}, 6);
    Fire(Rules(StandingShot(R"(<Hit Frame="0" Intp="Fix" Hit="false" /><Hit Frame="3" Intp="Fix" Hit="true" />)")),
         At({200, 100}));
    // Frame 0 hits before its Hit="false" key applies, frames 1 and 2 are off, frame 3's
    // Hit="true" applies only after that frame's hits, and frames 4 and 5 hit.
    EXPECT_EQ(HitFrames(6), "x...xx") << "a frame's hits come before its keys";
}

TEST_F(AttackTracks, TheRadiusTrackGrowsTheProbeByFixAndLerpKeys)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* hits;
    } cases[] = {
        {"a Fix key at frame 2", R"(<Radius Frame="2" Intp="Fix" Radius="30" />)", "...xxxxxxx"},
        // 4 pixels a frame: the 28 of frame 7 reaches the fighter 30 away in frame 8.
        {"a Lerp from 0 to 40 over 10 frames", R"(<Radius Frame="0" Radius="0" /><Radius Frame="10" Radius="40" />)",
         "........xx"},
    };
    // In the Fix case the 3-pixel shot cannot reach the 5-pixel fighter 30 away, and the radius 30
    // set in frame 2 applies after that frame's hits, so hits begin in frame 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager drops the last case's shot, and clearing bodies_ keeps the fighter from
        // being added twice.
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
        Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, {200, 130}, 5);
        Fire(Rules(StandingShot(c.keys)), At({200, 100}));
        EXPECT_EQ(HitFrames(10), c.hits);
    }
}

TEST_F(AttackTracks, TheColorTrackTintsTheAttachedEffectByLerpThenFix)
{
    Attack* shot = Fire(Rules(R"(<TimeKey><Color Frame="0" Color="255,0,0,255" />)"
                              R"(<Color Frame="4" Intp="Fix" Color="0,0,255,255" /></TimeKey>)"
                              R"(<Attack NotPlayerHit="true" Effect="Data/Effect/ShotRd.xml"><Bullet /></Attack>)"),
                        At({200, 100}))
                       .front();
    ASSERT_NE(shot->AttachedEffect(), nullptr);
    struct Row {
        int frames;
        int red, blue;
    } rows[] = {
        {1, 255, 0},      // frame 0: the Lerp key itself
        {2, 128, 128},    // frame 2: half way
        {2, 0, 255},      // frame 4: the Fix key
        {3, 0, 255},      // it stays
    };
    // Frames accumulate to 1, 3, 5 and 8, so each row reads frame 0, 2, 4 and then 7.
    int frames = 0;
    for (const Row& row : rows) {
        Frames(row.frames);
        frames += row.frames;
        const Color color = shot->AttachedEffect()->GetColor();
        // Half way from 255 to 0 is 127.5, so the tolerance of 1 allows either rounding.
        EXPECT_NEAR(color.r, row.red, 1) << "after " << frames << " frames";
        EXPECT_NEAR(color.b, row.blue, 1) << "after " << frames << " frames";
        EXPECT_EQ(color.g, 0);
        EXPECT_EQ(color.a, 255);
    }
}

TEST_F(AttackTracks, AnEffectKeyStartsItsEffectTurnedByItsRotAboutTheAttacksOrigin)
{
    struct Case {
        const char* rot;
        float heading;  // of the effect, degrees; the attack's is 30
    } cases[] = {{"90", 120}, {"-45", -15}, {"0", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rot);
        manager_ = std::make_unique<AttackManager>(*this);
        effects_manager_.Clear();
        const AttackData* data = Rules(std::string(R"(<TimeKey><Effect Frame="1" Intp="Fix" Effect="Data/Effect/Spark.xml" Rot=")") +
                                       c.rot + R"(" /></TimeKey><Attack NotPlayerHit="true"><Bullet /></Attack>)");
        // The attack faces 30 degrees, so each expected heading is 30 plus the key's Rot, e.g. 30
        // + 90 = 120.
        Fire(data, At({150, 200}, 30 * kDeg));
        Frames(1);
        EXPECT_TRUE(Started(*data, "Spark").empty()) << "not before its frame";
        // The key is at frame 1, so only the second step starts it.
        Frames(1);
        const std::vector<const EffectInstance*> started = Started(*data, "Spark");
        ASSERT_EQ(started.size(), 1u);
        const Matrix& at = started[0]->GetMatrix();
        // AngleDiff compares the headings across the wrap, so -15 and 345 count as equal.
        EXPECT_NEAR(AngleDiff(c.heading * kDeg, VectorAngleXY(at.m[3], at.m[4])), 0, 1e-3f);
        EXPECT_NEAR(at.m[6], 150, 1e-3f) << "turned about the attack's own origin";
        EXPECT_NEAR(at.m[7], 200, 1e-3f);
    }
}

TEST_F(AttackTracks, AnAppearSoundPlaysAtItsVolumeInTheEffectsGroup)
{
    // The two groups get different volumes so the heard value shows which group the sound went to.
    sounds_.SetGroupVolume(0, 0.25f);
    sounds_.SetGroupVolume(1, 1.0f);
    struct Case {
        const char* attribute;
        const char* heard;
    } cases[] = {
        {R"(AppearSoundVol="0.8")", "Volume 0.80"},
        {"", "Volume 0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Deleting the sounds and clearing the recorded calls leaves only this case's volume calls
        // to check.
        sounds_.DeleteAll();
        shared_->calls.clear();
        Fire(Rules(std::string(R"(<Attack NotPlayerHit="true" AppearSound="Data/Sound/Shot.wav" )") + c.attribute +
                   "><Bullet /></Attack>"),
             At({200, 100}));
        const std::vector<std::string> volumes = VolumeCalls(*shared_);
        ASSERT_FALSE(volumes.empty()) << "the sound played";
        // Every volume call must match, not just the first.
        for (const std::string& volume : volumes)
            EXPECT_EQ(volume, c.heard);
    }
}

TEST_F(AttackTracks, AnErasedAttackDropsItsItemsAtItsItemSpeed)
{
    // The items drop at the point the attack was fired from, since it never moved before Erase.
    Fire(Rules(R"(<Attack ItemNum="3" ItemSpeed="2.5"><Bullet /></Attack>)"), At({50, 60})).front()->Erase();
    EXPECT_EQ(items_dropped_, 3);
    EXPECT_EQ(drop_at_, Vec2(50, 60));
    EXPECT_FLOAT_EQ(drop_speed_, 2.5f);
}

TEST_F(AttackTracks, OnlyARulerAsksAboutTheDashAloneWhenItMeetsTheFighter)
{
    struct Case {
        const char* kind;
        bool dash_only;
    } cases[] = {
        {R"(<Bullet />)", false},
        {R"(<Laser Length="10" />)", false},
        {R"(<Blade Length="10" />)", false},
        {R"(<Shield Radius="10" />)", false},
        {R"(<Ruler Radius="10" />)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        invincible_asks_.clear();
        Attack* attack = Fire(Rules(std::string("<Attack>") + c.kind + "</Attack>"), At({200, 100})).front();
        // A player contact with no object is enough for the attack to ask about invincibility
        // exactly once.
        attack->Accept(CollideInfo{COLLISION_KIND_PLAYER, nullptr});
        EXPECT_EQ(invincible_asks_, std::vector<bool>{c.dash_only});
        // Ending the attack keeps it from lasting into the next case.
        attack->End();
    }
}

}  // namespace
