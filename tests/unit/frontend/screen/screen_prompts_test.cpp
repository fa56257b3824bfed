// What the pages of the game's own menu files tell the player to press: the keys bound, not
// the default ones, and in English.
#include "tests/unit/presentation/menu/menu_fixture.h"

#include <algorithm>
#include <string>

#include "engine/core/text_format.h"
#include "engine/input/input_names.h"

namespace {

constexpr int kEnter = 0x0D;
constexpr int kBackspace = 0x08;

// Longer than any page's opening and the typing of its help line.
constexpr int kSettle = 90;

class ScreenPromptsTest : public MenuTest {
protected:
    // Ok on Enter and Cancel on Backspace: the defaults Z and X named nowhere.
    void RebindOkAndCancel()
    {
        InputConfig input = config_.InputConfigAt(0);
        input.menu_keys[MENU_KEY_OK] = kEnter;
        input.menu_keys[MENU_KEY_CANCEL] = kBackspace;
        config_.SetInputConfig(0, input);
    }

    // The page of the menu file opened and settled.
    MenuLayer* OpenPage(const char* file, const char* page)
    {
        const MenuData* data = LoadMenu(file);
        if (!data)
            return nullptr;
        Start(data);
        controller_->OpenLayer(page);
        Frames(kSettle);
        return controller_->FindLayer(page);
    }

    std::string Expanded(const char* text) const
    {
        TextBuffer buffer;
        CopyTextCut(buffer, sizeof buffer, text);
        config_.ExpandPlaceholders(buffer);
        return buffer;
    }
};

// The opening's prompt, the stage select's help line and the area result's help line (the
// result page waits for Ok, in a replay too) name the keys of the bindings.
TEST_F(ScreenPromptsTest, PromptsNameTheKeysBound)
{
    struct Case {
        const char* file;
        const char* page;
        const char* bone;
        const char* text;  // with the placeholders of the bindings
    };
    const Case cases[] = {
        {"Data/Menu/Title.xml", "Opening", "Prompt", "PRESS [[Ok]]"},
        {"Data/Menu/AreaSelect.xml", "Main", "Help", "[[Ok]]: PRACTICE   [[Cancel]]: BACK"},
        {"Data/Menu/Result.xml", "Main", "Help", "PRESS [[Ok]] TO GO ON"},
    };
    RebindOkAndCancel();
    const std::string ok = KeyNameFromCode(kEnter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const MenuLayer* page = OpenPage(c.file, c.page);
        ASSERT_NE(page, nullptr);
        const std::string shown = LayerBoneText(page, c.bone);
        EXPECT_EQ(shown, Expanded(c.text));
        EXPECT_NE(shown.find(ok), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Z"), std::string::npos) << shown;
    }
}

// The key-config prompt is the page's English message alone: the page shows no help line,
// whatever help text the screen gives it.
TEST_F(ScreenPromptsTest, TheKeyConfigPromptShowsNoJapaneseHelpLine)
{
    MenuLayer* wait = OpenPage("Data/Menu/Config.xml", "InputWait");
    ASSERT_NE(wait, nullptr);
    wait->SetText("Message", "Push Setting Key");
    wait->SetHelpText("割り当てるキーを押してください。");
    Frames(kSettle);
    SpriteFrame& sprite = *wait->GetSprite();
    for (int bone = 0; bone < sprite.GetBoneCount(); ++bone) {
        const auto* font = dynamic_cast<const SpriteFrameBoneFont*>(sprite.GetBone(bone));
        if (!font || !font->GetSprite())
            continue;
        const std::string& text = font->GetSprite()->text;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
            << text;
    }
    EXPECT_EQ(LayerBoneText(wait, "Message"), "Push Setting Key");
}

}  // namespace
