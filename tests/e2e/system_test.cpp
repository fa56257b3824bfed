#include "game_process.h"
#include "tests/support/blank_png.h"
#include "scene_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kStartBanner = "--------Quillomant　システム起動--------";
const std::string kEndBanner = "--------Quillomant　システム終了--------";
const std::string kCrashBanner = "--------Quillomant　システム例外--------";
const std::string kRule = "----------------------------------------";
const std::string kInitDone = "○システム初期化完了";

// Sends the game SIGSEGV and expects it to die of it; its one crash folder, or an empty path
// (with a failure) when it did not die so or left no single folder.
std::filesystem::path CrashFolderOfASegmentationFault(GameProcess& game)
{
    // The crash handlers are installed after the start-up's last log line, just before the
    // frame loop: a frame presented with Print Screen down shows that they are in place.
    const std::string window = game.FindWindow();
    EXPECT_TRUE(!window.empty() && AfterAPresentedFrame(game, window)) << "the frame loop did not start";
    game.Signal(SIGSEGV);
    std::optional<int> status = game.WaitForExit();
    EXPECT_TRUE(status.has_value() && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGSEGV)
        << "the game did not die of SIGSEGV in time";
    std::vector<std::filesystem::path> folders;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(game.WorkDir() / "Crash", missing))
        folders.push_back(entry.path());
    EXPECT_EQ(folders.size(), 1u) << "crash folders";
    return folders.size() == 1 && !::testing::Test::HasFailure() ? folders[0] : std::filesystem::path();
}

// "YYYY_MM_DD_hh_mm_ss" of this century, each field within its range. Checked by hand rather
// than by std::regex, whose inlined code GCC flags with false uninitialised-use warnings.
bool IsCrashFolderName(const std::string& name)
{
    if (name.size() != 19 || name.compare(0, 2, "20") != 0)
        return false;
    const int highest[] = {9999, 12, 31, 23, 59, 59};
    for (int field = 0; field < 6; ++field) {
        const std::size_t at = field == 0 ? 0 : 2 + 3 * static_cast<std::size_t>(field);
        const std::size_t length = field == 0 ? 4 : 2;
        if (field > 0 && name[at - 1] != '_')
            return false;
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (name[i] < '0' || name[i] > '9')
                return false;
            value = value * 10 + (name[i] - '0');
        }
        if (value > highest[field])
            return false;
    }
    return true;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

TEST(GameRun, TruncatesTheLogWritesTheBannersAndEndsWithZeroOnTerminate)
{
    GameProcess game;
    game.WriteFile("Log.txt", "left over from an earlier run\n");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForLogLine(kInitDone));

    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    std::vector<std::string> lines = game.LogLines();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(game.ReadLog().find("left over"), std::string::npos);
    EXPECT_EQ(lines[0], kStartBanner);
    EXPECT_TRUE(StartsWith(lines[1], "　　Version [1], Build [")) << lines[1];
    EXPECT_TRUE(StartsWith(lines[2], "　　Time [")) << lines[2];
    EXPECT_EQ(lines[3], kRule);
    // No Config.xml in the working directory: the defaults apply.
    EXPECT_EQ(lines[4], "□コンフィグファイル読み込み開始[Config.xml]");
    EXPECT_EQ(lines[5], "×コンフィグファイル読み込み失敗");
    EXPECT_EQ(lines[6], "□システム初期化開始");
    auto done = std::find(lines.begin(), lines.end(), kInitDone);
    ASSERT_NE(done, lines.end());
    ASSERT_NE(done + 1, lines.end());
    EXPECT_EQ(*(done + 1), kRule);
    EXPECT_EQ(lines.back(), kEndBanner);
}

TEST(GameRun, UnderAFileSizeLimitTheLogStopsAtTheLimitAndTheGameRunsOn)
{
    constexpr long kLimit = 1024;  // ulimit -f 1: the log reaches it during start-up
    GameProcess game;
    GameProcess::Environment environment;
    environment.file_size_limit = kLimit;
    ASSERT_TRUE(game.Start(environment));
    PollUntil(kPatience, [&] { return game.ReadLog().size() >= static_cast<std::size_t>(kLimit); });
    ASSERT_EQ(game.ReadLog().size(), static_cast<std::size_t>(kLimit));
    std::optional<int> early = game.WaitForExit(GameProcess::Milliseconds(1000));
    ASSERT_FALSE(early.has_value()) << "ended at the limit, by signal " << WTERMSIG(*early);
    ASSERT_FALSE(game.FindWindow().empty());

    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.LogLines().front(), kStartBanner);
    EXPECT_FALSE(std::filesystem::exists(game.WorkDir() / "Crash"));
}

TEST(GameRun, OpensOneWindowOf640By480TitledQuillomant)
{
    GameProcess game;
    ASSERT_TRUE(game.Start());
    std::string window = game.FindWindow();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(RunCommand("xdotool getwindowname " + window), "Quillomant\n");
    EXPECT_NE(RunCommand("xdotool getwindowgeometry " + window).find("Geometry: 640x480"), std::string::npos);
    game.Signal(SIGTERM);
    EXPECT_TRUE(game.WaitForExit().has_value());
}

TEST(GameRun, WithoutADisplayFailsAtTheWindowAndExitsWithOne)
{
    GameProcess game;
    GameProcess::Environment environment;
    environment.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    environment.set = {{"SDL_VIDEODRIVER", "x11"}};
    ASSERT_TRUE(game.Start(environment));
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);

    std::vector<std::string> lines = game.LogLines();
    auto failed = std::find(lines.begin(), lines.end(), "　×ウィンドウ作成失敗");
    ASSERT_NE(failed, lines.end());
    ASSERT_EQ(failed + 2, lines.end());
    EXPECT_EQ(*(failed + 1), kEndBanner);
}

// Without a display SDL would fall back to a driver that shows nothing; the game refuses
// it unless SDL_VIDEODRIVER asks for one by name.
TEST(GameRun, WithoutADisplayRefusesTheInvisibleDriversUnlessAskedFor)
{
    struct Case {
        std::map<std::string, std::string> set;
        std::vector<std::string> unset;
        bool window;
    } cases[] = {
        {{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, false},
        {{{"SDL_VIDEODRIVER", ""}}, {"DISPLAY", "WAYLAND_DISPLAY"}, false},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, {"DISPLAY", "WAYLAND_DISPLAY"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set.empty() ? "SDL_VIDEODRIVER unset" : "SDL_VIDEODRIVER=" + c.set.begin()->second);
        GameProcess game;
        GameProcess::Environment environment;
        environment.set = c.set;
        environment.unset = c.unset;
        ASSERT_TRUE(game.Start(environment));
        if (c.window) {
            EXPECT_TRUE(game.WaitForLogLine("　○ウィンドウ作成完了"));
            game.Signal(SIGTERM);
            EXPECT_TRUE(game.WaitForExit().has_value());
            continue;
        }
        std::optional<int> status = game.WaitForExit();
        ASSERT_TRUE(status.has_value()) << "the game runs without a window anyone can see";
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_EQ(WEXITSTATUS(*status), 1);
        std::vector<std::string> lines = game.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "　×ウィンドウ作成失敗"), lines.end());
    }
}

TEST(GameCrash, ASegmentationFaultWritesACrashFolderAndTheProcessDiesOfIt)
{
    GameProcess game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForLogLine(kInitDone));
    const std::filesystem::path folder = CrashFolderOfASegmentationFault(game);
    ASSERT_FALSE(folder.empty());
    std::string folder_name = folder.filename().string();
    EXPECT_TRUE(IsCrashFolderName(folder_name))
        << folder_name;
    EXPECT_TRUE(std::filesystem::exists(folder / "Snapshot.bmp"));

    std::vector<std::string> lines =
        SplitLines(game.ReadFile("Crash/" + folder_name + "/Log.txt"));
    auto banner = std::find(lines.begin(), lines.end(), kCrashBanner);
    ASSERT_NE(banner, lines.end());
    EXPECT_EQ(*(banner + 1), "コード　：0000000b");
    auto trace = std::find(banner, lines.end(), "------------スタックトレース------------");
    ASSERT_NE(trace, lines.end());
    ASSERT_NE(trace + 1, lines.end());
    EXPECT_TRUE(StartsWith(*(trace + 1), "　　")) << *(trace + 1);
    EXPECT_NE(std::find(trace, lines.end(), kRule), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), kEndBanner), lines.end());
}

}  // namespace

namespace {

std::string GraphicsFixture(const char* name)
{
    std::ifstream file(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/" + name, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// An icon the display cannot take (an X server ends the program over one too large) or
// that would cost seconds and gigabytes to decode is left out, with the reason in the log.
TEST(GameRun, AnIconThatCannotBeShownIsLeftOutWithTheReasonAndTheGameRuns)
{
    struct Case {
        const char* fixture;
        const char* reason;
    };
    const Case cases[] = {
        {"icon_2048x2048.png", "too large"},      // a valid picture
        {"claims_16000x16000.png", "too large"},  // 57 bytes claiming 256 million pixels
        {"foreign_1x1.tga", "not a PNG or BMP image"},
    };
    for (const Case& c : cases) {
        GameProcess game;
        game.ReplaceDataFile("Icon.png", GraphicsFixture(c.fixture));
        ASSERT_TRUE(game.Start()) << c.fixture;
        ASSERT_TRUE(game.WaitForLogLine(kInitDone)) << c.fixture;
        const std::string expected = std::string("　　△アイコン読込失敗・アイコンなしで続行 [Data/Icon.png]: ") + c.reason;
        const std::vector<std::string> lines = game.LogLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << c.fixture;
        EXPECT_FALSE(game.FindWindow().empty()) << c.fixture;
        game.Signal(SIGTERM);
        std::optional<int> status = game.WaitForExit();
        ASSERT_TRUE(status.has_value()) << c.fixture;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << c.fixture;
    }
}

// The title's menu texture replaced by a valid picture of 16384 x 16384 (1-bit grey, a few
// hundred kilobytes), which every menu asks for: it is refused before it is decoded, logged
// once, and the game runs on without it.
TEST(GameRun, AMenuTextureOverThePixelBudgetIsLoggedOnceAndTheGameRunsOn)
{
    GameProcess game;
    game.ReplaceDataFile("Texture/Menu.png", blank_png::Make(16384, 16384, 1, blank_png::kGrey));
    ASSERT_TRUE(game.Start());
    const std::string expected = "×テクスチャ読み込み失敗 [Data/Texture/Menu.png]: too large";
    ASSERT_TRUE(game.WaitForLogLine(expected));
    EXPECT_FALSE(game.FindWindow().empty());
    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    const std::vector<std::string> lines = game.LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << game.ReadLog();
}

// The log is a FIFO that nobody reads: opening it for writing must not wait for a reader.
TEST(GameRun, ALogThatIsAFifoDoesNotHoldUpStartUp)
{
    GameProcess game;
    ASSERT_EQ(mkfifo((game.WorkDir() / "Log.txt").c_str(), 0600), 0);
    ASSERT_TRUE(game.Start());
    EXPECT_FALSE(game.FindWindow().empty()) << "start-up waits on the log";
    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// A log that is a link to /dev/zero would make the crash folder's copy endless; the file size
// limit ends such a copy at 16 MB instead of filling the disk.
TEST(GameCrash, ALogThatIsADeviceIsNotCopiedIntoTheCrashFolder)
{
    GameProcess game;
    std::filesystem::create_symlink("/dev/zero", game.WorkDir() / "Log.txt");
    GameProcess::Environment environment;
    environment.file_size_limit = 16L << 20;
    ASSERT_TRUE(game.Start(environment));
    ASSERT_FALSE(game.FindWindow().empty());
    const std::filesystem::path folder = CrashFolderOfASegmentationFault(game);
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Log.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Snapshot.bmp"));
}

TEST(GameRun, AltEnterSwitchesToFullScreenAndBackAndTheGameGoesOn)
{
    GameProcess game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.WaitForLogLine(kInitDone));
    std::string window = game.FindWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.SendKeys(window, "alt+Return"));
    ASSERT_TRUE(game.SendKeys(window, "alt+Return"));
    EXPECT_FALSE(game.WaitForExit(std::chrono::milliseconds(500)).has_value());

    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit();
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.LogLines().back(), kEndBanner);
}

}  // namespace

namespace {

// An X server of the test's own, so that it can be taken away under the game.
class OwnXServer {
public:
    OwnXServer()
    {
        display_file_ = std::filesystem::temp_directory_path() / ("quillomant-display-" + std::to_string(getpid()));
        pid_ = std::stoi(RunCommand("sh -c 'Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>" +
                                    display_file_.string() + " >/dev/null 2>&1 & echo $!'"));
        PollUntil(kPatience, [&] { return !Display().empty(); });
    }

    ~OwnXServer()
    {
        Stop();
        std::filesystem::remove(display_file_);
    }

    std::string Display() const
    {
        std::vector<std::string> lines = SplitLines(RunCommand("cat " + display_file_.string()));
        return lines.empty() ? std::string() : ":" + lines.front();
    }

    void Stop()
    {
        if (pid_ > 0)
            kill(pid_, SIGKILL);
        pid_ = -1;
    }

private:
    std::filesystem::path display_file_;
    int pid_ = -1;
};

TEST(GameRun, EndsWhenItsDisplayGoesAway)
{
    OwnXServer server;
    ASSERT_FALSE(server.Display().empty());
    GameProcess game;
    GameProcess::Environment environment;
    environment.set = {{"DISPLAY", server.Display()}};
    ASSERT_TRUE(game.Start(environment));
    ASSERT_TRUE(game.WaitForLogLine(kInitDone));

    server.Stop();
    EXPECT_TRUE(game.WaitForExit().has_value());
}

}  // namespace
