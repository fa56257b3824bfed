// The real game started on a configuration that binds every key to one, and beside a save
// file that is no save data: it logs both, keeps the save file aside, plays on its default
// keys, and still ends through the title's item Exit.
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
