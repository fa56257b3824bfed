// Keys typed on the X display reach the game's keyboard: xdotool presses real keys on a
// real window, and the input manager samples them as the frame loop does.
#include "engine/input/input_manager.h"
#include "engine/input/input_query.h"
#include "game_process.h"
#include "platform/native_window.h"
#include "platform/sdl_runtime.h"
#include "tests/support/shared_display.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Opens a real window through the platform runtime on the shared display, finds its X id by title
// and focuses it, so keys pressed with xdotool go to this window and are sampled by input_.
class KeyboardOnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::StartRuntime());
        // The process id makes the title unique among test processes sharing the display, and the
        // anchored search below then matches only this window.
        title_ = "Quillomant key test " + std::to_string(getpid());
        ASSERT_TRUE(OpenOnTheSharedDisplay(
            [&] {
                window_ = platform::StartVideo() ? platform::NativeWindow::Create(title_, 640, 480) : nullptr;
                return window_ != nullptr;
            },
            "the window"));
        window_->Show(false);
        // Each try also calls Update, as a frame would, while the window's id is searched for.
        PollUntil(kPatience, [&] {
            input_.Update();
            id_ = FirstLine(RunCommand("xdotool search --name '^" + title_ + "$' 2>/dev/null"));
            return !id_.empty();
        });
        ASSERT_FALSE(id_.empty()) << "the window did not appear";
        // Focus is given with --sync before any test presses a key, so the first key already
        // reaches this window.
        ASSERT_EQ(std::system(("xdotool windowfocus --sync " + id_).c_str()), 0);
    }

    void TearDown() override
    {
        // Every key the tests press is let go, so a test that fails with a key down leaves none
        // held on the shared display for later tests.
        RunCommand("xdotool keyup Shift_L Control_L Alt_L semicolon KP_1 z 2>/dev/null");
        // The window is destroyed before the runtime it was created with is stopped.
        window_.reset();
        platform::StopRuntime();
    }

    // When the text has no line feed, find gives npos and the whole text is kept.
    static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

    // Samples frames until the key passes the query.
    bool SampleUntil(int key, int query)
    {
        // Each try is one sampled frame, so a key that takes some frames to arrive is still seen
        // within kPatience.
        return PollUntil(kPatience, [&] {
            input_.Update();
            return input_.GetKeyboard().TestKey(key, query);
        });
    }

    std::string title_;
    std::unique_ptr<platform::NativeWindow> window_;
    std::string id_;
    InputManager input_;
};

TEST_F(KeyboardOnDisplayTest, AKeyHeldOnTheDisplayIsHeldOnTheKeyboardUntilLetGo)
{
    ASSERT_EQ(std::system("xdotool keydown z"), 0);
    EXPECT_TRUE(SampleUntil('Z', INPUT_QUERY_HOLD));
    input_.Update();
    EXPECT_FALSE(input_.GetKeyboard().TestKey('Z', INPUT_QUERY_PRESS)) << "pressed lasts one frame";
    ASSERT_EQ(std::system("xdotool keyup z"), 0);
    EXPECT_TRUE(SampleUntil('Z', INPUT_QUERY_RELEASE));
}

TEST_F(KeyboardOnDisplayTest, ModifiersNumpadAndOemKeysGiveTheirWindowsNumbers)
{
    struct Case {
        const char* keysym;
        std::vector<int> keys;  // every virtual key the one key sets
    };
    const Case cases[] = {
        {"Shift_L", {0x10, 0xA0}},
        {"Control_L", {0x11, 0xA2}},
        {"Alt_L", {0x12, 0xA4}},
        {"semicolon", {0xBB}},  // ";" on a Japanese keyboard
        {"KP_1", {0x61}},       // the numpad is always NUM 0-9
    };
    for (const Case& c : cases) {
        ASSERT_EQ(std::system((std::string("xdotool keydown ") + c.keysym).c_str()), 0);
        for (int key : c.keys)
            EXPECT_TRUE(SampleUntil(key, INPUT_QUERY_HOLD)) << c.keysym << " " << key;
        ASSERT_EQ(std::system((std::string("xdotool keyup ") + c.keysym).c_str()), 0);
        // Only the first number of each case is checked for release.
        EXPECT_TRUE(SampleUntil(c.keys.front(), INPUT_QUERY_RELEASE)) << c.keysym;
    }
}

}  // namespace
