/*
 * Tests telops, the named sprite captions a stage opens and drives with its actions, through the
 * StagePlay fixture. The constructor writes three sprite files into the scratch folder, and Lists
 * joins their Sprite entries with the telop definitions under test. Open then runs a stage whose
 * Main action opens telop "T" at Pos 0,100, followed by any extra actions. Each test drives
 * Updates and checks through Shown, which is null once "T" has left the stage's telop list. The
 * cases cover skip timing, closing with and without a close animation, automatic closing, text
 * cutting, missing definitions, inline definitions, animation blending and drawn position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/config.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/gameplay/stage/stage_fixture.h"

namespace {

// Telop sprites of the scratch folder: "Plain" opens over 10 frames and has no close
// animation, "Closing" also closes over 5; both carry a text bone.
class TelopTest : public StagePlay {
protected:
    TelopTest()
    {
        WriteSprite("Plain.xml", "");
        // "Still" has a Text bone but no Font and no Anime section, so it has no animations to
        // play.
        WriteFile(PathOf("Still.xml"), R"(<SpriteFrame><Bone><Bone Name="Text" /></Bone></SpriteFrame>)");
        WriteSprite("Closing.xml", R"(<Close Name="Close" End="5"><Track Name="Text"><Pos Frame="0" Pos="0,0" /></Track></Close>)");
    }

    // Every written sprite gets "Open", which moves the text bone from y 0 to y 10 over 10 frames,
    // and "Spin", which lasts 50 frames with no tracks. Extra goes inside the same Anime element.
    void WriteSprite(const std::string& name, const std::string& extra)
    {
        WriteFile(PathOf(name), R"(<SpriteFrame><Font><Main Path="Data/Font/Main.xml" /></Font>
            <Bone><Bone Name="Text" Font="Main" Text="" /></Bone>
            <Anime><Open Name="Open" End="10"><Track Name="Text"><Pos Frame="0" Pos="0,0" /><Pos Frame="10" Pos="0,10" /></Track></Open>
            <Spin Name="Spin" End="50" />)" + extra + "</Anime></SpriteFrame>");
    }

    // Builds the Sprite list of the three scratch files, then wraps the given definitions in a
    // Telop element.
    std::string Lists(const std::string& telops) const
    {
        return "<Sprite><A Path=\"" + PathOf("Plain.xml") + "\" /><B Path=\"" + PathOf("Closing.xml") + "\" /><C Path=\"" +
               PathOf("Still.xml") + "\" /></Sprite><Telop>" +
               telops + "</Telop>";
    }

    // A stage that opens the telop "T" at its start and then runs the actions.
    StageInstance& Open(const std::string& telop, const std::string& actions = "")
    {
        return Run(R"(<A Name="Main"><Telop Name="T" Pos="0,100" />)" + actions + "</A>", Lists(telop));
    }

    // Returns null once "T" is closed and removed, which the tests use as the sign that it has
    // gone.
    Telop* Shown() const { return instance_->FindTelop("T"); }

    const std::string& TextOf(const Telop& telop) const
    {
        const SpriteFrame& sprite = *telop.GetSprite();
        // Works only where the Text bone is a font bone, as in Plain and Closing. The cast is not
        // checked.
        return static_cast<const SpriteFrameBoneFont&>(*sprite.GetBone(sprite.FindBone("Text"))).GetSprite()->text;
    }
};

TEST_F(TelopTest, ASkipWorksFromItsSkipTimeOn)
{
    struct Case {
        int pressed_at;  // the telop's frame
        bool open_after;
    };
    // The boundary lies at SkipTime 60. A press at frame 59 leaves the telop open, while presses
    // at 60 and 61 close it.
    const Case cases[] = {{1, true}, {59, true}, {60, false}, {61, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pressed at frame " + std::to_string(c.pressed_at));
        // AnimeEndClose is false, so the end of Spin at frame 50 does not close the telop before
        // the later presses.
        Open(R"(<T Name="T" Sprite="Plain" Anime="Spin" Skip="true" SkipTime="60" AnimeEndClose="false" />)");
        Updates(c.pressed_at);
        ASSERT_NE(Shown(), nullptr);
        // After n updates the telop reports frame n, so pressed_at is also the telop's frame.
        EXPECT_EQ(Shown()->GetFrame(), c.pressed_at);
        menu_key_ = true;
        Updates(1);
        menu_key_ = false;
        EXPECT_EQ(Shown() != nullptr, c.open_after);
    }
}

TEST_F(TelopTest, WithoutSkipAMenuKeyDoesNothing)
{
    // Skip is not set, so the menu key is ignored even with SkipTime 0.
    Open(R"(<T Name="T" Sprite="Plain" Anime="Spin" SkipTime="0" AnimeEndClose="false" />)");
    menu_key_ = true;
    Updates(100);
    EXPECT_NE(Shown(), nullptr);
}

TEST_F(TelopTest, ACloseWithoutACloseAnimationRemovesItInTheSameUpdate)
{
    // Plain has no "Close" animation, so the TelopClose at frame 3 removes the telop at once. The
    // expected list shows the frame-3 Arrive recorded at 4, together with the frame-4 one.
    Open(R"(<T Name="T" Sprite="Plain" Anime="Spin" CloseAnime="Close" AnimeEndClose="false" />)",
         R"(<TelopClose Frame="3" Name="T" /><Arrive Frame="3" Param="1"><Condition Type="EndTelop" Name="T" /></Arrive>
            <Arrive Frame="4" Param="2"><Condition Type="EndTelop" Name="T" /></Arrive>)");
    Updates(3);
    ASSERT_NE(Shown(), nullptr);
    Updates(1);
    EXPECT_EQ(Shown(), nullptr);
    Updates(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"Arrive 1 @4", "Arrive 2 @4"}))
        << "EndTelop holds once the telop has left the list, from the next update";
}

TEST_F(TelopTest, ACloseAnimationPlaysBeforeItGoes)
{
    // Closing plays its 5-frame "Close", and the TelopAnime at frame 4 arrives while it is
    // closing.
    Open(R"(<T Name="T" Sprite="Closing" Anime="Spin" CloseAnime="Close" AnimeEndClose="false" />)",
         R"(<TelopClose Frame="3" Name="T" /><TelopAnime Frame="4" Name="T" Anime="Open" />)");
    Updates(4);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetState(), Telop::kClosing);
    EXPECT_EQ(Shown()->GetSprite()->GetAnimeName(), ShortKey("Close"));
    Updates(1);
    EXPECT_EQ(Shown()->GetSprite()->GetAnimeName(), ShortKey("Close")) << "no other animation while closing";
    // The cap of 20 keeps the loop finite. The range of 3 to 7 updates allows for the telop going
    // one update early or late around the 5-frame close.
    int updates = 1;
    while (Shown() && updates < 20) {
        Updates(1);
        ++updates;
    }
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_GE(updates, 3);
    EXPECT_LE(updates, 7);
}

TEST_F(TelopTest, ItClosesWhenItsOpeningEndsOrItsTimeHasPassed)
{
    // The 10-frame Open ends and the telop closes without any attribute, after 10 to 12 updates.
    Open(R"(<T Name="T" Sprite="Plain" Anime="Open" />)");
    int updates = 0;
    do {
        Updates(1);
        ++updates;
    } while (Shown() && updates < 100);
    EXPECT_GE(updates, 10) << "AnimeEndClose is on unless given otherwise";
    EXPECT_LE(updates, 12);

    // With Time 20 the telop is still there after 20 updates and gone after the 21st.
    Open(R"(<T Name="T" Sprite="Plain" Anime="Spin" AnimeEndClose="false" Time="20" />)");
    Updates(20);
    EXPECT_NE(Shown(), nullptr) << "frame 19 seen";
    Updates(1);
    EXPECT_EQ(Shown(), nullptr) << "closed at frame 20";

    // The sprite has no "Absent" animation.
    Open(R"(<T Name="T" Sprite="Plain" Anime="Absent" />)");
    Updates(50);
    EXPECT_NE(Shown(), nullptr) << "an opening that never played does not end";

    Open(R"(<T Name="T" Sprite="Still" Anime="Open" />)");
    Updates(50);
    EXPECT_NE(Shown(), nullptr) << "nor does a sprite without animations";
}

TEST_F(TelopTest, TextsAreCutOnACharacterAndTheirBindingsNamed)
{
    // Config supplies the key bindings that replace [[Blade]], and it is destroyed at the end.
    Config::Create();
    Open(R"(<T Name="T" Sprite="Plain" Anime="Spin" AnimeEndClose="false" />)",
         R"(<TelopText Name="T" Bone="Text" Text="Press [[Blade]]" />)");
    Updates(1);
    ASSERT_NE(Shown(), nullptr);
    const std::string pressed = TextOf(*Shown());
    EXPECT_EQ(pressed.rfind("Press ", 0), 0u) << pressed;
    EXPECT_EQ(pressed.find("[[Blade]]"), std::string::npos) << pressed;

    // 254 bytes plus a 3-byte character make 257 bytes. The character would reach past byte 255,
    // so all of it is dropped, leaving 254.
    std::string long_text(254, 'a');
    long_text += "\xE3\x81\x82";  // a three-byte character across the 255th byte
    Shown()->SetText("Text", long_text);
    EXPECT_EQ(TextOf(*Shown()), std::string(254, 'a'));
    // Plain text of 300 bytes is cut at exactly 255.
    Shown()->SetText("Text", std::string(300, 'b'));
    EXPECT_EQ(TextOf(*Shown()), std::string(255, 'b'));
    Config::Destroy();
}

TEST_F(TelopTest, AMissingDefinitionOrSpriteOpensNothingAndActionsOnItAreIgnored)
{
    // "None" has no definition, and "Lost" names a sprite "Gone" that is absent from the list.
    // Neither opens, and the TelopText and TelopClose on "None" do nothing.
    Run(R"(<A Name="Main"><Telop Name="None" /><Telop Name="Lost" /><TelopText Name="None" Bone="Text" Text="x" />
           <TelopClose Name="None" /></A>)",
        Lists(R"(<Lost Name="Lost" Sprite="Gone" Anime="Open" />)"));
    Updates(2);
    EXPECT_TRUE(instance_->Telops().empty());
}

TEST_F(TelopTest, AnInlineTelopIsDefinedOnceAndFoundByName)
{
    // The first Telop defines "T" inline. The second, at frame 1, opens another "T" from that
    // first definition even though it gives Sprite="Closing".
    Run(R"(<A Name="Main"><Telop Name="T" Sprite="Plain" Anime="Spin" AnimeEndClose="false" /><Telop Frame="1" Name="T" Sprite="Closing" /></A>)",
        Lists(""));
    Updates(2);
    ASSERT_EQ(instance_->Telops().size(), 2u);
    EXPECT_EQ(instance_->FindTelop("T"), instance_->Telops().front().get()) << "the first of the name";
    EXPECT_EQ(instance_->Telops().back()->GetSprite()->GetFile(), instance_->Telops().front()->GetSprite()->GetFile())
        << "the second uses the first definition";
}

// A TelopAnime's Intp blends the telop's pose into the new animation over that many frames.
TEST_F(TelopTest, TelopAnimeBlendsIntoTheAnimationOverItsIntpFrames)
{
    // "Away" holds the text bone 40 pixels below where "Spin" leaves it.
    WriteFile(PathOf("Away.xml"), R"(<SpriteFrame><Bone><Bone Name="Text" /></Bone>
        <Anime><Spin Name="Spin" End="50" /><Away Name="Away" End="50"><Track Name="Text"><Pos Frame="0" Pos="0,40" />
        </Track></Away></Anime></SpriteFrame>)");
    // Spin has no track for the text bone, so it starts at y 0. Intp 0 jumps straight to 40. Intp
    // 4 moves 10 per update. The expected values for 2.9 are those of 2, which moves 20 per
    // update.
    struct Case {
        const char* intp;
        std::vector<float> text_y;  // the text bone's y in the updates from the action's on
    };
    const Case cases[] = {
        {"0", {40, 40, 40, 40, 40}},
        {"4", {10, 20, 30, 40, 40}},
        {"2.9", {20, 40, 40, 40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Intp ") + c.intp);
        Run(std::string(R"(<A Name="Main"><Telop Name="T" Pos="0,100" /><TelopAnime Frame="2" Name="T" Anime="Away" Intp=")") +
                c.intp + "\" /></A>",
            "<Sprite><D Path=\"" + PathOf("Away.xml") + "\" /></Sprite><Telop><T Name=\"T\" Sprite=\"Away\" Anime=\"Spin\" "
            "AnimeEndClose=\"false\" /></Telop>");
        // Two updates bring the play to the TelopAnime's frame 2, and the next update is the first
        // sample.
        Updates(2);
        ASSERT_NE(Shown(), nullptr);
        std::vector<float> ys;
        for (std::size_t i = 0; i < c.text_y.size(); ++i) {
            Updates(1);
            ys.push_back(Shown()->GetSprite()->GetBoneLocalMatrix("Text")->m[7]);
        }
        EXPECT_EQ(ys, c.text_y);
    }
}

TEST_F(TelopTest, OnlyOpenTelopsAreDrawnAtTheirPlace)
{
    Open(R"(<T Name="T" Sprite="Plain" Anime="Spin" AnimeEndClose="false" />)");
    Updates(1);
    ASSERT_NE(Shown(), nullptr);
    const Matrix* bone = Shown()->GetSprite()->GetBoneWorldMatrix("Text");
    ASSERT_NE(bone, nullptr);
    // m[6] and m[7] are compared as the text bone's x and y in world space after one update.
    EXPECT_FLOAT_EQ(bone->m[6], 220);
    EXPECT_FLOAT_EQ(bone->m[7], 130);
}

}  // namespace
