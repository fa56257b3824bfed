// The effect maker: what it works out an effect can reach, the checks that keep every made
// effect within the runtime's budgets and findable by its key, the file it writes as the
// effect reader reads it, and the game's own families against all of these.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/graphics/vertex.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_draw_obj_sprite.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_particle.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"
#include "tools/effect_maker/effect_builder.h"
#include "tools/effect_maker/effect_checks.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {

namespace fs = std::filesystem;

// A shelf of one 32 x 32 piece, "Dot".
PieceShelf DotShelf()
{
    // Effects built on this shelf show the piece "Dot"; the texture key "Particle" is the one the
    // reader test later finds in the written file.
    PieceShelf shelf;
    shelf.Add("Dot", {{"Particle", {{"Path", "Data/Texture/Particle.png"}}, {}},
                      {"Rect", {{"Name", "Dot"}, {"Tex", "Particle"}, {"Rect", "0,0,32,32"}}, {}},
                      32,
                      32});
    return shelf;
}

// `num` sprites living `life` frames (0: endless), emitted from `first` to `last` every `interval`.
void AddDots(EffectBuilder& b, const std::string& name, int life, Timing timing)
{
    b.AddSprite(name, "Dot", life);
    // The emitter takes the particle's own name and emits num particles at a time.
    AppearSpec& appear = b.AddEmitter(name, name, timing.num);
    appear.first = timing.first;
    // Keeps last no earlier than first.
    appear.last = std::max(timing.first, timing.last);
    appear.interval = timing.interval;
}

EffectSpec Built(const EffectBuilder& b)
{
    std::vector<std::string> missing;
    // Build lists the names it could not resolve in missing; the effect is returned even when the
    // expectation fails.
    EffectSpec effect = b.Build(missing);
    EXPECT_TRUE(missing.empty());
    return effect;
}

EffectReach ReachAlone(const EffectSpec& effect, int hold = kCheckHold)
{
    // The lookup resolves no name, so only what the effect itself holds is counted.
    return ReachOf(effect, [](const std::string&) { return nullptr; }, hold);
}

// One effect of one emitter, with the peak count and end frame that the reach and the runtime must
// both show.
struct ReachCase {
    const char* what;
    int end;   // of the effect
    int life;  // of its particles
    Timing timing;
    std::size_t particles;
    // The first frame, counting from 0, in which no instance is left; the runtime test counts one
    // Update per frame.
    int frames;
};

// In the first case, particles emitted in frame 0 with life 20 are alive in frames 0 to 20, so a
// life of n keeps a particle n + 1 frames. In the last case the life is 0, endless, and its three
// particles go only when the effect ends at 10.
const ReachCase kReachCases[] = {
    // Counted in frames 0 to 20; the effect stops at its End, 30, and ends there.
    {"one burst of ten", 30, 20, {.num = 10}, 10, 31},
    // Emissions 0, 5, 10, 15, 20 live 13 frames each: at most three overlap. The last
    // goes in frame 32, and the effect, past its End, finds none left in frame 33.
    {"a trickle of two every five frames", 30, 12, {.num = 2, .first = 0, .last = 20, .interval = 5}, 6, 34},
    // Emission stops at the End, after ten: the last, of frame 9, goes in frame 21.
    {"a trickle that outlives the End", 10, 12, {.num = 1, .first = 0, .last = 20, .interval = 1}, 10, 23},
    {"endless particles end with their effect", 10, 0, {.num = 3}, 3, 11},
};

EffectSpec CaseEffect(const PieceShelf& shelf, const ReachCase& c)
{
    EffectBuilder b(shelf, "Fx", "");
    b.SetEnd(c.end);
    AddDots(b, "Dots", c.life, c.timing);
    return Built(b);
}

TEST(EffectReach, CountsEachParticleFromItsEmissionToTheEndOfItsLife)
{
    const PieceShelf shelf = DotShelf();
    for (const ReachCase& c : kReachCases) {
        const EffectReach reach = ReachAlone(CaseEffect(shelf, c));
        EXPECT_EQ(reach.peak.particles, c.particles) << c.what;
        // There is no nesting, so the effect itself is the only instance.
        EXPECT_EQ(reach.peak.instances, 1u) << c.what;
        EXPECT_EQ(reach.frames, c.frames) << c.what;
        EXPECT_TRUE(reach.faults.empty()) << c.what;
    }
}

TEST(EffectReach, AHeldLoopReachesItsSteadyPassAndEndsWhenLetGo)
{
    const PieceShelf shelf = DotShelf();
    EffectBuilder b(shelf, "Fx", "");
    // End 40, with the counter sent back to frame 1, as the reader test shows for SetLoop(40, 5).
    // Core, emitted in frame 0 only, is therefore emitted once and never again.
    b.SetLoop(40, 1);
    AddDots(b, "Core", 0, {.num = 1});
    AddDots(b, "Puffs", 15, {.num = 2, .first = 1, .last = 39, .interval = 5});
    const EffectSpec loop = Built(b);
    // Puffs live 16 frames: four emissions of two overlap, one of them over the loop's seam.
    const EffectReach held = ReachAlone(loop, 200);
    EXPECT_EQ(held.peak.particles, 1u + 8u);
    // The counter runs 1 to 39 again every 39 frames: the last puffs before the holder lets
    // go in frame 200 come in frame 196 and go in frame 211.
    EXPECT_EQ(held.frames, 213);
    EXPECT_TRUE(held.faults.empty());
}

TEST(EffectReach, AnEndlessParticleEmittedOnEveryPassIsAFault)
{
    const PieceShelf shelf = DotShelf();
    EffectBuilder b(shelf, "Fx", "");
    // The counter goes back to frame 0, where Core is emitted, so each pass adds one more endless
    // particle.
    b.SetLoop(40, 0);
    AddDots(b, "Core", 0, {.num = 1});
    const EffectReach reach = ReachAlone(Built(b));
    ASSERT_EQ(reach.faults.size(), 1u);
    EXPECT_NE(reach.faults[0].find("again on every pass"), std::string::npos) << reach.faults[0];
}

TEST(EffectReach, TrailsCostTheirVerticesAndNestedEffectsWhatTheyHold)
{
    const PieceShelf shelf = DotShelf();
    EffectBuilder inner(shelf, "Inner", "");
    inner.SetEnd(10);
    AddDots(inner, "Dots", 8, {.num = 4});
    EffectBuilder outer(shelf, "Outer", "");
    outer.SetEnd(20);
    // Embeds the inner builder as Twice, with 15 as its third argument, which the reader test
    // shows coming back as the carrier particle's end. Emitting it twice starts two nested
    // instances.
    outer.AddInline("Twice", inner, 15);
    outer.AddEmitter("Twice", "Twice", 2);
    // Its fourth and fifth arguments, 6 and 2, come back as num and divide, as the reader test
    // shows with 8 and 2.
    outer.AddTrail("Trail", "Dot", 20, 6, 2);
    outer.AddEmitter("Trail", "Trail", 3);
    const EffectReach reach = ReachAlone(Built(outer));
    EXPECT_EQ(reach.peak.instances, 3u) << "itself and two nested";
    EXPECT_EQ(reach.peak.particles, 2u + 3u + 8u) << "two carriers, three trails, four dots in each nested";
    EXPECT_EQ(reach.peak.vertices, 3u * 5u * 3u * 2u) << "each trail: 5 segments of 3 vertex pairs";
    EXPECT_EQ(reach.nesting, 1);
}

TEST(EffectReach, AnEffectThatNestsItselfIsAFault)
{
    const PieceShelf shelf = DotShelf();
    EffectBuilder b(shelf, "Self", "");
    b.SetEnd(10);
    // AddNested refers to an effect by name, unlike AddInline; here the name is the effect's own.
    b.AddNested("Again", "Self", 5);
    b.AddEmitter("Again", "Again");
    const EffectSpec self = Built(b);
    // The lookup hands back the effect itself for "Self", so the reach follows it into itself
    // until it reports a fault; the last fault must be the one about depth.
    const EffectReach reach = ReachOf(self, [&](const std::string& name) { return name == "Self" ? &self : nullptr; },
                                      kCheckHold);
    ASSERT_FALSE(reach.faults.empty());
    EXPECT_NE(reach.faults.back().find("nest deeper"), std::string::npos) << reach.faults.back();
}

// Effects for the checks: one clean effect, and one of each fault beside it.
struct CheckCase {
    const char* what;
    std::vector<MadeEffect> made;
    std::vector<std::string> keys_in_use;
    const char* fault;  // a part of the fault expected; empty: none
};

// Unlike Built, this does not check for missing names, so the cases with an unknown particle or
// piece still make an effect for CheckEffects to refuse.
MadeEffect Made(const EffectBuilder& b)
{
    std::vector<std::string> missing;
    return {"test", b.Build(missing)};
}

EffectBuilder Clean(const PieceShelf& shelf, const std::string& name)
{
    // End 20 and one burst of eight dots living 10 frames; given a short key that is not in use,
    // it raises no fault.
    EffectBuilder b(shelf, name, "");
    b.SetEnd(20);
    AddDots(b, "Dots", 10, {.num = 8});
    return b;
}

std::vector<CheckCase> CheckCases(const PieceShelf& shelf)
{
    std::vector<CheckCase> cases;
    // Keys of files already in the folder; neither is Clean.
    cases.push_back({"a clean effect", {Made(Clean(shelf, "Clean"))}, {"Spark", "GroundH"}, ""});
    // TooLongName has 11 characters.
    cases.push_back({"a name longer than a key", {Made(Clean(shelf, "TooLongName"))}, {}, "1 to 7 characters"});
    cases.push_back({"a key another made effect has", {Made(Clean(shelf, "Twin")), Made(Clean(shelf, "Twin"))}, {},
                     "has the key Twin"});
    cases.push_back({"the key of a file already in the folder", {Made(Clean(shelf, "Spark"))}, {"Spark"},
                     "has the key Spark"});
    {
        EffectBuilder b = Clean(shelf, "Dup");
        // Clean already added a particle named Dots, so this adds a second.
        AddDots(b, "Dots", 10, {.num = 1});
        cases.push_back({"two particles of one name", {Made(b)}, {}, "particle \"Dots\" has no name of its own"});
    }
    {
        EffectBuilder b = Clean(shelf, "Lost");
        // Ghost is emitted, but no particle of that name is ever added.
        b.AddEmitter("Ghost", "Ghost");
        cases.push_back({"an emitter of an unknown particle", {Made(b)}, {}, "emits the unknown Ghost"});
    }
    {
        EffectBuilder b = Clean(shelf, "NoPiece");
        b.AddSprite("Other", "Missing", 10);
        b.AddEmitter("Other", "Other");
        MadeEffect made = Made(b);
        cases.push_back({"a piece the file lacks", {made}, {}, "shows the piece Missing"});
    }
    {
        EffectBuilder b(shelf, "Flood", "");
        b.SetEnd(20);
        // One burst of 2049 particles, all alive together for their 10 frames.
        AddDots(b, "Dots", 10, {.num = 2049});
        cases.push_back({"more than a quarter of one effect's particles", {Made(b)}, {}, "more than a quarter"});
    }
    {
        EffectBuilder b(shelf, "Trails", "");
        b.SetEnd(20);
        // One trail of 1024 nodes with a divide of 16.
        b.AddTrail("Long", "Dot", 10, 1024, 16);
        b.AddEmitter("Long", "Long");
        cases.push_back({"a trail of more than a quarter of one effect's vertices", {Made(b)}, {}, "vertices"});
    }
    {
        std::vector<MadeEffect> chain;
        const char* names[] = {"Deep0", "Deep1", "Deep2", "Deep3", "Deep4"};
        // Deep0 nests Deep1, and so on up to Deep4, which nests nothing: four nestings from the
        // top.
        for (int i = 0; i < 5; ++i) {
            EffectBuilder b = Clean(shelf, names[i]);
            if (i < 4) {
                b.AddNested("Next", names[i + 1], 10);
                b.AddEmitter("Next", "Next");
            }
            chain.push_back(Made(b));
        }
        cases.push_back({"effects nested four deep", chain, {}, "nests 4 deep"});
    }
    return cases;
}

TEST(EffectChecks, RefuseWhatTheRuntimeWouldLoseOrCouldNotAfford)
{
    const PieceShelf shelf = DotShelf();
    for (const CheckCase& c : CheckCases(shelf)) {
        const std::vector<std::string> faults = CheckEffects(c.made, c.keys_in_use, RuntimeLimits());
        std::string all;
        // All faults are joined so the expected text may match any one of them.
        for (const std::string& fault : faults)
            all += fault + "\n";
        // An empty fault means the case must raise none.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << ":\n" << all;
        } else {
            EXPECT_NE(all.find(c.fault), std::string::npos) << c.what << ":\n" << all;
        }
    }
}

// The written file read back by the game's own effect reader.
class MadeFile : public testing::Test {
protected:
    // Members are built before this body runs, so the link is made after scratch_ and fake exist.
    // The "Data" link lets paths such as Data/Effect/Laser.xml and the shelf's
    // Data/Texture/Particle.png resolve from the current directory.
    MadeFile() { fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data"); }

    ScratchDirectory scratch_;
    FakeGraphics fake;
};

// The reach of each case is what the effect runtime holds at its most, and the frame after
// which it holds nothing.
TEST_F(MadeFile, TheRuntimeHoldsWhatTheReachCounts)
{
    const PieceShelf shelf = DotShelf();
    ResourceManager manager(&fake.Device());
    for (const ReachCase& c : kReachCases) {
        {
            // In its own block so the stream is closed, and its text written out, before Load
            // reads the file.
            std::ofstream out("Case.xml", std::ios::binary);
            out << EffectXml(CaseEffect(shelf, c));
        }
        EffectFile file;
        ASSERT_TRUE(file.Load("Case.xml", manager)) << c.what;
        EffectManager effects;
        TrackingPtr<EffectInstance> holder(effects.Create(&file, Matrix()));
        std::size_t most = 0;
        int gone = -1;
        // Stops at the first frame with no instance left; if that never happens within 100 frames,
        // gone stays -1 and fails the comparison.
        for (int frame = 0; frame < 100 && gone < 0; ++frame) {
            effects.Update();
            // Keeps the largest count seen in any frame, to be compared with the reach's peak.
            most = std::max(most, effects.GetParticleCount());
            if (effects.GetInstanceCount() == 0)
                gone = frame;
        }
        EXPECT_EQ(most, c.particles) << c.what;
        EXPECT_EQ(gone, c.frames) << c.what;
    }
}

TEST_F(MadeFile, TheReaderFindsWhatTheMakerWrote)
{
    const PieceShelf shelf = DotShelf();
    EffectBuilder inner(shelf, "Inner", "");
    inner.SetEnd(12);
    AddDots(inner, "Spark", 8, {.num = 3, .first = 2, .last = 8, .interval = 3});
    EffectBuilder b(shelf, "Fx", "A test effect.");
    b.SetLoop(40, 5);
    AddDots(b, "Dots", 10, {.num = 6, .first = 4, .last = 20, .interval = 4});
    ParticleSpec& trail = b.AddTrail("Trail", "Dot", 30, 8, 2);
    SetNodeGradient(trail, {{{1, 1, 1, 1}, 255}, {{0, 0, 1, 1}, 0}});
    // AddEmitter returns the emitter's spec, whose move is set here; this emitter is the second
    // one added, read back as GetAppear(1).
    b.AddEmitter("Trail", "Trail").move = Move("Follow");
    b.AddInline("Inner", inner, 25);
    b.AddEmitter("Inner", "Inner");
    {
        std::ofstream out("Fx.xml", std::ios::binary);
        out << EffectXml(Built(b));
    }
    ResourceManager manager(&fake.Device());
    EffectFile file;
    ASSERT_TRUE(file.Load("Fx.xml", manager));
    EXPECT_EQ(file.GetEnd(), 40);
    EXPECT_TRUE(file.IsLoop());
    EXPECT_EQ(file.GetLoopFrame(), 5);
    ASSERT_EQ(file.GetAppearCount(), 3);
    const EffectAppear& dots = *file.GetAppear(0);
    EXPECT_EQ(dots.first_frame, 4u);
    EXPECT_EQ(dots.last_frame, 20u);
    EXPECT_EQ(dots.interval, 4);
    EXPECT_EQ(dots.num, 6);
    EXPECT_EQ(file.GetAppear(1)->MoveType(), EFFECT_MOVE_FOLLOW);
    // Pieces, textures, particle definitions and nested effects are all found by short keys parsed
    // from their names.
    ASSERT_NE(file.FindPiece(ParseShortKey("Dot")), nullptr);
    EXPECT_NE(file.FindTexture(ParseShortKey("Particle")), nullptr);
    const EffectParticleDef* line = file.FindParticleDef(ParseShortKey("Trail"));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(std::holds_alternative<EffectLineDef>(line->type_data));
    const EffectLineDef& def = std::get<EffectLineDef>(line->type_data);
    EXPECT_EQ(def.num, 8);
    EXPECT_EQ(def.divide, 2);
    ASSERT_EQ(def.node_colors.size(), 8u);
    EXPECT_EQ(def.node_colors.front(), (Color{255, 255, 255, 255}));
    EXPECT_EQ(def.node_colors.back(), (Color{0, 0, 255, 0}));
    const EffectFile* nested = file.FindEffect(ParseShortKey("Inner"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetEnd(), 12);
    ASSERT_EQ(nested->GetAppearCount(), 1);
    EXPECT_EQ(nested->GetAppear(0)->num, 3);
    EXPECT_NE(nested->FindPiece(ParseShortKey("Dot")), nullptr) << "from the file around it";
    // The inline effect's carrier particle takes AddInline's third argument, 25, as its end.
    EXPECT_EQ(file.FindParticleDef(ParseShortKey("Inner"))->end, 25);
}

// The beam emitter's sprite as drawn: the extent of its corners along the heading from the
// origin, and across it on either side.
struct BeamExtent {
    float nearest = 0, farthest = 0, left = 0, right = 0;
};

BeamExtent DrawnBeam(const EffectInstance& laser, const char* emitter, Vec2 origin, Vec2 heading)
{
    // Starting at the far extremes lets the first corner set all four values. A missing particle,
    // draw object or sprite returns all zeros instead, which fails the width check.
    BeamExtent extent{1e9f, -1e9f, 1e9f, -1e9f};
    const EffectParticle* particle = laser.FindParticle(emitter);
    const auto* draw = particle ? dynamic_cast<const EffectDrawObjSprite*>(particle->GetDrawObj()) : nullptr;
    if (draw == nullptr || draw->GetSprite() == nullptr)
        return {};
    for (const Vertex& corner : draw->GetSprite()->GetVertices()) {
        const float dx = corner.x - origin.x, dy = corner.y - origin.y;
        // along projects onto the heading; across projects onto the heading turned a quarter, (-y,
        // x), which for heading (-1, 0) is (0, -1).
        const float along = dx * heading.x + dy * heading.y, across = dx * -heading.y + dy * heading.x;
        extent = {std::min(extent.nearest, along), std::max(extent.farthest, along), std::min(extent.left, across),
                  std::max(extent.right, across)};
    }
    return extent;
}

// The laser attack stretches the emitters "Laser" and "Laser2" by its length / 1000, so at
// scale 1 both must run from the origin 1000 pixels along the heading, centred on it.
TEST_F(MadeFile, TheLaserBeamRunsAThousandPixelsAlongItsHeadingAndStretchesWithItsEmitters)
{
    ResourceManager manager(&fake.Device());
    EffectFile file;
    ASSERT_TRUE(file.Load("Data/Effect/Laser.xml", manager));
    EffectManager effects;
    const Vec2 origin(300, 200);
    // Turned a quarter clockwise, its +y points to -x.
    TrackingPtr<EffectInstance> laser(effects.Create(&file, Matrix::FromPosAngle(origin, 90 * kDegreesToRadians)));
    const Vec2 heading(-1, 0);
    struct Stretch {
        float scale;
        float length;
    };
    // The second factor of SetParticleScale takes the stretch while the first stays 1, and the
    // expected length follows it: 1000, 250 and 0 pixels.
    for (const Stretch& stretch : {Stretch{1.0f, 1000.0f}, Stretch{0.25f, 250.0f}, Stretch{0.0f, 0.0f}}) {
        for (const char* emitter : {"Laser", "Laser2"})
            laser->SetParticleScale(emitter, 1.0f, stretch.scale);
        // Eight frames are run before drawing, and Draw gives the sprites the corners read below;
        // the draw list is emptied after each draw.
        for (int frame = 0; frame < 8; ++frame)
            effects.Update();
        effects.Draw();
        DrawList::Current()->Clear();
        for (const char* emitter : {"Laser", "Laser2"}) {
            const BeamExtent beam = DrawnBeam(*laser, emitter, origin, heading);
            EXPECT_NEAR(beam.nearest, 0.0f, 1.0f) << emitter << " at scale " << stretch.scale;
            EXPECT_NEAR(beam.farthest, stretch.length, 1.0f) << emitter << " at scale " << stretch.scale;
            EXPECT_LT(beam.left, -3.0f) << emitter << " lies across its axis";
            EXPECT_NEAR(beam.left, -beam.right, 1.0f) << emitter << " is centred on its axis";
        }
    }
    EXPECT_NE(laser->FindParticle("Muzzle"), nullptr);
}

std::vector<MadeEffect> GameFamilies()
{
    PieceShelf shelf;
    // The pieces come from the committed Data folder, so these tests check the game's own families
    // against it.
    EXPECT_TRUE(LoadFamilyShelf(std::string(QUILL_SOURCE_DIR) + "/Data", shelf));
    std::vector<std::string> missing;
    std::vector<MadeEffect> made = MakeEffectFamilies(shelf, missing);
    // gtest streams the message only when the expectation fails, so missing.front() is read only
    // when missing has entries.
    EXPECT_TRUE(missing.empty()) << missing.front();
    return made;
}

// The keys of the effect files under Data/ that the maker does not make.
std::vector<std::string> HandMadeKeys(const std::vector<MadeEffect>& made)
{
    std::set<std::string> names;
    for (const MadeEffect& effect : made)
        names.insert(effect.effect.name);
    std::vector<std::string> keys;
    for (const auto& entry : fs::directory_iterator(fs::path(QUILL_SOURCE_DIR) / "Data" / "Effect")) {
        const std::string stem = entry.path().stem().string();
        // Every file in Data/Effect whose stem is not the name of a made effect counts as
        // hand-made. Its key is cut to the first 7 characters, the longest a key may be.
        if (names.count(stem) == 0)
            keys.push_back(stem.substr(0, 7));
    }
    return keys;
}

TEST(EffectFamilies, TheGameFamiliesPassEveryCheck)
{
    const std::vector<MadeEffect> made = GameFamilies();
    const std::vector<std::string> keys = HandMadeKeys(made);
    EXPECT_GE(keys.size(), 5u) << "the hand-made effects";
    // Each fault is reported as its own failure, so all of them show.
    for (const std::string& fault : CheckEffects(made, keys, RuntimeLimits()))
        ADD_FAILURE() << fault;
}

TEST(EffectFamilies, EachFamilyHasItsSizes)
{
    std::map<std::string, int> counts;
    for (const MadeEffect& effect : GameFamilies())
        ++counts[effect.family];
    const std::pair<const char*, int> families[] = {
        {"hit sparks", 3},      {"explosions", 4},    {"shock-wave rings", 1}, {"debris bursts", 1},
        {"muzzle flashes", 1},  {"charge-ups", 1},    {"trails", 1},           {"shield flashes", 1},
        {"item pick-up", 1},    {"bullet bodies", 7}, {"laser beams", 1},
        {"specials", 15},       {"enemy swords", 1},
    };
    for (const auto& [family, least] : families)
        EXPECT_GE(counts[family], least) << family;
}

// A boss going down among the big blasts of its escorts and the sparks of the fight.
TEST(EffectFamilies, ABusyScreenOfBlastsFitsTheGamesWholeBudget)
{
    const std::vector<MadeEffect> made = GameFamilies();
    const EffectLookup lookup = LookupIn(made);
    // How many of each effect are on screen together.
    const std::pair<const char*, std::size_t> screen[] = {
        {"ExpBoss", 2}, {"ExpBig", 8}, {"ExpMid", 16}, {"ExpSml", 32}, {"HitMid", 32}, {"DashTrl", 1}, {"SmokeTr", 8},
    };
    EffectCost total;
    for (const auto& [name, count] : screen) {
        const EffectSpec* effect = lookup(name);
        ASSERT_NE(effect, nullptr) << name;
        // Each effect's own peak is resolved through the made effects, so nested ones count;
        // summing the peaks treats them all as peaking in the same frame.
        const EffectCost peak = ReachOf(*effect, lookup, kCheckHold).peak;
        total += {peak.instances * count, peak.particles * count, peak.vertices * count};
    }
    EXPECT_LE(total.instances, EffectManager::kMaxInstances);
    EXPECT_LE(total.particles, EffectManager::kMaxParticles);
    EXPECT_LE(total.vertices, EffectManager::kMaxVertices);
}

}  // namespace
