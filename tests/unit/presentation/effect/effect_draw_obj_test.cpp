/*
 * Drives each kind of effect particle draw object through EffectFixture and checks what it
 * produces. Sounds follow their effect's pause, visibility, pan and volume keys, and font
 * particles make text sprites in the effect's colour. Sprite particles queue their quads into the
 * draw list in runs, and index and UpdateEnable keys change a sprite's piece and freeze motion.
 * Sprite-frame particles animate a rig whose bones start real effects through EffectBoneHost. Most
 * tests build an effect from inline XML with LoadBody, create it at a position with At, and step
 * it with Frame, whose return value is compared against counts of things drawn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sound/sound.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_draw_obj_font.h"
#include "presentation/effect/effect_draw_obj_sprite_frame.h"
#include "presentation/effect/effect_draw_obj_sound.h"
#include "presentation/effect/effect_draw_obj_sprite.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

// The scratch folder links tests/ as well, for the fixtures' own sounds.
class EffectDrawObjects : public EffectFixture {
protected:
    // Links the source tree's tests folder into the scratch folder, so that "tests/fixtures/..."
    // sound and rig paths resolve.
    EffectDrawObjects() { std::filesystem::create_directory_symlink(std::string(QUILL_SOURCE_DIR) + "/tests", "tests"); }
};

using State = Tov::Sound::State;

// dynamic_cast yields null when the particle at index holds another kind of draw object, so a
// caller's ASSERT catches a wrong index instead of dereferencing it.
Tov::Sound* SoundOf(const EffectInstance& effect, int index)
{
    auto* draw = dynamic_cast<EffectDrawObjSound*>(effect.GetParticle(index)->GetDrawObj());
    return draw ? draw->GetSound() : nullptr;
}

TEST_F(EffectDrawObjects, SoundsPauseWithTheirEffectUnlessNoPause)
{
    // The effects group is set to full volume before any sound is made, so the particle's own Vol
    // of 0.5 is what the test reads back.
    sounds.SetGroupVolume(SoundManager::kGroupEffects, 1.0f);
    const EffectFile* file = LoadBody(
        "<Particle><Sound Name=\"Hum\" Path=\"Ping.wav\" Loop=\"true\" Vol=\"0.5\" />"
        "<Sound Name=\"Siren\" Path=\"tests/fixtures/data/Sound/Beep.wav\" Loop=\"true\" NoPause=\"true\" /></Particle>"
        "<Appear><A Particle=\"Hum\" /><B Particle=\"Siren\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    Frame();
    // Particles are indexed in Appear order, so A's Hum is particle 0 and B's Siren is particle 1.
    Tov::Sound* hum = SoundOf(*effect, 0);
    Tov::Sound* siren = SoundOf(*effect, 1);
    ASSERT_NE(hum, nullptr);
    ASSERT_NE(siren, nullptr);
    EXPECT_EQ(hum->GetGroup(), SoundManager::kGroupEffects);
    EXPECT_FLOAT_EQ(hum->GetVolume(), 0.5f);
    EXPECT_EQ(hum->GetState(), State::Playing);

    effect->SetPause(true);
    EXPECT_EQ(hum->GetState(), State::Paused);
    EXPECT_EQ(siren->GetState(), State::Playing) << "a NoPause sound keeps playing";
    effect->SetPause(false);
    EXPECT_EQ(hum->GetState(), State::Playing);

    // Visibility is kept apart from pause: hiding the effect mutes its sounds without pausing
    // them.
    effect->SetVisible(false);
    EXPECT_TRUE(hum->IsMuted());
    effect->SetVisible(true);
    EXPECT_FALSE(hum->IsMuted());

    // A sound stopped by hand stays stopped through a later pause and unpause of its effect.
    hum->Stop();
    effect->SetPause(true);
    EXPECT_EQ(hum->GetState(), State::Stopped) << "a stopped sound is left alone";
    effect->SetPause(false);
    EXPECT_EQ(hum->GetState(), State::Stopped);

    effect->End();
    Frame();
    EXPECT_EQ(siren->GetState(), State::Stopped) << "the sound stops when its particle goes";
    // The sound count is checked after the sound manager's own update, which is when stopped
    // sounds are expected to be gone from it.
    sounds.Update();
    EXPECT_EQ(sounds.GetSoundCount(), 0u);
}

TEST_F(EffectDrawObjects, PanFollowsTheParticleAcrossThePicture)
{
    // Only Pan is emitted; Still is defined in a second Particle block and never appears.
    const EffectFile* file = LoadBody(
        "<Particle><Sound Name=\"Pan\" Path=\"Ping.wav\" Pan=\"true\" Loop=\"true\" /></Particle>"
        "<Particle><Sound Name=\"Still\" Path=\"tests/fixtures/data/Sound/Beep.wav\" Loop=\"true\" /></Particle>"
        "<Appear><A Particle=\"Pan\"><Follow /></A></Appear>");
    // Pan runs linearly across a picture 640 wide, from -1 at x 0 through 0 at x 320 to 1 at x
    // 640, so x 480 gives 0.5.
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(480, 100)));
    Frame();
    Tov::Sound* sound = SoundOf(*effect, 0);
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->GetPan(), 0.5f);
    struct Case {
        float x;
        float pan;
    };
    for (const Case c : {Case{0, -1}, Case{320, 0}, Case{640, 1}}) {
        // Follow makes the particle track the effect's matrix, so moving the effect moves the
        // sound's pan on the next frame.
        effect->SetMatrix(At(c.x, 0));
        Frame();
        EXPECT_FLOAT_EQ(sound->GetPan(), c.pan) << c.x;
    }
}

TEST_F(EffectDrawObjects, VolumeKeysReachTheSound)
{
    sounds.SetGroupVolume(SoundManager::kGroupEffects, 1.0f);
    const EffectFile* file = LoadBody(
        "<Particle><Sound Name=\"Fade\" Path=\"Ping.wav\" Loop=\"true\">"
        "<TimeKey><Vol Frame=\"0\" Vol=\"1\" /><Vol Frame=\"10\" Vol=\"0\" /></TimeKey></Sound></Particle>"
        "<Appear><A Particle=\"Fade\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    for (int i = 0; i < 5; ++i)
        Frame();
    // The keys go from 1 at frame 0 to 0 at frame 10. Five frames run counters 0 to 4, so the
    // volume is 1 − 4/10 = 0.6.
    EXPECT_FLOAT_EQ(SoundOf(*effect, 0)->GetVolume(), 0.6f) << "the update with counter 4";
}

TEST_F(EffectDrawObjects, FontParticlesDrawTheirTextInTheirColour)
{
    const EffectFile* file = LoadBody(
        "<Font><F Path=\"Data/Font/Small.xml\" /></Font>"
        "<Particle><Font Name=\"Word\" Font=\"Small\" Text=\"Hit!\" Align=\"CC\" Phase=\"7\" Blend=\"ADD\""
        " Color=\"255,0,0,255\" />"
        "<Font Name=\"Lost\" Font=\"Nothing\" Text=\"x\" /></Particle>"
        "<Appear><A Particle=\"Word\" /><B Particle=\"Lost\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 60)));
    // The effect's colour multiplies the particle's: 255,0,0,255 times 255,255,255,128 gives
    // 255,0,0,128, as checked below.
    effect->SetColor(Color(255, 255, 255, 128));
    EXPECT_EQ(Frame(), 4) << "the text's four letters; a font that is not found shows nothing";
    auto* draw = dynamic_cast<EffectDrawObjFont*>(effect->GetParticle(0)->GetDrawObj());
    ASSERT_NE(draw, nullptr);
    const Tov::FontSprite& sprite = *draw->GetSprite();
    EXPECT_EQ(sprite.text, "Hit!");
    EXPECT_EQ(sprite.align, ALIGN_CC);
    EXPECT_EQ(sprite.GetPriority(), 7);
    EXPECT_EQ(sprite.GetBlendMode(), BLEND_ADD);
    EXPECT_EQ(sprite.color, Color(255, 0, 0, 128));
    // m[6] and m[7] hold the translation, here the effect's At(100, 60).
    EXPECT_EQ(sprite.matrix.m[6], 100.0f);
    EXPECT_EQ(sprite.matrix.m[7], 60.0f);
    effect->SetVisible(false);
    EXPECT_EQ(Frame(), 0);
}

// Sprites queue by their quads, in runs that other drawings of their priority break.
TEST_F(EffectDrawObjects, SpriteParticlesQueueTogetherAroundTheirEffectsOtherDrawings)
{
    const EffectFile* file = LoadBody(
        "<Font><F Path=\"Data/Font/Small.xml\" /></Font>"
        "<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" End=\"60\" />"
        "<Sprite Name=\"Glow\" Piece=\"Half\" Blend=\"ADD\" End=\"60\" />"
        "<Sprite Name=\"Above\" Piece=\"Half\" Phase=\"3\" End=\"60\" />"
        "<Font Name=\"Word\" Font=\"Small\" Text=\"Hit!\" End=\"60\" /></Particle>"
        "<Appear><A Particle=\"Spark\" Num=\"20\" /><B Particle=\"Above\" Num=\"2\" />"
        "<C Particle=\"Glow\" Num=\"10\" /><D Particle=\"Word\" /><E Particle=\"Spark\" Num=\"5\" /></Appear>");
    TrackingPtr<EffectInstance> first(effects.Create(file, At(100, 60)));
    TrackingPtr<EffectInstance> second(effects.Create(file, At(300, 200)));
    effects.Update();
    effects.Draw();
    // The first's Spark and Glow, its Above, its text, its last Sparks with the second's Spark
    // and Glow (its Above joins the first's), the second's text, its last Sparks.
    EXPECT_EQ(DrawList::Current()->Size(), 6u);
    // Clears the earlier records, so that only this flush is counted.
    fake.device->records.clear();
    DrawList::Current()->Flush(fake.Device());
    // Each effect has 20 + 2 + 10 + 5 sprite quads and 4 letters, 41 in all. The recording device
    // logs one Draw per quad or letter, even though the list holds only 6 entries.
    EXPECT_EQ(fake.device->Count(platform::RecordingDrawDevice::Call::Draw), 2 * (20 + 2 + 10 + 4 + 5));
}

// The list holds the sprites themselves: an update, which may delete particles, takes them out.
TEST_F(EffectDrawObjects, AnUpdateBeforeTheListIsDrawnTakesTheSpritesOut)
{
    const EffectFile* file = LoadBody("<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" End=\"2\" /></Particle>"
                                      "<Appear><A Particle=\"Spark\" Num=\"3\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 60)));
    effects.Update();
    effects.Draw();
    // All three sparks' quads sit in a single list entry.
    ASSERT_EQ(DrawList::Current()->Size(), 1u);
    // These two further updates carry the particles past their End of 2, which deletes them and
    // with them their queued sprites.
    effects.Update();
    effects.Update();
    EXPECT_EQ(effect->GetParticleCount(), 0) << "all three gone";
    EXPECT_EQ(DrawList::Current()->Size(), 0u);
    // Drawing the list now finds nothing, so no sprite of a deleted particle is reached.
    EXPECT_EQ(DrawOnly(), 0);
}

TEST_F(EffectDrawObjects, IndexKeysChangeTheSpritesPiece)
{
    // The Index keys override the sprite's Index of 2 from the first frame on. They step one piece
    // per frame from 4 at frame 0 to 8 at frame 4, then hold 8, giving 4, 5, 6, 7, 8, 8.
    const EffectFile* file = Load("Grid",
        "<Tex><T Path=\"Data/Texture/Particle.png\" /></Tex>"
        "<Piece><Page Name=\"Grid\" Tex=\"Particl\" Rect=\"0,0,8,8\" Line=\"4\" Max=\"15\" /></Piece>"
        "<Particle><Sprite Name=\"P\" Piece=\"Grid\" Index=\"2\">"
        "<TimeKey><Index Frame=\"0\" Index=\"4\" /><Index Frame=\"4\" Index=\"8\" /></TimeKey></Sprite></Particle>"
        "<Appear><A Particle=\"P\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    auto index = [&] {
        return dynamic_cast<EffectDrawObjSprite*>(effect->GetParticle(0)->GetDrawObj())->GetSprite()->GetPieceIndex();
    };
    std::vector<int> indexes;
    for (int i = 0; i < 6; ++i) {
        Frame();
        indexes.push_back(index());
    }
    EXPECT_EQ(indexes, (std::vector<int>{4, 5, 6, 7, 8, 8}));
}

TEST_F(EffectDrawObjects, UpdateEnableKeysFreezeTheMotion)
{
    // Speed 1 moves the particle 1 along m[7] each update. Motion is off from counter 2 and back
    // on at counter 5, so frames 0–1 reach 2, frames 2–4 stay at 2, and frames 5–6 reach 3 and 4.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\"><TimeKey><UpdateEnable Frame=\"2\" Flag=\"false\" Intp=\"Fix\" />"
        "<UpdateEnable Frame=\"5\" Intp=\"Fix\" /></TimeKey></Dummy></Particle>"
        "<Appear><A Particle=\"P\"><Velocity Speed=\"1\" /></A></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    std::vector<float> ys;
    for (int i = 0; i < 7; ++i) {
        Frame();
        ys.push_back(effect->GetParticle(0)->GetMatrix().m[7]);
    }
    EXPECT_EQ(ys, (std::vector<float>{1, 2, 2, 2, 2, 3, 4}));
}

TEST_F(EffectDrawObjects, FrameParticlesAnimateASpriteFrameWhoseBonesStartRealEffects)
{
    // host is local, so it is detached at the end of the test, before it is destroyed, and the
    // manager never keeps a pointer to it.
    EffectBoneHost host(effects);
    effects.SetBoneEffectHost(&host);
    const EffectFile* file = LoadBody(
        "<Particle><Frame Name=\"Rig\" Path=\"tests/fixtures/data/Sprite/TestRig.xml\" Anime=\"Idle\" />"
        "<Frame Name=\"Gone\" Path=\"Data/Sprite/Absent.xml\" Anime=\"Idle\" /></Particle>"
        "<Appear><A Particle=\"Rig\"><Follow /></A><B Particle=\"Gone\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(320, 240)));
    const int drawn = Frame();
    EXPECT_GT(drawn, 3) << "the rig's body, arm, barrel, halo and label";
    // GetParticle(0) is the Rig particle from A, following the effect; GetParticle(1) is Gone from
    // B.
    auto* rig = dynamic_cast<EffectDrawObjSpriteFrame*>(effect->GetParticle(0)->GetDrawObj());
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->GetSpriteFrame(), nullptr);
    EXPECT_EQ(rig->GetSpriteFrame()->GetAnimeName(), ShortKey("Idle"));
    auto* gone = dynamic_cast<EffectDrawObjSpriteFrame*>(effect->GetParticle(1)->GetDrawObj());
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->GetSpriteFrame(), nullptr) << "a missing file makes no sprite frame";
    EXPECT_EQ(effects.GetInstanceCount(), 2u) << "the rig's root bone started its spark effect";
    // Starting the bone's effect loaded its file under the key RigSpar.
    EXPECT_NE(resources.Find(RESOURCE_EFFECT, "RigSpar"), nullptr);

    effect->SetMatrix(At(100, 100));
    Frame();
    // m[6] is the x translation of the rig's root, moved by the particle it follows.
    EXPECT_EQ(rig->GetSpriteFrame()->GetRoot().m[6], 100.0f) << "the sprite frame follows its particle";
    effect->SetVisible(false);
    EXPECT_FALSE(rig->GetSpriteFrame()->IsVisible());
    EXPECT_EQ(DrawOnly(), 0);
    effect->SetVisible(true);
    effect->SetColor(Color(0, 255, 0, 255));
    EXPECT_EQ(rig->GetSpriteFrame()->GetColor(), Color(0, 255, 0, 255));
    effects.SetBoneEffectHost(nullptr);
}

TEST_F(EffectDrawObjects, TheBoneHostPlaysTheEffectsASpriteFrameFileNames)
{
    EffectBoneHost host(effects);
    SpriteFrameResource* rig = resources.LoadOrShare<SpriteFrameResource>("tests/fixtures/data/Sprite/TestRig.xml");
    ASSERT_NE(rig, nullptr);
    // Spawn looks the key up among the effects the sprite frame file names, and starts that effect
    // with the given matrix and colour.
    std::unique_ptr<BoneEffect> spark = host.Spawn(*rig->Get(), "RigSpar", At(50, 60), Color(255, 0, 0, 255));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(host.Spawn(*rig->Get(), "Nothing", At(0, 0), Color()), nullptr) << "a key the file does not name";
    EXPECT_TRUE(spark->IsAlive());
    // Follow moves the running effect to the new matrix before the update.
    spark->Follow(At(70, 80));
    effects.Update();
    spark->SetPause(true);
    spark->SetVisible(false);
    spark->End();
    // IsAlive reports false right after End, without waiting for an update.
    EXPECT_FALSE(spark->IsAlive());
    effects.Update();
    EXPECT_FALSE(spark->IsAlive()) << "the effect is gone; the handle stays safe";
    // These calls go to a handle whose effect an update has already removed, and the test expects
    // them to be harmless.
    spark->Stop();
    // Gives back the reference that LoadOrShare took.
    rig->Release();
}

}  // namespace
