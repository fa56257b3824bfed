/*
 * Tests the effect runtime end to end through the fixture: an effect file is loaded from XML text,
 * the manager makes instances from it, and each Frame call advances them and returns the count
 * that the tests treat as sprites drawn. The tests fix the lifetime rules: endless effects live
 * only while a TrackingPtr holds them, and ended instances are deleted one update later and clear
 * their trackers. Pause, Stop, End and the manager's update and draw switches freeze, wind down or
 * hide effects. Further tests cover particle order, key playback, nested effects and their nesting
 * limit, colour multiplication, lookup by emitter name and the manager's caps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/effect/effect_draw_obj_effect.h"
#include "presentation/effect/effect_draw_obj_sprite.h"
#include "presentation/effect/effect_handle_list.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

using EffectRuntime = EffectFixture;

// Looping effect used by several tests: Glow has no End and is emitted once by A, while Spark
// lives 10 frames and B emits one every 5 frames, so at counter 6 the glow and the sparks born at
// 0 and 5 are alive, three in all.
constexpr const char* kLoopingFile =
    "<Effect Loop=\"true\" />"
    "<Particle><Sprite Name=\"Glow\" Piece=\"Dot\" /><Sprite Name=\"Spark\" Piece=\"Half\" End=\"10\" /></Particle>"
    "<Appear><A Particle=\"Glow\" /><B Particle=\"Spark\" Frame=\"0,1000\" Interval=\"5\" /></Appear>";

TEST_F(EffectRuntime, ALoopingEffectPlaysOnlyWhileSomebodyTracksIt)
{
    const EffectFile* file = LoadBody(kLoopingFile);
    ASSERT_NE(file, nullptr);
    // Only the first instance is held by a tracker; the raw pointer of the second keeps nothing
    // alive.
    TrackingPtr<EffectInstance> tracked(effects.Create(file, At(100, 100)));
    EffectInstance* untracked = effects.Create(file, At(200, 100));
    ASSERT_NE(untracked, nullptr);
    // DrawOnly draws without updating, and a new instance has emitted nothing until the manager
    // updates it.
    EXPECT_EQ(DrawOnly(), 0) << "nothing is emitted before the manager's next update";

    EXPECT_EQ(Frame(), 2) << "the tracked one shows its glow and first spark; the untracked one nothing";
    EXPECT_TRUE(untracked->IsEnded()) << "an untracked endless effect ends in its first update";
    EXPECT_EQ(untracked->GetParticleCount(), 0);
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(effects.GetInstanceCount(), 1u) << "the ended one is deleted at the next update";

    // Frames above used counters 0 and 1; this loop runs counters 2 to 5, so the next Frame is
    // counter 6.
    for (int frame = 2; frame < 6; ++frame)
        Frame();
    EXPECT_EQ(Frame(), 3) << "frame 6: the glow and the sparks of frames 0 and 5";
    EffectInstance* playing = tracked.Get();
    // With its only tracker reset, the looping effect starts to wind down at the next update.
    tracked.Reset();
    EXPECT_EQ(Frame(), 2) << "winding down: the endless glow vanishes at once, the live sparks fly on";
    EXPECT_FALSE(playing->IsEnded());
    EXPECT_EQ(playing->GetParticleCount(), 3) << "nothing new was emitted";
    // frames counts Frame calls since the tracker was reset, the one above included; 11 calls
    // reach counter 17, where the instance count first drops to zero.
    int frames = 1;
    while (effects.GetInstanceCount() != 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 11) << "the spark of frame 5 finishes in frame 15, the effect ends in 16 and goes in 17";
}

// Endless means Loop or End 0; only an endless effect needs somebody to track it.
TEST_F(EffectRuntime, AnEffectWithoutAnEndWindsDownUnlessTracked)
{
    // One row per header: whether a tracker holds the instance, and whether the first update must
    // already end it.
    struct Case {
        const char* header;
        bool tracked;
        bool ends_in_first_update;
    };
    // An empty header gives no Effect element and is expected to act like End 0, which is endless;
    // End 50 without Loop is finite and plays on untracked.
    const Case cases[] = {
        {"<Effect End=\"0\" />", false, true},
        {"", false, true},
        {"<Effect End=\"0\" />", true, false},
        {"<Effect End=\"50\" />", false, false},
        {"<Effect End=\"50\" Loop=\"true\" />", false, true},
        {"<Effect End=\"50\" Loop=\"true\" />", true, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.header) + (c.tracked ? " tracked" : " untracked");
        const EffectFile* file = LoadBody(std::string(c.header) +
                                          "<Particle><Sprite Name=\"P\" Piece=\"Dot\" End=\"20\" /></Particle>"
                                          "<Appear><A Particle=\"P\" /></Appear>");
        EffectInstance* effect = effects.Create(file, Matrix::kIdentity);
        // A TrackingPtr built from null tracks nothing, so untracked rows hold no tracker at all.
        TrackingPtr<EffectInstance> held(c.tracked ? effect : nullptr);
        const int drawn = Frame();
        EXPECT_EQ(effect->IsEnded(), c.ends_in_first_update) << what;
        // The single sprite P is drawn once unless the effect ended in this same update.
        EXPECT_EQ(drawn, c.ends_in_first_update ? 0 : 1) << what;
        // Releasing the files between rows also removes the row's instances, as the clearing test
        // below shows, so each row starts with an empty manager.
        ReleaseFiles();
    }
}

TEST_F(EffectRuntime, ALoopingParticlePlaysItsKeysFromTheStartAgain)
{
    // End 6 with Loop: counters 0 to 5, then 0 again. Red from 0, blue from 3.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\" End=\"6\" Loop=\"true\"><TimeKey>"
        "<Color Frame=\"0\" Color=\"255,0,0,255\" Intp=\"Fix\" /><Color Frame=\"3\" Color=\"0,0,255,255\" Intp=\"Fix\" />"
        "</TimeKey></Dummy></Particle><Appear><A Particle=\"P\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    const Color red(255, 0, 0, 255);
    const Color blue(0, 0, 255, 255);
    // Ten updates, counters 0 to 5 and then 0 to 3 again: three reds, three blues, then the same
    // pattern restarting.
    const std::vector<Color> expected = {red, red, red, blue, blue, blue, red, red, red, blue};
    std::vector<Color> seen;
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Frame();
        // The Dummy is the only particle, so index 0 is always it.
        seen.push_back(effect->GetParticle(0)->GetColor());
    }
    // The update that loops (counter 6) resets the keys: the red key at 0 plays again.
    EXPECT_EQ(seen, expected);
}

TEST_F(EffectRuntime, StopResumesAPausedEffectAndLetsItsFiniteParticlesFinish)
{
    // Spark lives 4 frames and is emitted at every counter from 0; Ping is a looping sound with no
    // End, so it never finishes on its own.
    const EffectFile* file = LoadBody(
        "<Effect Loop=\"true\" />"
        "<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" End=\"4\" />"
        "<Sound Name=\"Ping\" Path=\"Ping.wav\" Loop=\"true\" /></Particle>"
        "<Appear><A Particle=\"Spark\" Frame=\"0,100\" /><B Particle=\"Ping\" /></Appear>");
    ASSERT_NE(file, nullptr);
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    // Counters 0 and 1: two sparks alive, and the sound has started.
    Frame();
    Frame();
    // Reading the sound calls here empties the record, so the check below sees only what the pause
    // produced.
    SoundCalls();
    effect->SetPause(true);
    EXPECT_EQ(SoundCalls(), std::vector<std::string>{"1 Stop"}) << "pausing stops the voice";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Frame(), 2) << "paused: frozen but drawn";
    // The counter stayed at 2 through ten paused frames.
    EXPECT_EQ(effect->GetFrame(), 2u);

    effect->Stop();
    EXPECT_FALSE(effect->IsPaused());
    EXPECT_EQ(SoundCalls(), std::vector<std::string>{"1 Play"}) << "Stop resumes the sound first";
    // Counter 2: emission is over, and the sparks born at 0 and 1 are still drawn.
    EXPECT_EQ(Frame(), 2) << "stopping: no emission, the two live sparks go on";
    EXPECT_EQ(Frame(), 2);
    // Counter 4: the spark of counter 0 has been drawn at counters 0 to 3 and goes; the one of
    // counter 1 goes at 5.
    EXPECT_EQ(Frame(), 1) << "the spark of frame 0 lived its 4 frames, the pause not counted";
    EXPECT_EQ(Frame(), 0);
    EXPECT_TRUE(effect) << "the endless sound particle does not hold the effect";
    EXPECT_TRUE(SoundCalls().empty());
    // With only the endless sound left, this update ends the effect; the next one deletes it.
    Frame();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsEnded());
    Frame();
    EXPECT_FALSE(effect) << "an ended effect is deleted and its trackers cleared";
    EXPECT_EQ(SoundCalls(), std::vector<std::string>{"1 Stop"}) << "the sound stops with its particle";
}

TEST_F(EffectRuntime, EndHidesTheEffectInTheSameFrame)
{
    const EffectFile* file = LoadBody(kLoopingFile);
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    EXPECT_EQ(Frame(), 2);
    // End marks the instance ended at once, and the draw right after shows nothing, yet the
    // tracker still sees it until the next update deletes it.
    effect->End();
    EXPECT_TRUE(effect->IsEnded());
    EXPECT_EQ(DrawOnly(), 0);
    EXPECT_TRUE(effect);
    EXPECT_EQ(Frame(), 0);
    EXPECT_FALSE(effect);
    EXPECT_EQ(effects.GetInstanceCount(), 0u);
}

TEST_F(EffectRuntime, WithTheUpdateSwitchOffEffectsFreezeButAreDrawn)
{
    // Each spark moves by Speed 1 per update, and Frame 0,100 emits one spark at every counter.
    const EffectFile* file = LoadBody(
        "<Effect End=\"50\" />"
        "<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" End=\"20\" /></Particle>"
        "<Appear><A Particle=\"Spark\" Frame=\"0,100\"><Velocity Speed=\"1\" /></A></Appear>");
    EffectInstance* effect = effects.Create(file, Matrix::kIdentity);
    Frame();
    Frame();
    // m[7] is read here as the particle's y position.
    const float y = effect->GetParticle(0)->GetMatrix().m[7];
    effects.SetUpdateEnable(false);
    // Made while updates are off, this instance gets no update and so emits nothing.
    EffectInstance* late = effects.Create(file, Matrix::kIdentity);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(effect->GetFrame(), 2u);
    EXPECT_EQ(effect->GetParticle(0)->GetMatrix().m[7], y);
    EXPECT_EQ(late->GetParticleCount(), 0) << "a new effect waits too";
    effects.SetUpdateEnable(true);
    // Resumed: the first effect adds a third spark and the late one its first, 2 + 1 + 1 = 4.
    EXPECT_EQ(Frame(), 4);
    EXPECT_EQ(effect->GetParticle(0)->GetMatrix().m[7], y + 1.0f);
    effects.SetDrawEnable(false);
    // With drawing off the update still runs, but nothing is counted as drawn.
    EXPECT_EQ(Frame(), 0);
}

TEST_F(EffectRuntime, EmissionEndsAtTheEffectsEndAndTheCounterLoops)
{
    // Emission is asked for counters 0 to 59, but the effect's End of 30 cuts it to counters 0 to
    // 29; every Dummy lives 100 frames, so all 30 are still there at 60.
    const EffectFile* clipped = LoadBody(
        "<Effect End=\"30\" />"
        "<Particle><Dummy Name=\"P\" End=\"100\" /></Particle>"
        "<Appear><A Particle=\"P\" Frame=\"0,59\" /></Appear>");
    EffectInstance* effect = effects.Create(clipped, Matrix::kIdentity);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(effect->GetParticleCount(), 30) << "emits only in frames 0 to 29";
    EXPECT_TRUE(effect->IsStopping());
    ReleaseFiles();

    // End 100 with LoopFrame 20: counters run 0 to 99, then loop back to 20 and run to 99 again,
    // over and over.
    const EffectFile* looping = LoadBody("<Effect End=\"100\" Loop=\"true\" LoopFrame=\"20\" />");
    TrackingPtr<EffectInstance> loop(effects.Create(looping, Matrix::kIdentity));
    std::vector<std::uint32_t> counters;
    for (int i = 0; i < 200; ++i) {
        Frame();
        // GetFrame reads one past the counter of the last update, for example 2 after two updates,
        // so subtracting 1 gives that counter.
        counters.push_back(loop->GetFrame() - 1);
    }
    std::vector<std::uint32_t> expected;
    for (std::uint32_t f = 0; f < 100; ++f)
        expected.push_back(f);
    // Expected: 0 to 99 once, then 20 to 99 repeated until 200 entries, that is 100 + 80 + 20.
    while (expected.size() < 200) {
        for (std::uint32_t f = 20; f < 100 && expected.size() < 200; ++f)
            expected.push_back(f);
    }
    EXPECT_EQ(counters, expected);
}

TEST_F(EffectRuntime, AParticleWithEnd30IsUpdated31TimesAndDrawn30)
{
    // End 1 emits only at counter 0, so exactly one spark of End 30 exists.
    const EffectFile* file = LoadBody(
        "<Effect End=\"1\" />"
        "<Particle><Sprite Name=\"Spark\" Piece=\"Dot\" End=\"30\" /></Particle>"
        "<Appear><A Particle=\"Spark\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    int drawn = 0;
    for (int i = 0; i < 30; ++i)
        drawn += Frame();
    EXPECT_EQ(drawn, 30);
    ASSERT_EQ(effect->GetParticleCount(), 1);
    EXPECT_EQ(effect->GetParticle(0)->GetFrame(), 30u) << "updated with counters 0 to 29 so far";
    // Counter 30 is the 31st update: the particle's End is reached, so it goes before being drawn.
    EXPECT_EQ(Frame(), 0) << "the update with counter 30 finishes it";
    EXPECT_EQ(effect->GetParticleCount(), 0);
    // Once no finite particle is left, this update ends the effect; the one after deletes it.
    Frame();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->IsEnded()) << "a finite effect ends when its last finite particle has gone";
    Frame();
    EXPECT_FALSE(effect);
}

TEST_F(EffectRuntime, ParticlesKeepTheirEmissionOrderWhenSomeOfThemFinish)
{
    const EffectFile* file = LoadBody(
        "<Effect End=\"100\" />"
        "<Particle><Sprite Name=\"Short\" Piece=\"Dot\" End=\"3\" /><Sprite Name=\"Long\" Piece=\"Half\" End=\"9\" />"
        "</Particle><Appear><A Name=\"A\" Particle=\"Short\" /><B Name=\"B\" Particle=\"Long\" />"
        "<C Name=\"C\" Particle=\"Short\" /><D Name=\"D\" Particle=\"Long\" /><E Name=\"E\" Particle=\"Long\" />"
        "<F Name=\"F\" Particle=\"Short\" /><G Name=\"G\" Particle=\"Short\" Frame=\"4\" />"
        "<H Name=\"H\" Particle=\"Long\" Frame=\"4\" /><I Name=\"I\" Particle=\"Short\" Frame=\"4\" />"
        "</Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    const auto emitters = [&] {
        // Concatenates each particle's emitter name in particle order.
        std::string names;
        for (int i = 0; i < effect->GetParticleCount(); ++i)
            names += effect->GetParticle(i)->GetAppear()->name.Text();
        return names;
    };
    // The sprites reach the device in the particles' order: a 32 pixel dot or a 16 pixel half.
    const auto drawn_sizes = [&] {
        // Records are cleared after Draw so only the flush's draws are read; a width over 20 marks
        // a Dot, so 'S' for Short and 'L' for Long.
        effects.Draw();
        fake.device->records.clear();
        DrawList::Current()->Flush(fake.Device());
        std::string sizes;
        for (const auto& draw : fake.device->Draws())
            sizes += draw.vertices[1].x - draw.vertices[0].x > 20 ? 'S' : 'L';
        return sizes;
    };
    // Update alone, without a draw, so that drawn_sizes below does the only draw of counter 0.
    effects.Update();
    EXPECT_EQ(emitters(), "ABCDEF");
    EXPECT_EQ(drawn_sizes(), "SLSLLS");
    for (int frame = 1; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(emitters(), "BDEGHI") << "the short ones went, the next ones came behind";
    EXPECT_EQ(drawn_sizes(), "LLLSLS");
    // Counters 5 to 7: G and I, born at 4, go at counter 7, leaving B, D, E and H.
    for (int frame = 5; frame < 8; ++frame)
        Frame();
    EXPECT_EQ(emitters(), "BDEH");
    EXPECT_EQ(drawn_sizes(), "LLLL");
}

TEST_F(EffectRuntime, TheLastKeyOfTheVelocityChannelIsAConstantAcceleration)
{
    // The only Velocity key is also the last one, so it is added to the velocity at every update;
    // the emitter's Velocity starts it at zero.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\"><TimeKey><Velocity Velocity=\"0,1\" /></TimeKey></Dummy></Particle>"
        "<Appear><A Particle=\"P\"><Velocity /></A></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    std::vector<float> positions;
    for (int i = 0; i < 5; ++i) {
        Frame();
        positions.push_back(effect->GetParticle(0)->GetMatrix().m[7]);
    }
    // The velocity grows by 1 each update, 1, 2, 3, 4, 5, and the positions are their running
    // sums.
    EXPECT_EQ(positions, (std::vector<float>{1, 3, 6, 10, 15}));
}

TEST_F(EffectRuntime, NestedEffectsStartInTheFrameTheirParticleIsBorn)
{
    // The particle Nest carries an inline effect of End 3 with one endless Egg sprite; Follow
    // offsets it by 5 in x from the particle.
    const EffectFile* file = LoadBody(
        "<Particle><Effect Name=\"Nest\" End=\"3\">"
        "  <Particle><Sprite Name=\"Egg\" Piece=\"Half\" /></Particle><Appear><A Particle=\"Egg\" /></Appear>"
        "</Effect></Particle>"
        "<Appear><A Particle=\"Nest\"><Follow Pos=\"5,0\" /></A></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 50)));
    EXPECT_EQ(Frame(), 1) << "the nested effect emitted and drew in the frame it was made";
    // The outer instance plus the nested one made by its particle.
    EXPECT_EQ(effects.GetInstanceCount(), 2u);
    EffectInstance* nested = nullptr;
    {
        // A particle that carries an effect draws through an EffectDrawObjEffect, which holds the
        // nested instance.
        auto* draw = dynamic_cast<EffectDrawObjEffect*>(effect->GetParticle(0)->GetDrawObj());
        ASSERT_NE(draw, nullptr);
        nested = draw->GetNested();
    }
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetNesting(), 1);
    // m[6] is read here as the x position: 100 from the outer matrix plus the Follow offset of 5.
    EXPECT_EQ(nested->GetMatrix().m[6], 105.0f);
    effect->SetMatrix(At(200, 50));
    EXPECT_EQ(Frame(), 1);
    // The outer effect moved to x 200, so the nested one follows to 205 within one Frame.
    EXPECT_EQ(nested->GetMatrix().m[6], 205.0f) << "the nested effect moves with its particle";
    effect->SetColor(Color(255, 0, 0, 255));
    EXPECT_EQ(nested->GetColor(), Color(255, 0, 0, 255));
    effect->SetVisible(false);
    EXPECT_FALSE(nested->IsVisible());
    EXPECT_EQ(DrawOnly(), 0);
    effect->SetVisible(true);
    effect->End();
    EXPECT_TRUE(nested->IsEnded()) << "End reaches the nested effect";
    Frame();
    // The outer effect and the nested one are both deleted in one update.
    EXPECT_EQ(effects.GetInstanceCount(), 0u);
}

TEST_F(EffectRuntime, WhenItsParticleGoesANestedEffectIsStopped)
{
    // Fount's particle lives 5 frames; its nested effect would emit a 50-frame drop at each
    // counter up to 99.
    const EffectFile* file = LoadBody(
        "<Particle><Effect Name=\"Fount\" End=\"5\">"
        "  <Effect End=\"100\" />"
        "  <Particle><Sprite Name=\"Drop\" Piece=\"Half\" End=\"50\" /></Particle>"
        "  <Appear><A Particle=\"Drop\" Frame=\"0,99\" /></Appear>"
        "</Effect></Particle>"
        "<Appear><A Particle=\"Fount\" /></Appear>");
    TrackingPtr<EffectInstance> outer(effects.Create(file, Matrix::kIdentity));
    Frame();
    auto* draw = dynamic_cast<EffectDrawObjEffect*>(outer->GetParticle(0)->GetDrawObj());
    ASSERT_NE(draw, nullptr);
    TrackingPtr<EffectInstance> nested(draw->GetNested());
    // Counters 1 to 10: the Fount particle goes at counter 5, and the nested effect then stops
    // emitting.
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->IsStopping()) << "a finite nested effect would play to its End unless stopped";
    EXPECT_EQ(nested->GetParticleCount(), 5) << "its drops of frames 0 to 4 fly on; the particle went in frame 5";
}

TEST_F(EffectRuntime, AnEffectThatContainsItselfStopsAtTheNestingLimit)
{
    // The inner effect names a file that is missing, so its lookup falls back to the
    // parent's inline effect of the same key: itself.
    const EffectFile* file = LoadBody(
        "<Particle><Effect Name=\"Again\">"
        "  <Particle><Effect Name=\"Loop\" Path=\"Again.xml\" /></Particle><Appear><A Particle=\"Loop\" /></Appear>"
        "</Effect></Particle>"
        "<Appear><A Particle=\"Again\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    Frame();
    // The self-containing chain adds one instance per nesting level until the limit, so the outer
    // instance plus kMaxNesting nested ones remain.
    EXPECT_EQ(effects.GetInstanceCount(), static_cast<std::size_t>(EffectManager::kMaxNesting) + 1);
}

TEST_F(EffectRuntime, InstanceColourTimesParticleColourReachesTheSprite)
{
    // The particle Lerps from 255,128,0,255 at frame 0 to 55,128,0,55 at frame 10.
    const EffectFile* file = LoadBody(
        "<Particle><Sprite Name=\"P\" Piece=\"Dot\" Color=\"255,128,0,255\">"
        "  <TimeKey><Color Frame=\"0\" Color=\"255,128,0,255\" /><Color Frame=\"10\" Color=\"55,128,0,55\" /></TimeKey>"
        "</Sprite></Particle><Appear><A Particle=\"P\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    // The instance colour is white with half alpha, so it only scales the alpha of what the
    // particle shows.
    effect->SetColor(Color(255, 255, 255, 128));
    auto vertex_colour = [&] {
        auto* draw = dynamic_cast<EffectDrawObjSprite*>(effect->GetParticle(0)->GetDrawObj());
        return draw->GetSprite()->GetVertices()[0].diffuse;
    };
    Frame();
    // 255,128,0,255 times 255,255,255,128 gives 255,128,0,128.
    EXPECT_EQ(vertex_colour(), Color(255, 128, 0, 128));
    for (int i = 0; i < 5; ++i)
        Frame();
    // Six updates reach counter 5, the middle of 0 to 10: red and alpha both go 255 toward 55, so
    // 155.
    EXPECT_EQ(effect->GetParticle(0)->GetColor(), Color(155, 128, 0, 155)) << "halfway through the Lerp";
    // Alpha 155 times 128 over 255 is 77 in integer division; red, green and blue are kept because
    // the instance's colour channels are 255.
    EXPECT_EQ(vertex_colour(), Color(155, 128, 0, 155 * 128 / 255));
}

TEST_F(EffectRuntime, ParticlesAreFoundByTheirEmittersName)
{
    // First emits two particles, indices 0 and 1, and Beam emits index 2; Ghost names a particle
    // that is not defined.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\" /></Particle>"
        "<Appear><A Name=\"First\" Particle=\"P\" Num=\"2\" /><B Name=\"Beam\" Particle=\"P\" />"
        "<C Name=\"Ghost\" Particle=\"Unnamed\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(10, 20)));
    Frame();
    ASSERT_EQ(effect->GetParticleCount(), 3) << "an emitter that names no definition emits nothing";
    // FindParticle returns the first particle of the named emitter, here index 0 of the two made
    // by First.
    EXPECT_EQ(effect->FindParticle("First"), effect->GetParticle(0));
    EXPECT_EQ(effect->FindParticle("Beam"), effect->GetParticle(2));
    EXPECT_EQ(effect->FindParticle("Ghost"), nullptr);
    effect->SetParticleScale("Beam", 3, 0.5f);
    // A name that matches no particle changes nothing.
    effect->SetParticleScale("Ghost", 9, 9);
    EXPECT_EQ(effect->GetParticle(2)->GetScale(), Vec2(3, 0.5f));
    // Only Beam's particle was scaled; First's second particle keeps the default 1,1.
    EXPECT_EQ(effect->GetParticle(1)->GetScale(), Vec2(1, 1));
}

TEST_F(EffectRuntime, ClearingTheManagerFirstLetsTheFilesGo)
{
    const EffectFile* file = LoadBody(kLoopingFile);
    TrackingPtr<EffectInstance> a(effects.Create(file, Matrix::kIdentity));
    TrackingPtr<EffectInstance> b(effects.Create(file, Matrix::kIdentity));
    Frame();
    // Made after the last update, so it is still pending when the files are released.
    EffectInstance* pending = effects.Create(file, Matrix::kIdentity);
    TrackingPtr<EffectInstance> c(pending);
    ReleaseFiles();
    // Releasing removes every instance made from the file, pending ones too, and then the file
    // resource itself.
    EXPECT_EQ(resources.Find(RESOURCE_EFFECT, "Fx"), nullptr) << "the file is gone";
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c) << "pending effects go too";
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(effects.GetInstanceCount(), 0u);
}

TEST_F(EffectRuntime, ADamagedFileCannotMakeParticlesOrEffectsWithoutLimit)
{
    // A asks for two billion particles and B for forty thousand; both are clamped.
    const EffectFile* file = LoadBody(
        "<Particle><Dummy Name=\"P\" /></Particle>"
        "<Appear><A Particle=\"P\" Num=\"2000000000\" /><B Particle=\"P\" Num=\"40000\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, Matrix::kIdentity));
    Frame();
    // One effect holds at most kMaxParticlesPerEffect particles, however much its emitters ask
    // for.
    EXPECT_EQ(effect->GetParticleCount(), static_cast<int>(EffectManager::kMaxParticlesPerEffect));
    effect->End();
    Frame();
    EXPECT_EQ(effects.GetParticleCount(), 0u) << "the places come back with the particles";

    std::vector<TrackingPtr<EffectInstance>> filling;
    // One more instance than kMaxParticles / kMaxParticlesPerEffect, so the total cap is reached
    // and the last one finds no places left.
    for (std::size_t i = 0; i <= EffectManager::kMaxParticles / EffectManager::kMaxParticlesPerEffect; ++i)
        filling.emplace_back(effects.Create(file, Matrix::kIdentity));
    Frame();
    EXPECT_EQ(effects.GetParticleCount(), EffectManager::kMaxParticles) << "the game's total holds";
    EXPECT_EQ(filling.back()->GetParticleCount(), 0);
    effects.Clear();

    std::vector<TrackingPtr<EffectInstance>> many;
    // Exactly kMaxInstances instances are allowed, so the next Create returns null until Clear
    // frees the slots.
    for (std::size_t i = 0; i < EffectManager::kMaxInstances; ++i)
        many.emplace_back(effects.Create(file, Matrix::kIdentity));
    EXPECT_TRUE(many.back());
    EXPECT_EQ(effects.Create(file, Matrix::kIdentity), nullptr);
    effects.Clear();
    EXPECT_NE(effects.Create(file, Matrix::kIdentity), nullptr);
}

TEST_F(EffectRuntime, HandleListsPauseAndForgetTheirEffects)
{
    const EffectFile* file = LoadBody(kLoopingFile);
    EffectHandleList handles;
    // Entries added with 1 follow the matrix given to Prune; the one added with 0 does not.
    handles.Add(effects.Create(file, Matrix::kIdentity), 1);
    handles.Add(effects.Create(file, Matrix::kIdentity), 0);
    // A null effect is not added, so the list holds two entries.
    handles.Add(nullptr, 1);
    ASSERT_EQ(handles.Size(), 2u);
    Frame();
    handles.SetPause(true);
    for (const auto& entry : handles.Entries())
        EXPECT_TRUE(entry.effect->IsPaused());
    const Matrix moved = At(30, 40);
    // Prune with a matrix moves the following entries to it and leaves the others where they are.
    handles.Prune(&moved);
    EXPECT_EQ(handles.Entries().front().effect->GetMatrix(), moved) << "a follower is moved";
    EXPECT_EQ(handles.Entries().back().effect->GetMatrix(), Matrix::kIdentity);
    handles.Entries().front().effect->End();
    // The ended effect is deleted in this update, and Prune then drops its entry.
    Frame();
    handles.Prune();
    EXPECT_EQ(handles.Size(), 1u);
}

}  // namespace
