/*
 * Builds a SpriteFrame instance on the fixture rig in SetUp, then drives it with Play and Update
 * to check restarts, notifies, local bone overrides, colour modulation, collide entries,
 * text/angle setters and degenerate files. Run steps the instance with a null root matrix, once
 * per frame. BodyTurn reads bone 1's rotation from the animation player. Several tests compare
 * against a second instance built the same way, or a second file loaded as text. Matrices are 3x3,
 * with m[6] and m[7] holding the translation.
 */
#include <gtest/gtest.h>

#include <string>

#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "engine/core/angle.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "presentation/sprite_frame/sprite_frame_bone_rect.h"
#include "presentation/sprite_frame/sprite_frame_bone_ring.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

class SpriteFrameInstanceTest : public SpriteFrameTest {
protected:
    // ASSERT in SetUp stops the test before rig_ is used if the rig cannot load. The second Rig()
    // call shares the same file through the cache.
    void SetUp() override
    {
        ASSERT_NE(Rig(), nullptr);
        rig_ = std::make_unique<SpriteFrame>(Services());
        rig_->Init(Rig(), Matrix());
    }
    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            rig_->Update(nullptr);
    }
    float BodyTurn() const { return rig_->GetPlayer()->GetBoneState(1)->rot; }

    std::unique_ptr<SpriteFrame> rig_;
};

// Playing the current name again restarts it at frame 0. An unknown name stops playback but keeps
// the last name and freezes the pose, so five more updates leave bone 2's world matrix unchanged.
TEST_F(SpriteFrameInstanceTest, PlayRestartsAndAnUnknownNameKeepsThePose)
{
    EXPECT_FALSE(rig_->IsPlaying());
    EXPECT_FALSE(rig_->IsAnimeEnd()) << "a player without an animation is not at an end";
    EXPECT_TRUE(rig_->HasAnime("Fire"));
    EXPECT_FALSE(rig_->HasAnime("Ghost"));
    rig_->Play("Idle");
    Run(10);
    EXPECT_GT(BodyTurn(), 0.5f);
    rig_->Play("Idle");
    Run(1);
    EXPECT_EQ(BodyTurn(), 0.0f) << "the same name starts again from frame 0";
    Run(9);
    const Matrix pose = rig_->GetBoneWorldMatrixAt(2);
    rig_->Play("Ghost");
    EXPECT_FALSE(rig_->IsPlaying());
    EXPECT_FALSE(rig_->IsAnimeEnd());
    EXPECT_FALSE(rig_->IsLoopFrameReached());
    EXPECT_EQ(rig_->GetAnimeName(), ShortKey("Idle"));
    Run(5);
    EXPECT_EQ(rig_->GetBoneWorldMatrixAt(2), pose);
}

// Shot appears on the eleventh update and not before. The 30-frame Fire reaches its end after 30
// updates in total, and the notify on its End frame is still reported three updates past the end.
TEST_F(SpriteFrameInstanceTest, NotifiesAndTheEndAreReadThroughTheInstance)
{
    rig_->Play("Fire");
    Run(10);
    EXPECT_EQ(rig_->GetNotify("Shot"), nullptr);
    Run(1);
    ASSERT_NE(rig_->GetNotify("Shot"), nullptr);
    EXPECT_EQ(*rig_->GetNotify("Shot"), "1");
    EXPECT_FALSE(rig_->IsAnimeEnd());
    Run(19);
    EXPECT_TRUE(rig_->IsAnimeEnd());
    Run(3);
    EXPECT_NE(rig_->GetNotify("End"), nullptr) << "a notify on the End frame repeats";
}

// While nothing plays, an override stays in place, and Barrel's world x follows Arm's 50 at once.
// Scale writes the diagonal (m[0], m[4]); SetBoneRotation rebuilds the local matrix from position
// and angle only, so the scale of 2 is lost.
TEST_F(SpriteFrameInstanceTest, ALocalOverrideLastsOnAStillSpriteAndNotOnAnAnimatedOne)
{
    rig_->SetBonePosition("Arm", 50, 0);
    Run(3);
    EXPECT_FLOAT_EQ(rig_->GetBoneWorldMatrix("Arm")->m[6], 50);
    EXPECT_FLOAT_EQ(rig_->GetBoneWorldMatrix("Barrel")->m[6], 50) << "children follow at once";
    rig_->SetBoneScale("Arm", 2, 3);
    EXPECT_FLOAT_EQ(rig_->GetBoneLocalMatrix("Arm")->m[0], 2);
    EXPECT_FLOAT_EQ(rig_->GetBoneLocalMatrix("Arm")->m[4], 3);
    rig_->SetBoneRotation("Arm", 0);
    EXPECT_FLOAT_EQ(rig_->GetBoneLocalMatrix("Arm")->m[0], 1) << "a rotation drops the scale";
    EXPECT_FLOAT_EQ(rig_->GetBoneLocalMatrix("Arm")->m[6], 50);

    // Once Idle plays, the animation places Arm again on the next update (x 32), so the override
    // made before it does not last.
    rig_->Play("Idle");
    rig_->SetBonePosition("Arm", 50, 0);
    Run(1);
    EXPECT_FLOAT_EQ(rig_->GetBoneWorldMatrix("Arm")->m[6], 32);
    // Unknown names and the indices 99, -1 and 7 are ignored without harm, and bone 7's world
    // matrix reads as the identity.
    rig_->SetBonePosition("Ghost", 1, 1);
    rig_->SetBonePositionAt(99, 1, 1);
    rig_->SetBoneRotationAt(-1, 1);
    rig_->SetBoneScaleAt(7, 1, 1);
    EXPECT_EQ(rig_->GetBoneWorldMatrix("Ghost"), nullptr);
    EXPECT_EQ(rig_->GetBoneWorldMatrixAt(7), Matrix());
}

// A setter places the bone and its subtree again; the result is what placing every bone
// from the root gives.
TEST_F(SpriteFrameInstanceTest, ALocalOverrideMovesTheBonesSubtreeAsAFullPlacementWould)
{
    // Both instances start from a root at (320, 240) with the same root rotation. Only "placed" is
    // updated, so "edited" must already match it through the setter's own subtree placement, for
    // each bone moved in turn.
    Matrix root;
    root.m[6] = 320;
    root.m[7] = 240;
    for (const char* name : {"Root", "Body", "Arm", "Barrel", "Muzzle", "Halo", "Label"}) {
        SpriteFrame edited(Services());
        SpriteFrame placed(Services());
        edited.Init(Rig(), root);
        placed.Init(Rig(), root);
        edited.SetBoneRotation("Root", 0.5f);
        placed.SetBoneRotation("Root", 0.5f);
        edited.SetBonePosition(name, 7, 9);
        placed.SetBonePosition(name, 7, 9);
        placed.Update(&root);  // every bone placed again from the root
        for (int bone = 0; bone < placed.GetBoneCount(); ++bone) {
            const Matrix expected = placed.GetBoneWorldMatrixAt(bone);
            const Matrix got = edited.GetBoneWorldMatrixAt(bone);
            for (int m = 0; m < 9; ++m)
                EXPECT_FLOAT_EQ(got.m[m], expected.m[m]) << name << " moved; bone " << bone << " m" << m;
        }
    }
}

// The instance colour multiplies each bone's own colour channel by channel: Body's 128 times red
// 255 gives 128, and times 0 gives 0 for green. An unknown bone reads opaque black.
TEST_F(SpriteFrameInstanceTest, TheInstanceColourModulatesEveryBonesOwnColour)
{
    const auto& body = static_cast<const SpriteFrameBoneRect&>(*rig_->GetBone(1));
    rig_->SetBoneColor("Body", Color(128, 128, 128, 255));
    rig_->SetColor(Color(255, 0, 0, 255));
    EXPECT_EQ(rig_->GetBoneColor("Body"), Color(128, 0, 0, 255));
    EXPECT_EQ(body.GetSprite()->GetVertices()[0].diffuse, Color(128, 0, 0, 255));
    EXPECT_EQ(rig_->GetBoneColor("Arm"), Color(255, 0, 0, 255));
    EXPECT_EQ(rig_->GetBoneColor("Ghost"), Color(0, 0, 0, 255));
    rig_->Play("Idle");
    // Whatever the Label's colour key sets, the instance's zero green and blue keep those channels
    // at 0.
    Run(31);  // the label's colour key turns it from white toward yellow
    const Color label = rig_->GetBoneColor("Label");
    EXPECT_EQ(label.r, 255);
    EXPECT_EQ(label.g, 0);
    EXPECT_EQ(label.b, 0);
}

// A file entry wins over the picture. Otherwise a rect bone gives its piece about its centre (a
// 16-pixel piece gives ±8), a ring gives a point at its outer radius 44, and a dummy, a missing
// index or -1 give the empty type.
TEST_F(SpriteFrameInstanceTest, CollideEntriesComeFromTheFileOrFromTheBonesPicture)
{
    struct Case {
        int bone;
        SPRITE_FRAME_COLLIDE_TYPE type;
        float values[4];
    };
    const Case cases[] = {
        {0, SPRITE_FRAME_COLLIDE_POINT, {12, 0, 0, 0}},   // file
        {1, SPRITE_FRAME_COLLIDE_RECT, {-6, -6, 6, 6}},   // file, not the picture's 8
        {2, SPRITE_FRAME_COLLIDE_LINE, {20, 4, 0, 0}},    // file
        {3, SPRITE_FRAME_COLLIDE_RECT, {-8, -8, 8, 8}},   // the piece about its centre
        {4, SPRITE_FRAME_COLLIDE_EMPTY, {0, 0, 0, 0}},    // a dummy
        {5, SPRITE_FRAME_COLLIDE_POINT, {44, 0, 0, 0}},   // the ring's outer radius
        {6, SPRITE_FRAME_COLLIDE_EMPTY, {0, 0, 0, 0}},    // file
        {7, SPRITE_FRAME_COLLIDE_EMPTY, {0, 0, 0, 0}},    // no such bone
        {-1, SPRITE_FRAME_COLLIDE_EMPTY, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SpriteFrameCollide collide = rig_->GetBoneCollide(c.bone);
        EXPECT_EQ(collide.type, c.type) << c.bone;
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(collide.values[v], c.values[v]) << c.bone << " value " << v;
    }
    EXPECT_EQ(rig_->GetBoneBounds("Barrel"), Rect(-8, -8, 8, 8));
    EXPECT_EQ(rig_->GetBoneBounds("Ghost"), Rect());
}

// Setters act only on bones of the right kind: text on Body and angle or index on Label are
// ignored. A ring angle of 7 is clamped to a whole turn, 2π.
TEST_F(SpriteFrameInstanceTest, TextsAnglesAndIndexesGoOnlyToTheBonesThatHaveThem)
{
    rig_->SetBoneText("Label", "HELLO");
    rig_->SetBoneText("Body", "ignored");
    rig_->SetBoneAngle("Halo", 7.0f);
    rig_->SetBoneAngle("Label", 1.0f);
    rig_->SetBoneIndex("Label", 4);
    const auto& label = static_cast<const SpriteFrameBoneFont&>(*rig_->GetBone(6));
    const auto& halo = static_cast<const SpriteFrameBoneRing&>(*rig_->GetBone(5));
    EXPECT_EQ(label.GetSprite()->text, "HELLO");
    EXPECT_EQ(label.GetSprite()->align, ALIGN_CC);
    EXPECT_FLOAT_EQ(halo.GetSprite()->GetArc(), kTwoPi) << "clamped to a whole turn";
    rig_->SetBoneAngle("Halo", 1.0f);
    EXPECT_FLOAT_EQ(halo.GetSprite()->GetArc(), 1.0f);
    // During Fire a Text key writes the label each update, so text set in between lasts only until
    // the next update.
    rig_->Play("Fire");
    Run(1);
    EXPECT_EQ(label.GetSprite()->text, "FIRE") << "a Text key replaces the text";
    rig_->SetBoneText("Label", "LATER");
    Run(1);
    EXPECT_EQ(label.GetSprite()->text, "FIRE");
}

// With no animations there is no player, so IsAnimeEnd is true here. On the rig, with no animation
// yet played, it was false.
TEST_F(SpriteFrameInstanceTest, AFileWithoutBonesOrAnimationsDoesNothing)
{
    const SpriteFrameFile* empty = LoadText("empty.xml", "<Nothing />");
    ASSERT_NE(empty, nullptr);
    SpriteFrame frame(Services());
    frame.Init(empty, Matrix());
    const Matrix root = Matrix::FromPosAngle(Vec2(5, 5), 1);
    frame.Update(&root);
    frame.Draw(Matrix());
    frame.Play("Any");
    frame.SetPause(true);
    frame.SetColor(Color(1, 2, 3, 4));
    EXPECT_EQ(frame.GetBoneCount(), 0);
    EXPECT_TRUE(frame.IsAnimeEnd()) << "no player: always at an end";
    EXPECT_FALSE(frame.IsPlaying());
    EXPECT_FALSE(frame.IsLoopFrameReached());
    EXPECT_EQ(frame.GetNotify("x"), nullptr);
    EXPECT_FALSE(frame.HasAnime("Any"));
    EXPECT_EQ(frame.FindBone("x"), -1);

    // Init with a null file is accepted, and Update, Draw and the collide query stay harmless.
    SpriteFrame unset(Services());
    unset.Init(nullptr, Matrix());
    unset.Update(nullptr);
    unset.Draw(Matrix());
    EXPECT_EQ(unset.GetBoneCollide(0).type, SPRITE_FRAME_COLLIDE_EMPTY);
}

// Rings need at least two points: Num of 1, 0 or -5 makes no ring sprite and an empty collide. A
// font the file lacks makes no font sprite.
TEST_F(SpriteFrameInstanceTest, RingsOfFewerThanTwoPointsAndUnknownFontsMakeNoDrawable)
{
    const SpriteFrameFile* file = LoadText("rings.xml", R"(<R>
  <Tex><Rig Path="Data/Texture/Rig.png" /></Tex>
  <Piece><Rect Name="Grey" Tex="Rig" Rect="80,0,96,16" /></Piece>
  <Bone>
    <Bone Name="Two" Piece="Grey" Radius="4,8" Num="2" />
    <Bone Name="One" Piece="Grey" Radius="4,8" Num="1" />
    <Bone Name="None" Piece="Grey" Radius="4,8" Num="0" />
    <Bone Name="Less" Piece="Grey" Radius="4,8" Num="-5" />
    <Bone Name="Text" Font="Missing" Text="x" />
    <Bone Name="Bare" Piece="Unknown" Center="3,3" />
  </Bone>
</R>)");
    ASSERT_NE(file, nullptr);
    SpriteFrame frame(Services());
    frame.Init(file, Matrix());
    const auto ring = [&frame](int i) { return static_cast<const SpriteFrameBoneRing&>(*frame.GetBone(i)).GetSprite(); };
    EXPECT_NE(ring(0), nullptr);
    EXPECT_EQ(frame.GetBoneCollide(0).type, SPRITE_FRAME_COLLIDE_POINT);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(ring(i), nullptr) << i;
        EXPECT_EQ(frame.GetBoneCollide(i).type, SPRITE_FRAME_COLLIDE_EMPTY) << i;
    }
    EXPECT_EQ(static_cast<const SpriteFrameBoneFont&>(*frame.GetBone(4)).GetSprite(), nullptr);
    // An unknown piece still makes a rect sprite with no size. Shifted by its Center of (3, 3),
    // its bounds collapse to (-3, -3, -3, -3).
    const auto& bare = static_cast<const SpriteFrameBoneRect&>(*frame.GetBone(5));
    ASSERT_NE(bare.GetSprite(), nullptr) << "a piece the file lacks still makes the sprite";
    EXPECT_EQ(bare.GetBounds(), Rect(-3, -3, -3, -3));
    frame.SetBoneText("Text", "y");
    frame.SetBoneAngle("One", 1);
    frame.Update(nullptr);
    frame.Draw(Matrix());
}

// Default services provide neither effects nor sounds, so the root's permanent effect and sound
// stay unset. The single record in effects_ comes from rig_, which SetUp built with the fixture's
// services.
TEST_F(SpriteFrameInstanceTest, WithoutServicesBonesStartNothing)
{
    SpriteFrame silent{SpriteFrameServices()};
    silent.Init(Rig(), Matrix());
    silent.Play("Fire");
    for (int i = 0; i < 12; ++i)
        silent.Update(nullptr);
    EXPECT_FALSE(silent.GetBone(0)->GetPermanentEffects().Entries().at(0).effect);
    EXPECT_FALSE(silent.GetBone(0)->GetPermanentSounds().Entries().at(0).sound);
    EXPECT_EQ(effects_.records.size(), 1u) << "only the fixture's own rig started one";
}

}  // namespace
