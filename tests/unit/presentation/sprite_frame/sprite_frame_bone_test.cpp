/*
 * Tests how SpriteFrame bones turn an animated pose into world matrices, draw items, effects and
 * sounds. SpriteFrameBoneTest builds a SpriteFrame over the fixture's rig placed at 320,240. It
 * drives the rig with Play, Update (with an optional root matrix) and Draw, stepping the fixture's
 * sound manager after each rig update. It then reads bones by index and checks the fixture's
 * effect records and sounds. SpriteFrameBoneDetailTest does the same over an inline file covering
 * blends, a ring, Pan and Erase on permanent attachments. Effect record 0 is the permanent spark
 * started by Init.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/angle.h"
#include "engine/graphics/sprite.h"
#include "engine/sound/sound.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_bone_dummy.h"
#include "presentation/sprite_frame/sprite_frame_bone_rect.h"
#include "presentation/sprite_frame/sprite_frame_bone_ring.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

// These values are passed to GetBone as indexes, so their order must follow the bones' order in
// the rig.
enum RigBone { kRoot, kBody, kArm, kBarrel, kMuzzle, kHalo, kLabel };

// A pure translation, with x in m[6] and y in m[7].
Matrix At(float x, float y)
{
    Matrix m;
    m.m[6] = x;
    m.m[7] = y;
    return m;
}

class SpriteFrameBoneTest : public SpriteFrameTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(Rig(), nullptr);
        rig_ = std::make_unique<SpriteFrame>(Services());
        rig_->Init(Rig(), At(320, 240));
    }
    // SetDrawDummyBone is called without an object, so it is switched off after each test to keep
    // it from carrying into the next one.
    void TearDown() override { SetDrawDummyBone(false); }

    // Each step updates the rig first and then the sound manager. A null root leaves the root bone
    // at the placement given to Init.
    void Run(int updates, const Matrix* root = nullptr)
    {
        for (int i = 0; i < updates; ++i) {
            rig_->Update(root);
            sounds_.Update();
        }
    }
    SpriteFrameBone& Bone(RigBone bone) { return *rig_->GetBone(bone); }
    // at(0) throws if the root has no permanent sound.
    Tov::Sound* PermanentHum() { return Bone(kRoot).GetPermanentSounds().Entries().at(0).sound.Get(); }

    std::unique_ptr<SpriteFrame> rig_;
};

TEST_F(SpriteFrameBoneTest, AFixChildFollowsItsTurningParentsPositionButNotItsTurn)
{
    rig_->Play("Idle");
    Run(16);  // frames 0 to 15: the body has turned a quarter
    struct Case {
        RigBone bone;
        float x, y, m0, m1;
    };
    // After 16 updates the body's axes have turned a quarter (m0 0, m1 1), and the arm under it
    // shares that turn. The barrel, muzzle and label keep unturned axes (m0 1), though their
    // positions still sit along the turned parent, all at x 320.
    const Case cases[] = {
        {kRoot, 320, 240, 1, 0},   {kBody, 320, 240, 0, 1},   {kArm, 320, 272, 0, 1},
        {kBarrel, 320, 292, 1, 0}, {kMuzzle, 320, 300, 1, 0}, {kLabel, 320, 180, 1, 0},
    };
    for (const Case& c : cases) {
        const Matrix& world = Bone(c.bone).GetWorld();
        EXPECT_NEAR(world.m[6], c.x, 0.01f) << c.bone;
        EXPECT_NEAR(world.m[7], c.y, 0.01f) << c.bone;
        EXPECT_NEAR(world.m[0], c.m0, 0.001f) << c.bone;
        EXPECT_NEAR(world.m[1], c.m1, 0.001f) << c.bone;
    }
}

TEST_F(SpriteFrameBoneTest, ARectBoneTurnsAboutItsCentreAndSnapsItsCorners)
{
    auto& body = static_cast<SpriteFrameBoneRect&>(Bone(kBody));
    EXPECT_EQ(body.GetBounds(), Rect(-8, -8, 8, 8));
    rig_->Update(nullptr);
    // A fractional outer offset puts the corners between pixels, so the expected values go through
    // SnapToPixel rather than being whole numbers.
    const Matrix outer = At(0.3f, 0.6f);
    rig_->Draw(outer);
    ASSERT_TRUE(body.GetSprite()->IsQueued());
    const auto& v = body.GetSprite()->GetVertices();
    // (320.3 - 8, 240.6 - 8) snaps to (312.1, 233.1); the far corner lies 16 pixels on.
    EXPECT_FLOAT_EQ(v[0].x, Tov::SnapToPixel(312.3f));
    EXPECT_FLOAT_EQ(v[0].y, Tov::SnapToPixel(232.6f));
    EXPECT_FLOAT_EQ(v[3].x, Tov::SnapToPixel(328.3f));
    EXPECT_FLOAT_EQ(v[3].y, Tov::SnapToPixel(248.6f));
    EXPECT_EQ(body.GetSprite()->GetPriority(), 10);
    EXPECT_EQ(static_cast<SpriteFrameBoneRect&>(Bone(kArm)).GetSprite()->GetPriority(), 11);
}

TEST_F(SpriteFrameBoneTest, DummyBonesDrawAnArrowOnlyWithTheSwitchOn)
{
    auto& muzzle = static_cast<SpriteFrameBoneDummy&>(Bone(kMuzzle));
    rig_->Draw(Matrix());
    EXPECT_FALSE(muzzle.GetArrow()->IsQueued());
    SetDrawDummyBone(true);
    rig_->Draw(Matrix());
    ASSERT_TRUE(muzzle.GetArrow()->IsQueued());
    const auto& arrow = muzzle.GetArrow()->GetVertices();
    // With the switch on, the muzzle's arrow runs from 352,268 to 352,288, 20 pixels down.
    EXPECT_FLOAT_EQ(arrow[0].x, 352);
    EXPECT_FLOAT_EQ(arrow[0].y, 268);
    EXPECT_FLOAT_EQ(arrow[2].x, 352);
    EXPECT_FLOAT_EQ(arrow[2].y, 288);
    EXPECT_EQ(arrow[0].diffuse, Color(255, 255, 0, 255));
}

TEST_F(SpriteFrameBoneTest, SoundsPanWithTheBonesXAndAHiddenBoneMutesThemButStillPans)
{
    struct Case {
        float x;
        float pan;
    };
    for (const Case& c : {Case{0, -1}, Case{320, 0}, Case{640, 1}, Case{-100, -1}}) {
        // The rig was placed at 320,240, so an outer offset of x - 320 puts the root at x. Pan is
        // -1 at x 0, 0 at 320 and 1 at 640, and x -100 stays at -1 rather than going past it.
        rig_->Draw(At(c.x - 320, 0));
        ASSERT_NE(PermanentHum(), nullptr);
        EXPECT_FLOAT_EQ(PermanentHum()->GetPan(), c.pan) << "x " << c.x;
    }
    EXPECT_FALSE(PermanentHum()->IsMuted());
    rig_->SetBoneVisible("Root", false);
    EXPECT_TRUE(PermanentHum()->IsMuted());
    rig_->Draw(At(320, 0));
    EXPECT_FLOAT_EQ(PermanentHum()->GetPan(), 1) << "a hidden bone's sound still pans";
    rig_->SetBoneVisible("Root", true);
    EXPECT_FALSE(PermanentHum()->IsMuted());
    // Hiding the whole rig mutes the sound and also hides the permanent spark's effect record.
    rig_->SetVisible(false);
    EXPECT_TRUE(PermanentHum()->IsMuted());
    EXPECT_FALSE(effects_.records.at(0)->visible);
    rig_->SetVisible(true);
    EXPECT_TRUE(effects_.records.at(0)->visible);
}

TEST_F(SpriteFrameBoneTest, PermanentAttachmentsStartOnceAndTheirSoundsAlwaysLoop)
{
    // Init alone starts the root's permanent spark, so exactly one effect record exists before any
    // update.
    ASSERT_EQ(effects_.records.size(), 1u);
    const auto& spark = *effects_.records[0];
    EXPECT_EQ(spark.effect, ShortKey("RigSpar"));
    EXPECT_FLOAT_EQ(spark.placement.m[7], 232);  // Pos (0, -8) under the root
    ASSERT_NE(PermanentHum(), nullptr);
    EXPECT_EQ(PermanentHum()->GetState(), Tov::Sound::State::Playing);
    EXPECT_EQ(PermanentHum()->GetGroup(), SoundManager::kGroupEffects);
    // The entry's parameters say no loop, yet voice 1 on the recording device loops, so a
    // permanent sound loops whatever its data says.
    EXPECT_FALSE(Bone(kRoot).GetPermanentSounds().Entries()[0].param->loop) << "the data says no loop";
    ASSERT_NE(FindRecordingVoice(1), nullptr);
    EXPECT_TRUE(FindRecordingVoice(1)->IsLooping());
    // A root passed to Update puts the root bone at 100,100 in place of the Init placement, and
    // the spark's root follows at 100,92, keeping the same -8 offset.
    const Matrix moved = At(100, 100);
    rig_->Update(&moved);
    EXPECT_FLOAT_EQ(spark.root.m[6], 100);
    EXPECT_FLOAT_EQ(spark.root.m[7], 92);
}

TEST_F(SpriteFrameBoneTest, AttachedEventEffectsFollowTheBoneAndOthersStayWhereTheyWereMade)
{
    rig_->Play("Fire");
    Run(7);  // frames 0 to 6
    // Of the three sparks, [0] is the root's permanent one, [1] is attached to the muzzle and [2]
    // was released where it was made.
    const auto sparks = effects_.Of("RigSpar");
    ASSERT_EQ(sparks.size(), 3u);
    const auto& attached = *sparks[1];
    const auto& loose = *sparks[2];
    EXPECT_FLOAT_EQ(attached.placement.m[6], 352);
    EXPECT_FLOAT_EQ(attached.placement.m[7], 268);
    EXPECT_FALSE(attached.released);
    EXPECT_TRUE(loose.released);
    EXPECT_EQ(loose.color, Color(255, 128, 0, 255));
    EXPECT_NEAR(loose.placement.m[1], 1.0f, 1e-4f) << "turned by its Rot of 90 degrees";

    const Matrix moved = At(300, 200);
    Run(1, &moved);
    // Moving the root from 320,240 to 300,200 shifts the attached spark by -20,-40, from 352,268
    // to 332,228. The released spark keeps its x of 352 and a follow count of 0.
    EXPECT_FLOAT_EQ(attached.root.m[6], 332);
    EXPECT_FLOAT_EQ(attached.root.m[7], 228);
    EXPECT_EQ(loose.follows, 0);
    EXPECT_FLOAT_EQ(loose.root.m[6], 352);
}

TEST_F(SpriteFrameBoneTest, AnEraseEventStopsItsKeyOnItsOwnBoneOnly)
{
    rig_->Play("Fire");
    Run(20);  // up to frame 19
    const auto sparks = effects_.Of("RigSpar");
    ASSERT_EQ(sparks.size(), 3u);
    EXPECT_FALSE(sparks[1]->stopped);
    Run(1);  // frame 20: the muzzle erases its sparks
    EXPECT_TRUE(sparks[1]->stopped);
    EXPECT_FALSE(sparks[0]->stopped) << "the root's own sparks go on";
    EXPECT_FALSE(Bone(kMuzzle).GetEventEffects().Entries().at(0).effect) << "the entry stays, cleared";
}

TEST_F(SpriteFrameBoneTest, StartingAnAnimationStopsThePreviousEventsEffectsAndLetsTheirLoopingSoundsPlayOn)
{
    rig_->Play("Fire");
    Run(9);  // the hum starts at frame 8
    ASSERT_EQ(Bone(kMuzzle).GetEventSounds().Entries().size(), 1u);
    // TrackingPtr is used because the sound can be deleted later; Get() turns null once it is, as
    // the last check shows.
    TrackingPtr<Tov::Sound> hum;
    hum.Assign(Bone(kMuzzle).GetEventSounds().Entries()[0].sound.Get());
    ASSERT_NE(hum.Get(), nullptr);
    EXPECT_EQ(hum->GetState(), Tov::Sound::State::Playing);
    const auto attached = effects_.Of("RigSpar")[1];
    // Switching animation empties the muzzle's event sound and event effect lists and stops the
    // attached spark. The root's permanent spark and hum are left running.
    rig_->Play("Idle");
    Run(3);
    ASSERT_NE(hum.Get(), nullptr);
    EXPECT_EQ(hum->GetState(), Tov::Sound::State::Playing) << "let go, it plays on until the scene switch";
    EXPECT_TRUE(attached->stopped);
    EXPECT_TRUE(Bone(kMuzzle).GetEventSounds().Entries().empty());
    EXPECT_TRUE(Bone(kMuzzle).GetEventEffects().Entries().empty());
    EXPECT_EQ(PermanentHum()->GetState(), Tov::Sound::State::Playing);
    EXPECT_FALSE(effects_.records[0]->stopped);
    sounds_.DeleteGroup(SoundManager::kGroupEffects);
    EXPECT_EQ(hum.Get(), nullptr) << "the scene switch deletes it";
}

TEST_F(SpriteFrameBoneTest, PauseReachesTheEffectsAndSoundsAndTeardownEndsThem)
{
    rig_->SetPause(true);
    EXPECT_TRUE(effects_.records[0]->paused);
    EXPECT_EQ(PermanentHum()->GetState(), Tov::Sound::State::Paused);
    rig_->SetPause(false);
    EXPECT_EQ(PermanentHum()->GetState(), Tov::Sound::State::Playing);

    // The raw pointer is taken before reset, so the sound's state can be read after the rig is
    // gone.
    Tov::Sound* hum = PermanentHum();
    rig_.reset();
    EXPECT_TRUE(effects_.records[0]->ended);
    EXPECT_EQ(hum->GetState(), Tov::Sound::State::Stopped);
}

TEST_F(SpriteFrameBoneTest, AFixedPieceIndexShowsFromTheNextAnimatedFrame)
{
    auto& body = static_cast<SpriteFrameBoneRect&>(Bone(kBody));
    rig_->SetBoneIndex("Body", 3);
    rig_->Update(nullptr);
    EXPECT_EQ(body.GetSprite()->GetPieceIndex(), 0) << "no animation is current";
    rig_->Play("Idle");
    rig_->Update(nullptr);
    EXPECT_EQ(body.GetSprite()->GetPieceIndex(), 3);
}

TEST_F(SpriteFrameBoneTest, AnimatedPiecesCentresTextsAndColoursReachTheDrawables)
{
    rig_->Play("Fire");
    auto& barrel = static_cast<SpriteFrameBoneRect&>(Bone(kBarrel));
    auto& arm = static_cast<SpriteFrameBoneRect&>(Bone(kArm));
    // Pieces, indexes and texts are read at the player's frame, which the update that
    // processed frame 4 has moved on to 5.
    Run(4);
    EXPECT_FLOAT_EQ(barrel.GetSprite()->GetVertices()[0].u, 32.0f / 96.0f);
    Run(1);
    EXPECT_FLOAT_EQ(barrel.GetSprite()->GetVertices()[0].u, 48.0f / 96.0f);
    EXPECT_EQ(arm.GetCenter(), Vec2(8, 8));
    Run(6);  // frames 5 to 10
    EXPECT_EQ(arm.GetCenter(), Vec2(8, 0));
    EXPECT_EQ(rig_->GetBoneColor("Label"), Color(255, 255, 255, 255));
    Run(30);
    EXPECT_EQ(rig_->GetBoneColor("Label"), Color(255, 0, 0, 255));
}

// A file of its own for what the rig does not show: a file-wide Blend with per-bone
// overrides, a ring that steps through its pieces, sounds with and without Pan, and Erase
// events on a bone's permanent attachments.
class SpriteFrameBoneDetailTest : public SpriteFrameTest {
protected:
    void SetUp() override
    {
        // Frame's Blend SUB applies to bones that give no Blend of their own. Hum sits 100 to the
        // right of the root, with one permanent effect and two sounds, only the first with Pan.
        // Count erases the spark at frame 2 and the tick at frame 4.
        const SpriteFrameFile* file = LoadText("detail.xml", R"(<Any>
            <Frame Blend="SUB" />
            <Tex><Rig Path="Data/Texture/Rig.png" /></Tex>
            <Piece><Page Name="Cell" Tex="Rig" Rect="0,0,16,16" Stride="16,0" Line="6" Max="5" /></Piece>
            <Bone>
                <Bone Name="Plain" Piece="Cell" />
                <Bone Name="Added" Piece="Cell" Blend="ADD" />
                <Bone Name="Hoop" Piece="Cell" Radius="10,20" Num="3" Divide="1" Blend="MUL" />
                <Bone Name="Hum" Pos="100,0">
                    <Effect Path="tests/fixtures/data/Effect/RigSpark.xml" />
                    <Sound Path="tests/fixtures/data/Sound/RigHum.ogg" Pan="true" />
                    <Sound Path="tests/fixtures/data/Sound/RigTick.wav" />
                </Bone>
            </Bone>
            <Anime><Count Name="Count" End="10">
                <T Name="Hoop"><Index Frame="0" Index="0" Step="1" Interval="1" /></T>
                <T Name="Hum"><Erase Frame="2" Name="RigSpark" /><Erase Frame="4" Name="RigTick" /></T>
            </Count></Anime></Any>)");
        ASSERT_NE(file, nullptr);
        sprite_ = std::make_unique<SpriteFrame>(Services());
        // Placed with the identity matrix, so the Hum bone's x is its own 100 plus any outer
        // offset given to Draw.
        sprite_->Init(file, Matrix());
    }
    // These follow the order of the four bones in the file and are used as GetBone indexes.
    enum DetailBone { kPlain, kAdded, kHoop, kHum };
    SpriteFrameBone& Bone(DetailBone bone) { return *sprite_->GetBone(bone); }
    // Returns null for an entry whose sound has been erased; the Erase test relies on that.
    Tov::Sound* PermanentSound(int i) { return Bone(kHum).GetPermanentSounds().Entries().at(i).sound.Get(); }

    std::unique_ptr<SpriteFrame> sprite_;
};

TEST_F(SpriteFrameBoneDetailTest, EachBoneDrawsWithItsOwnBlendOrTheFiles)
{
    struct Case {
        const Tov::DrawItem* sprite;
        BLEND_MODE blend;
        const char* bone;
    };
    const Case cases[] = {
        {static_cast<SpriteFrameBoneRect&>(Bone(kPlain)).GetSprite(), BLEND_SUB, "Plain takes the file's"},
        {static_cast<SpriteFrameBoneRect&>(Bone(kAdded)).GetSprite(), BLEND_ADD, "Added"},
        {static_cast<SpriteFrameBoneRing&>(Bone(kHoop)).GetSprite(), BLEND_MUL, "Hoop"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.bone;
        EXPECT_EQ(c.sprite->GetBlendMode(), c.blend) << c.bone;
    }
}

TEST_F(SpriteFrameBoneDetailTest, ARingShowsTheAnimatedPieceIndex)
{
    const Tov::RingSprite& hoop = *static_cast<SpriteFrameBoneRing&>(Bone(kHoop)).GetSprite();
    EXPECT_FLOAT_EQ(hoop.GetVertices()[0].u, 0.0f);
    sprite_->Play("Count");
    // The index is read at the player's frame, one past the frame just processed.
    for (int index = 1; index <= 3; ++index) {
        sprite_->Update(nullptr);
        EXPECT_FLOAT_EQ(hoop.GetVertices()[0].u, 16.0f * static_cast<float>(index) / 96.0f) << "index " << index;
    }
}

TEST_F(SpriteFrameBoneDetailTest, OnlySoundsWithPanFollowTheBonesX)
{
    struct Case {
        float outer_x;
        float hum_pan;  // Pan set
        float tick_pan;  // Pan not set
    };
    // The bone's x is the outer x plus 100: 640 gives pan 1, 320 gives 0 and 0 gives -1. The tick,
    // which has no Pan, stays at 0 throughout.
    for (const Case& c : {Case{540, 1, 0}, Case{220, 0, 0}, Case{-100, -1, 0}}) {
        Matrix outer;
        outer.m[6] = c.outer_x;
        sprite_->Draw(outer);
        ASSERT_NE(PermanentSound(0), nullptr);
        ASSERT_NE(PermanentSound(1), nullptr);
        EXPECT_FLOAT_EQ(PermanentSound(0)->GetPan(), c.hum_pan) << "bone at x " << 100 + c.outer_x;
        EXPECT_FLOAT_EQ(PermanentSound(1)->GetPan(), c.tick_pan) << "bone at x " << 100 + c.outer_x;
    }
}

TEST_F(SpriteFrameBoneDetailTest, EraseStopsTheBonesPermanentEffectsAndSoundsOfItsKey)
{
    ASSERT_EQ(effects_.records.size(), 1u);
    const auto spark = effects_.records[0];
    Tov::Sound* hum = PermanentSound(0);
    Tov::Sound* tick = PermanentSound(1);
    ASSERT_NE(tick, nullptr);
    sprite_->Play("Count");
    struct Step {
        int updates;
        bool spark_stopped;
        bool tick_held;
        const char* after;
    };
    // Update counts add up: two updates process frames 0 and 1, the third processes frame 2, and
    // two more reach frame 4.
    const Step steps[] = {{2, false, true, "frame 1"}, {1, true, true, "frame 2 erases the sparks"},
                          {2, true, false, "frame 4 erases the tick"}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.updates; ++i)
            sprite_->Update(nullptr);
        EXPECT_EQ(spark->stopped, step.spark_stopped) << step.after;
        EXPECT_EQ(PermanentSound(1) != nullptr, step.tick_held) << step.after;
    }
    // The erased tick is stopped and its entry now reads null, while the hum in entry 0 still
    // plays.
    EXPECT_EQ(tick->GetState(), Tov::Sound::State::Stopped);
    EXPECT_EQ(PermanentSound(0), hum) << "the hum has another key";
    EXPECT_EQ(hum->GetState(), Tov::Sound::State::Playing);
    EXPECT_EQ(Bone(kHum).GetPermanentEffects().Entries().size(), 1u) << "the entry stays, cleared";
}

}  // namespace
