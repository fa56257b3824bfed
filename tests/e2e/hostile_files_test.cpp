// The real game started on hostile files: a configuration that binds every key to one or
// puts the menu keys on keys few keyboards have, a save file that is no save data, a title
// menu that is no menu. It logs each, plays on its default keys where it can, and ends
// through its own menus or, without a title menu, through the fatal-error report.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

bool LogHas(const GameProcess& game, const std::string& part)
{
    const std::vector<std::string> lines = game.LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

TEST(HostileFiles, OneKeyForEveryBindingAndASaveFileOfNoSaveDataLeaveTheGamePlayable)
{
    GameProcess game;
    std::string keyboard;
    for (const char* name : {"Left", "Up", "Right", "Down", "Ok", "Cancel", "Pause", "Exit", "Blade", "Reload", "Dash"})
        keyboard += std::string("<") + name + " Key=\"Z\" />";
    game.WriteFile("Config.xml", "<Input><Controller><Keyboard>" + keyboard + "</Keyboard></Controller></Input>");
    const std::string junk(std::size_t{2} << 20, '<');
    game.WriteFile("SaveData.xml", junk);

    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(LogHas(game, "player 0's keyboard gives two menu keys or directions one key")) << game.ReadLog();
    EXPECT_TRUE(LogHas(game, "SaveData.xml too large to read; it is kept aside as SaveData.xml.bak")) << game.ReadLog();
    EXPECT_EQ(fs::file_size(game.WorkDir() / "SaveData.xml.bak"), junk.size());
    EXPECT_FALSE(fs::exists(game.WorkDir() / "SaveData.xml"));
    ASSERT_TRUE(PastTheOpeningPage(game, window)) << "the default keys";
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
    EXPECT_EQ(fs::file_size(game.WorkDir() / "SaveData.xml.bak"), junk.size()) << "the backup stays whole";
}

// Gives the game a Data/ of links to the project's entries whose Menu/Title.xml is the text.
void UseTitleMenu(const GameProcess& game, const std::string& text)
{
    const fs::path project = fs::path(QUILL_SOURCE_DIR) / "Data";
    const fs::path data = game.WorkDir() / "Data";
    fs::remove(data);
    fs::create_directories(data / "Menu");
    for (const auto& entry : fs::directory_iterator(project)) {
        if (entry.path().filename() != "Menu")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(project / "Menu")) {
        if (entry.path().filename() != "Title.xml")
            fs::create_symlink(entry.path(), data / "Menu" / entry.path().filename());
    }
    game.WriteFile("Data/Menu/Title.xml", text);
}

// Presses Return on every window titled like the game that is not the game's own: the
// error box, which waits for its OK. The game's status once it has ended, nothing when it
// did not end within the tries.
std::optional<int> DismissErrorBoxesUntilItEnds(GameProcess& game)
{
    const std::vector<std::string> own =
        SplitLines(RunCommand("xdotool search --pid " + std::to_string(game.Pid()) + " 2>/dev/null"));
    for (int attempt = 0; attempt < 60; ++attempt) {
        for (const std::string& id : SplitLines(RunCommand("xdotool search --name '^Quillomant$' 2>/dev/null"))) {
            if (std::find(own.begin(), own.end(), id) == own.end())
                game.SendKeys(id, "Return");
        }
        if (std::optional<int> status = game.WaitForExit(GameProcess::Milliseconds(1000)))
            return status;
    }
    return std::nullopt;
}

TEST(HostileFiles, ATitleMenuThatIsNoMenuIsLoggedReportedAndEndsTheGame)
{
    GameProcess game;
    UseTitleMenu(game, "<?xml version=\"1.0\"?><SaveData><Arrival Value=\"10\" /></SaveData>");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForLogLine("\"Data/Menu/Title.xml\" could not be loaded; the game cannot go on.")) << game.ReadLog();
    EXPECT_TRUE(LogHas(game, "Data/Menu/Title.xml holds no named layer and no command")) << game.ReadLog();
    const std::optional<int> status = DismissErrorBoxesUntilItEnds(game);
    ASSERT_TRUE(status) << "the game ends once its error box is answered";
    ASSERT_TRUE(WIFEXITED(*status)) << "signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(LogHas(game, "システム終了")) << game.ReadLog();
}

// Menu keys on F13-F16, which few keyboards have, would leave the opening page for ever: they
// take their defaults, which lead to the options screen; leaving it writes the keys it used.
TEST(HostileFiles, MenuKeysOnKeysFewKeyboardsHaveLeaveTheTitleAndTheOptionsReachable)
{
    GameProcess game;
    game.WriteFile("Config.xml", "<Input><Controller><Keyboard><Ok Key=\"F13\" /><Cancel Key=\"F14\" />"
                                 "<Pause Key=\"F15\" /><Exit Key=\"F16\" /></Keyboard></Controller></Input>");
    const std::string window = StartedWindow(game);
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(LogHas(game, "Config.xml: player 0's keyboard puts Ok, Cancel, Pause, Exit on keys a keyboard may lack"))
        << game.ReadLog();
    ASSERT_TRUE(PastTheOpeningPage(game, window));
    // The title page opens on Start: Up twice is Config.
    for (const char* key : {"Up", "Up", "z"}) {
        ASSERT_TRUE(Press(game, window, key)) << key;
        ASSERT_TRUE(AfterPresentedFrames(game, window, key[0] == 'z' ? 60 : 10)) << key;
    }
    ASSERT_TRUE(Press(game, window, "x")) << "Cancel leaves the options";
    const auto written = [&](const std::string&) {
        return game.ReadFile("Config.xml").find("<Ok Key = \"Z\" />") != std::string::npos;
    };
    ASSERT_TRUE(FramesUntil(game, window, written, 200)) << game.ReadFile("Config.xml");
    EXPECT_NE(game.ReadFile("Config.xml").find("<Exit Key = \"ESC\" />"), std::string::npos);
    ASSERT_TRUE(AfterPresentedFrames(game, window, 40));
    ASSERT_TRUE(ExitFromTheTitleEndsTheGame(game, window));
}

}  // namespace
