// The title's menu file run on scripted keys: Exit asks once more before it tells "Exit".
#include "tests/unit/presentation/menu/menu_fixture.h"

#include <algorithm>
#include <string>

namespace {

// Longer than any page's opening or closing.
constexpr int kPageTurns = 20;

// Fixture for the title menu file: OnTheExitItem sets the starting state for each test, and Told
// searches only the notifications raised after that point.
class TitleMenuTest : public MenuTest {
protected:
    // The title page opened and settled, the cursor on Exit.
    void OnTheExitItem()
    {
        Start(LoadMenu("Data/Menu/Title.xml"));
        controller_->OpenLayer("Title");
        Frames(kPageTurns);
        // The cursor is put on Exit directly, so no key presses run before the tested ones.
        controller_->TopLayer()->SelectObject("Exit");
        // Lines told while the page opened are dropped, so Told can only see what the following
        // presses caused.
        listener_.lines.clear();
    }

    // One frame with the key down, then one with no key, so two calls in a row give two separate
    // presses rather than one held key.
    void Press(int key)
    {
        Frame({key});
        Frame();
    }

    std::string TopName() const
    {
        return controller_->TopLayer() ? controller_->TopLayer()->GetName().Text() : "<none>";
    }

    bool Told(const std::string& line) const
    {
        return std::find(listener_.lines.begin(), listener_.lines.end(), line) != listener_.lines.end();
    }
};

TEST_F(TitleMenuTest, ExitAsksOnceMoreAndStayGoesBackToTheTitle)
{
    // Ok on Stay and Cancel on the question must each bring the title page back open, with nothing
    // told.
    for (const int back : {kKeyOk, kKeyCancel}) {
        SCOPED_TRACE(back == kKeyOk ? "Stay" : "Cancel");
        OnTheExitItem();
        Press(kKeyOk);
        Frames(kPageTurns);
        ASSERT_EQ(TopName(), "Quit") << "Exit opens the question";
        EXPECT_EQ(controller_->TopLayer()->CurrentObject()->GetKey(), ShortKey("Stay")) << "Stay is offered first";
        Press(back);
        Frames(kPageTurns);
        EXPECT_EQ(TopName(), "Title");
        EXPECT_EQ(controller_->TopLayer()->GetState(), MENU_LAYER_OPEN);
        // Both the item's Exit line and the question's Quit line are checked, so Exit being
        // reported from either page fails the test.
        EXPECT_FALSE(Told("ObjectNotify Exit Exit 0") || Told("ObjectNotify Quit Exit 0")) << "nothing told";
    }
}

TEST_F(TitleMenuTest, QuitOnTheQuestionTellsExitAndClosesEveryPage)
{
    OnTheExitItem();
    Press(kKeyOk);
    Frames(kPageTurns);
    ASSERT_EQ(TopName(), "Quit");
    // Stay is first, so one Down moves the cursor to Quit; the five frames let that move settle
    // before Ok is pressed.
    Press(kKeyDown);
    Frames(5);
    Press(kKeyOk);
    EXPECT_TRUE(Told("ObjectNotify Quit Exit 0"));
    Frames(kPageTurns);
    EXPECT_TRUE(controller_->IsIdle()) << "the title acts once every page has gone";
}

}  // namespace
