#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime.h"
#include "presentation/sprite_frame/sprite_frame_bone_ring.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

// Hostile files load and play within a bound on what they make, counted here: the vertices
// of every ring of a file together, the bones with their effects and sounds, and the
// storage of animations that key no bone.
class SpriteFrameBoundsTest : public SpriteFrameTest {
protected:
    std::string LogText()
    {
        std::ifstream in(folder_ / "Log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int LogLinesWith(const std::string& words)
    {
        std::istringstream lines(LogText());
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(words) != std::string::npos ? 1 : 0;
        return count;
    }
    // Plays every named animation on a live instance for a few frames, drawing each.
    void Play(const SpriteFrameFile& file, std::initializer_list<const char*> animes)
    {
        SpriteFrame sprite(Services());
        sprite.Init(&file, Matrix());
        for (const char* anime : animes) {
            sprite.Play(anime, 2);
            for (int i = 0; i < 4; ++i) {
                sprite.Update(nullptr);
                sprite.Draw(Matrix());
            }
        }
    }
};

TEST_F(SpriteFrameBoundsTest, ARingOfTooManyPointsIsRefusedWithOneLogLine)
{
    const SpriteFrameFile* file = Load("tests/fixtures/sprite_frame/RingFlood.xml");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetBoneCount(), 1);
    EXPECT_EQ(file->GetBoneRing(0), nullptr);
    EXPECT_EQ(file->GetRingVertexCount(), 0);
    SpriteFrame sprite(Services());
    sprite.Init(file, Matrix());
    EXPECT_EQ(static_cast<SpriteFrameBoneRing*>(sprite.GetBone(0))->GetSprite(), nullptr);
    sprite.Update(nullptr);
    sprite.Draw(Matrix());
    EXPECT_EQ(LogLinesWith("ring bone(s) refused"), 1) << LogText();
}

// Every ring of a file draws in every instance, so the file's rings share one budget.
TEST_F(SpriteFrameBoundsTest, TheRingsOfOneFileShareOneVertexBudget)
{
    // Num 2001 with Divide 1 or 0 takes 2000 segments of 2 pairs: 8000 vertices.
    const SpriteFrameFile* file = LoadText("rings.xml", R"(<Any><Piece><Rect Name="P" Rect="0,0,16,16" /></Piece><Bone>
        <Bone Name="A" Piece="P" Radius="1,2" Num="2001" Divide="1" />
        <Bone Name="B" Piece="P" Radius="1,2" Num="2001" />
        <Bone Name="C" Piece="P" Radius="1,2" Num="2001" Divide="1" />
        <Bone Name="D" Piece="P" Radius="1,2" Num="2" Divide="2" />
        <Bone Name="E" Piece="P" Radius="1,2" Num="2147483647" Divide="2147483647" />
        <Bone Name="F" Piece="P" Radius="1,2" Num="1" Divide="2147483647" />
        </Bone></Any>)");
    ASSERT_NE(file, nullptr);
    struct Case {
        const char* bone;
        bool kept;
    };
    const Case cases[] = {{"A", true}, {"B", true}, {"C", false}, {"D", true}, {"E", false}, {"F", true}};
    for (const Case& c : cases)
        EXPECT_EQ(file->GetBoneRing(file->FindBone(c.bone)) != nullptr, c.kept) << c.bone;
    EXPECT_EQ(file->GetRingVertexCount(), 16006);
    EXPECT_LE(file->GetRingVertexCount(), SpriteFrameFile::kMaxRingVertices);
    EXPECT_EQ(LogLinesWith("ring bone(s) refused"), 1) << LogText();
    Play(*file, {});
}

// Every instance makes and updates each bone with what it shows, so the bones of a file,
// their effects and their sounds share one budget; the rest of the bones are refused with
// one log line that names the file.
TEST_F(SpriteFrameBoundsTest, TheBonesOfOneFileWithTheirEffectsAndSoundsShareOneBudget)
{
    struct Case {
        const char* what;
        int bones;
        const char* inside;  // what each bone holds
        int kept;
        bool logged;
    };
    const int budget = SpriteFrameFile::kMaxBoneCost;
    const Case cases[] = {
        {"bones within the budget", budget, "", budget, false},
        {"a hundred thousand bones", 100000, "", budget, true},
        {"bones with an effect and a sound", budget, "<Effect /><Sound />", budget / 3, true},
        {"bones with other children", budget, "<Other /><Another />", budget, false},
        {"a hundred thousand nested bones", 100000, "nested", budget, true},
    };
    for (const Case& c : cases) {
        std::string xml = "<S><Bone>";
        const bool nested = std::string(c.inside) == "nested";
        for (int i = 0; i < c.bones; ++i)
            xml += nested ? std::string("<Bone>") : std::string("<Bone>") + c.inside + "</Bone>";
        xml += "</Bone></S>";
        const std::string name = std::string(1, static_cast<char>('a' + (&c - cases))) + "bones.xml";
        const SpriteFrameFile* file = LoadText(name, xml);
        ASSERT_NE(file, nullptr) << c.what;
        EXPECT_EQ(file->GetBoneCount(), c.kept) << c.what;
        EXPECT_EQ(LogLinesWith("\"" + (folder_.Path() / name).string() + "\": the bones would cost"), c.logged ? 1 : 0)
            << c.what << "\n" << LogText();
        Play(*file, {});
    }
}

// The name of animation i of a flood: three letters, so 140608 names are distinct.
std::string FloodName(int i)
{
    static const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name;
    for (int letter = 0; letter < 3; ++letter, i /= 52)
        name += kLetters[static_cast<std::size_t>(i % 52)];
    return name;
}

// count bones and count animations without a track.
std::string EmptyFlood(int count)
{
    std::string xml = "<S><Bone>";
    for (int i = 0; i < count; ++i)
        xml += "<Bone/>";
    xml += "</Bone><Anime>";
    for (int i = 0; i < count; ++i)
        xml += "<A Name=\"" + FloodName(i) + "\"/>";
    return xml + "</Anime></S>";
}

// The bone slots that the flood's animations hold together.
int NamedBoneSlots(const SpriteFrameFile& file, int count)
{
    int slots = 0;
    int animes = 0;
    for (int i = 0; i < count; ++i) {
        if (const SpriteFrameAnime* anime = file.FindAnime(ShortKey(FloodName(i).c_str()))) {
            ++animes;
            slots += anime->GetNamedBoneCount();
        }
    }
    EXPECT_EQ(animes, count);
    return slots;
}

// Animations that key no bone hold nothing per bone, however many bones the file has.
TEST_F(SpriteFrameBoundsTest, EmptyAnimationsTakeNoStoragePerBone)
{
    const SpriteFrameFile* fixture = Load("tests/fixtures/sprite_frame/EmptyFlood.xml");
    ASSERT_NE(fixture, nullptr);
    const SpriteFrameFile* larger = LoadText("flood.xml", EmptyFlood(20000));
    ASSERT_NE(larger, nullptr);
    struct Case {
        const SpriteFrameFile* file;
        int count;
    };
    for (const Case& c : {Case{fixture, 5000}, Case{larger, 20000}}) {
        EXPECT_EQ(c.file->GetBoneCount(), std::min(c.count, SpriteFrameFile::kMaxBoneCost));
        EXPECT_EQ(NamedBoneSlots(*c.file, c.count), 0) << c.count << " bones";
        Play(*c.file, {"aaa", "baa", "ZZa"});
    }
}

// A track stores only the bones it names.
TEST_F(SpriteFrameBoundsTest, AnAnimationStoresOnlyTheBonesItNames)
{
    const SpriteFrameFile* file = LoadText("named.xml", R"(<Any><Bone><Bone Name="A" /><Bone Name="B" /><Bone Name="C" />
        </Bone><Anime><M Name="M"><T Name="C"><Pos Frame="3" /></T><T Name="A"><Erase Frame="1" Name="x" /></T>
        <T Name="Nobody"><Pos Frame="9" /></T></M></Anime></Any>)");
    ASSERT_NE(file, nullptr);
    const SpriteFrameAnime* anime = file->FindAnime("M");
    ASSERT_NE(anime, nullptr);
    EXPECT_EQ(anime->GetNamedBoneCount(), 2);
    EXPECT_EQ(anime->GetBoneCount(), 3);
    struct Case {
        int bone;
        bool no_track;
        int keys;
        int events;
    };
    for (const Case& c : {Case{0, true, 0, 1}, Case{1, true, 0, 0}, Case{2, false, 1, 0}, Case{3, true, 0, 0}}) {
        EXPECT_EQ(anime->HasNoTrack(c.bone), c.no_track) << "bone " << c.bone;
        EXPECT_EQ(anime->GetKeyCount(c.bone, SPRITE_FRAME_KEY_POS), c.keys) << "bone " << c.bone;
        EXPECT_EQ(anime->GetEventCount(c.bone), c.events) << "bone " << c.bone;
    }
    EXPECT_EQ(anime->GetEnd(), 3);
}

}  // namespace
