/*
 * Loads deliberately oversized effect files and checks that EffectManager caps them. The caps
 * cover trail vertices per effect and across the game, text vertices, the instances of a
 * self-nesting effect, and the depth reached through sprite-frame bones. The fixture links the
 * source tree's tests folder into the scratch folder, so fixtures can name each other by
 * project-root paths. It also installs an EffectBoneHost, so that sprite-frame bones start real
 * effects. Refusals are counted by scanning Log.txt for fixed phrases, so each check expects the
 * total logged so far in that test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_draw_obj_font.h"
#include "presentation/effect/effect_draw_obj_line.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_particle_def.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

// The hostile files under tests/fixtures/effect/, which name each other by paths from the
// project root, so the scratch folder links tests/ as well. The bones of sprite frames
// start real effects.
class EffectBudgetTest : public EffectFixture {
protected:
    EffectBudgetTest()
    {
        // The link is made relative to the scratch working directory, so "tests/..." paths resolve
        // to the real fixture files.
        std::filesystem::create_directory_symlink(std::string(QUILL_SOURCE_DIR) + "/tests", "tests");
        effects.SetBoneEffectHost(&bones_);
    }

    const EffectFile* LoadFixture(const std::string& name) { return LoadPath("tests/fixtures/effect/" + name); }

    const EffectFile* LoadPath(const std::string& path)
    {
        EffectResource* resource = resources.LoadOrShare<EffectResource>(path);
        if (resource == nullptr)
            return nullptr;
        // Each loaded resource is held until TearDown, so the EffectFile it returns stays valid
        // for the whole test.
        held_.push_back(resource);
        return resource->Get();
    }

    void TearDown() override
    {
        // Running effects were created from the held files, so they are cleared before those files
        // are released.
        effects.SetBoneEffectHost(nullptr);
        effects.Clear();
        for (Resource* resource : held_)
            resource->Release();
    }

    static int LogLinesWith(const std::string& words)
    {
        // The log is reopened on each call, so counts are totals since the log began, not since
        // the previous call.
        std::ifstream log("Log.txt");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(words) != std::string::npos ? 1 : 0;
        return count;
    }

    static int TrailsOf(const EffectInstance& effect)
    {
        int trails = 0;
        for (int i = 0; i < effect.GetParticleCount(); ++i) {
            // A particle counts as a trail only when its draw object is a line that received a
            // sprite; a line refused by the budget has none.
            const auto* line = dynamic_cast<const EffectDrawObjLine*>(effect.GetParticle(i)->GetDrawObj());
            trails += line != nullptr && line->GetSprite() != nullptr ? 1 : 0;
        }
        return trails;
    }

    // The phrase the manager logs when an effect asks for more than its budget allows.
    static constexpr const char* kRefused = "asked for more";

private:
    std::vector<Resource*> held_;
    EffectBoneHost bones_{effects};
};

TEST_F(EffectBudgetTest, AFileOfHugeTrailsIsBoundByWhatItsTrailsCost)
{
    // 1,024 points divided 64 times, 3,000 of them in one emission: gigabytes unbounded.
    const EffectFile* file = LoadFixture("TrailFlood.xml");
    ASSERT_NE(file, nullptr);
    const auto& line = std::get<EffectLineDef>(file->FindParticleDef("Trail")->type_data);
    EXPECT_EQ(line.num, 1024);
    // The loader lowers divide so that one trail fits in 8,192 vertices: 1,023 segments × 4 pairs
    // × 2 = 8,184. Lowering it writes one "too fine" line.
    EXPECT_EQ(line.divide, 3) << "1,023 segments of 4 vertex pairs fit a trail's 8,192 vertices";
    EXPECT_EQ(line.VertexCount(), 8184u);
    EXPECT_EQ(LogLinesWith("too fine"), 1);

    TrackingPtr<EffectInstance> effect(effects.Create(file, At(320, 240)));
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    // Only whole trails are granted. With the 131,072 per-effect vertices named in the font test,
    // 131,072 / 8,184 gives 16 trails, and the other 2,984 particles live without one.
    const std::size_t fitting = EffectManager::kMaxVerticesPerEffect / line.VertexCount();
    EXPECT_EQ(effect->GetParticleCount(), 3000) << "particles are cheap; their trails are not";
    EXPECT_EQ(TrailsOf(*effect), static_cast<int>(fitting));
    EXPECT_EQ(effects.GetUsed(EFFECT_COST_VERTEX), fitting * line.VertexCount());
    EXPECT_EQ(LogLinesWith(kRefused), 1) << "one line for the effect, not one per trail";

    effect->End();
    Frame();
    // Ending the effect and running one frame gives back every vertex it was granted, along with
    // all of its particles.
    EXPECT_EQ(effects.GetUsed(EFFECT_COST_VERTEX), 0u) << "the vertices come back with the trails";
    EXPECT_EQ(effects.GetParticleCount(), 0u);
}

TEST_F(EffectBudgetTest, ManyFilesOfHugeTrailsAreBoundByTheGamesTotal)
{
    const EffectFile* file = LoadFixture("TrailFlood.xml");
    ASSERT_NE(file, nullptr);
    const std::size_t trail = std::get<EffectLineDef>(file->FindParticleDef("Trail")->type_data).VertexCount();
    // One effect more than the game-wide budget holds at the per-effect maximum, so the game-wide
    // cap must bite before the last one gets any trail.
    const std::size_t effects_to_fill = EffectManager::kMaxVertices / EffectManager::kMaxVerticesPerEffect;
    std::vector<TrackingPtr<EffectInstance>> held;
    for (std::size_t i = 0; i <= effects_to_fill; ++i)
        held.emplace_back(effects.Create(file, At(320, 240)));
    Frame();
    EXPECT_LE(effects.GetUsed(EFFECT_COST_VERTEX), EffectManager::kMaxVertices);
    // Usage stays within one trail of the total, because trails are granted whole until the next
    // one would overflow it.
    EXPECT_GT(effects.GetUsed(EFFECT_COST_VERTEX), EffectManager::kMaxVertices - trail);
    EXPECT_EQ(TrailsOf(*held.back()), 0) << "the game holds no more trails";
    // Every effect logs once, because each one also asks for more than its own per-effect share.
    EXPECT_EQ(LogLinesWith(kRefused), static_cast<int>(effects_to_fill) + 1) << "one line per effect";
}

TEST_F(EffectBudgetTest, LongTextsCostFourVerticesACharacter)
{
    const std::string text(1000, 'W');
    const EffectFile* file = LoadBody("<Font><F Path=\"Data/Font/Small.xml\" /></Font>"
                                      "<Particle><Font Name=\"Word\" Font=\"Small\" Text=\"" + text + "\" /></Particle>"
                                      "<Appear><A Particle=\"Word\" Num=\"40\" /></Appear>");
    TrackingPtr<EffectInstance> effect(effects.Create(file, At(100, 60)));
    const int drawn = Frame();
    // 1,000 characters at four vertices each is 4,000 per text, and 131,072 / 4,000 gives 32
    // texts. That means 32,000 letters are drawn, and texts 32 to 39 get no sprite.
    const std::size_t fitting = EffectManager::kMaxVerticesPerEffect / 4000;
    EXPECT_EQ(drawn, static_cast<int>(fitting) * 1000)
        << "the letters of 40 texts of 4,000 vertices; the effect holds 131,072";
    EXPECT_EQ(effects.GetUsed(EFFECT_COST_VERTEX), fitting * 4000);
    const auto* last = dynamic_cast<const EffectDrawObjFont*>(effect->GetParticle(39)->GetDrawObj());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetSprite(), nullptr);
    EXPECT_EQ(LogLinesWith(kRefused), 1);
}

TEST_F(EffectBudgetTest, AnEffectThatComesBackToItselfStaysInItsOwnShare)
{
    // Inline, an effect can nest itself; through files it cannot, because a sprite frame loads
    // its effects with itself and the cache refuses a file that names itself while it loads.
    struct Case {
        const char* file;
        const char* how;
        std::size_t instances;
        int refusal_lines;
        int load_cycle_lines;
    };
    const Case cases[] = {
        {"NestFlood.xml", "it nests eight copies of itself", EffectManager::kMaxInstancesPerEffect, 1, 0},
        {"MirrorLoop.xml", "it shows eight sprite frames whose bone starts it again", 1, 0, 1},
    };
    // A plain one-particle effect, created after each hostile one, to show that budget is still
    // left for the rest of the game.
    const EffectFile* other = LoadBody("<Particle><Sprite Name=\"P\" Piece=\"Dot\" /></Particle>"
                                       "<Appear><A Particle=\"P\" /></Appear>");
    int refusals = 0;
    int load_cycles = 0;
    for (const Case& c : cases) {
        const EffectFile* file = LoadFixture(c.file);
        ASSERT_NE(file, nullptr) << c.file;
        TrackingPtr<EffectInstance> hostile(effects.Create(file, At(320, 240)));
        Frame();
        EXPECT_EQ(effects.GetInstanceCount(), c.instances) << c.how;
        // refusals and load_cycles accumulate across the cases because LogLinesWith counts the
        // whole log.
        EXPECT_EQ(LogLinesWith(kRefused), refusals += c.refusal_lines) << c.how;
        EXPECT_EQ(LogLinesWith("while it loads"), load_cycles += c.load_cycle_lines) << c.how;

        TrackingPtr<EffectInstance> effect(effects.Create(other, At(10, 10)));
        ASSERT_TRUE(effect) << c.how << ": the rest of the game still plays effects";
        Frame();
        EXPECT_EQ(effect->GetParticleCount(), 1) << c.how;
        // Removes every instance, so the next case's instance count starts from its own effect
        // alone.
        effects.Clear();
    }
}

TEST_F(EffectBudgetTest, BoneEffectsOfASpriteFrameInAnEffectAreNestedOneLevelDeeper)
{
    // A chain of distinct files: effect i shows a sprite frame whose bone starts effect i + 1,
    // longer than the nesting allows.
    const int files = EffectManager::kMaxNesting + 3;
    for (int i = 0; i < files; ++i) {
        const std::string n = std::to_string(i);
        const std::string next = std::to_string(i + 1);
        // Chain n shows Rig n, whose root bone attaches Chain n+1. The last Rig names a Chain file
        // that is never written, which the nesting cap keeps from being reached.
        WriteFile("Chain" + n + ".xml", "<?xml version=\"1.0\"?><EffectFile><Particle><Frame Name=\"F\" Path=\"Rig" +
                                            n + ".xml\" /></Particle><Appear><A Particle=\"F\" /></Appear></EffectFile>");
        WriteFile("Rig" + n + ".xml", "<?xml version=\"1.0\"?><SpriteFrame><Bone><Bone Name=\"Root\">"
                                      "<Effect Path=\"Chain" + next + ".xml\" Attach=\"true\" /></Bone></Bone></SpriteFrame>");
    }
    const EffectFile* file = LoadPath("Chain0.xml");
    ASSERT_NE(file, nullptr);
    TrackingPtr<EffectInstance> chain(effects.Create(file, At(320, 240)));
    Frame();
    // Chain0 is level 0, so levels 0 to kMaxNesting make kMaxNesting + 1 instances, and the next
    // start is refused.
    EXPECT_EQ(effects.GetInstanceCount(), static_cast<std::size_t>(EffectManager::kMaxNesting) + 1)
        << "levels 0 to the limit; the next is refused";
    EXPECT_EQ(effects.GetBoneParent(), nullptr) << "outside an effect's sprite frame bones start top-level effects";
    // A second frame checks that the refused level is not retried once the bones run again.
    Frame();
    EXPECT_EQ(effects.GetInstanceCount(), static_cast<std::size_t>(EffectManager::kMaxNesting) + 1)
        << "and stays so in later frames";
}

}  // namespace
