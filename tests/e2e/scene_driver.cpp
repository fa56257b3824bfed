/*
 * Drives the running game through xdotool and reads what it shows from the BMP screenshots it
 * writes under Snapshot/ while Print is down. Most waits count screenshot files rather than time:
 * a key goes down together with Print, and the wait ends once the file count has grown by the
 * needed number, so a press lasts a number of presented frames. Releases go through one long-lived
 * xdotool process kept in a function-local static, with a one-shot xdotool as the fallback. A
 * screenshot may still be half written, so readers either check the size in its BMP header or take
 * the second-newest file. The pixel checks walk the BMP header and rows to count or copy the
 * pixels in a box.
 */
#include "scene_driver.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Two separate xdotool processes run: the first focuses the window and waits for the focus
// (--sync) so the keys reach the game. The result is true only when both exit with status 0, and
// all their output is discarded.
bool FocusAndRun(const std::string& window, const std::string& xdotool_command)
{
    const std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    const std::string command = "xdotool " + xdotool_command + " >/dev/null 2>&1";
    return std::system(focus.c_str()) == 0 && std::system(command.c_str()) == 0;
}

// One xdotool that keeps running and takes its commands on standard input. A key let go
// through it is let go at once, where starting an xdotool for it took long enough on a
// loaded machine for a held direction to repeat (from its 20th frame held).
class XdotoolSession {
public:
    XdotoolSession()
    {
        int ends[2];
        // The close-on-exec flag closes both original ends in the exec'd xdotool and in any
        // process started later, while the dup2 copies on standard input and output do not carry
        // the flag and stay open. If this call fails, pid_ and socket_ stay -1, so Run returns
        // false and Release falls back.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // One socket end serves both directions: xdotool reads its commands from it and writes
            // getmouselocation's answer back into it.
            dup2(ends[1], STDIN_FILENO);
            dup2(ends[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            // The argument "-" makes xdotool read commands from standard input. If exec fails, the
            // child exits with 127 and its end closes, so the parent's next read gets end of file
            // and Run reports the session broken.
            execlp("xdotool", "xdotool", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent drops its copy of the child's end, so a read returns 0 once xdotool exits
        // instead of blocking. After a failed fork, pid_ is -1 and both ends are closed.
        close(ends[1]);
        socket_ = pid_ > 0 ? ends[0] : -1;
        if (socket_ < 0)
            close(ends[0]);
    }

    // Closing the socket first gives xdotool end of input. SIGTERM and waitpid then reap it. The
    // only instance is Release's static, so this runs at program exit.
    ~XdotoolSession()
    {
        if (socket_ >= 0)
            close(socket_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    XdotoolSession(const XdotoolSession&) = delete;
    XdotoolSession& operator=(const XdotoolSession&) = delete;

    // Runs the command and returns once the X server has taken it: the pointer's place asked
    // after it comes back only then.
    bool Run(const std::string& command)
    {
        if (socket_ < 0)
            return false;
        // The getmouselocation answer is one line written after the command before it has been
        // handled, so reading up to its newline waits for the keyup. MSG_NOSIGNAL turns a dead
        // xdotool into a send error instead of a SIGPIPE that would end the test.
        const std::string lines = command + "\ngetmouselocation\n";
        if (send(socket_, lines.data(), lines.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(lines.size()))
            return Broken();
        // c starts at 0 so the loop is entered, and it reads one byte at a time up to the first
        // newline. End of file or an error breaks the session for good.
        for (char c = 0; c != '\n';) {
            if (read(socket_, &c, 1) != 1)
                return Broken();
        }
        return true;
    }

private:
    // After this, every Run fails at once and Release uses the one-shot xdotool; the process
    // itself is still reaped by the destructor.
    bool Broken()
    {
        close(socket_);
        socket_ = -1;
        return false;
    }

    int pid_ = -1;
    int socket_ = -1;
};

void Release(const std::string& key)
{
    // The session is started on the first release and shared by all later ones. When it fails, a
    // one-shot xdotool keyup is run and its result is ignored.
    static XdotoolSession session;
    if (session.Run("keyup " + key))
        return;
    const std::string up = "xdotool keyup " + key + " >/dev/null 2>&1";
    std::system(up.c_str());
}

}  // namespace

std::string StartedWindow(GameProcess& game)
{
    constexpr const char* kStartedUp = "○システム初期化完了";
    constexpr const char* kNoWindow = "×ウィンドウ作成失敗";
    constexpr int kTries = 3;
    // At most three starts. A log showing neither line within kPatience, or a game that did not
    // exit after kNoWindow, ends the tries at once. The pauses after the first, second and third
    // failures are 200, 400 and 600 ms.
    for (int attempt = 1; attempt <= kTries && game.Start(); ++attempt) {
        std::string log;
        PollUntil(kPatience, [&] {
            log = game.ReadLog();
            return log.find(kStartedUp) != std::string::npos || log.find(kNoWindow) != std::string::npos;
        });
        if (log.find(kStartedUp) != std::string::npos)
            return game.FindWindow();
        // A display that refused the game for a moment (see OpenOnTheSharedDisplay): the game
        // ends at once, and is started again.
        if (log.find(kNoWindow) == std::string::npos || !game.WaitForExit())
            break;
        std::fprintf(stderr, "the game's window did not open (try %d of %d)\n", attempt, kTries);
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    }
    std::fprintf(stderr, "the game did not start up; its log:\n%s\n", game.ReadLog().c_str());
    return "";
}

void UseTestWorld(const GameProcess& game, const std::string& name, const std::string& tutorial)
{
    const fs::path source = fs::path(QUILL_SOURCE_DIR);
    const fs::path scenes = source / "tests/fixtures/scenes";
    const fs::path data = game.WorkDir() / "Data";
    fs::remove(data);
    fs::create_directory(data);
    // World is skipped because a real World folder is made right below. Every other entry of the
    // project's Data becomes a link.
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "Data")) {
        if (entry.path().filename() != "World")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    }
    fs::create_directory(data / "World");
    fs::copy_file(scenes / (name + ".xml"), data / "World/World.xml");
    if (!tutorial.empty())
        fs::copy_file(scenes / (tutorial + ".xml"), data / "World/Tutorial.xml");
    // create_directory_symlink throws when tests already exists, so this function runs once per
    // work folder.
    fs::create_directory_symlink(source / "tests", game.WorkDir() / "tests");
}

std::set<std::string> FilesIn(const GameProcess& game, const std::string& folder)
{
    std::set<std::string> names;
    std::error_code missing;
    // With the error_code overload, a missing folder gives an empty set instead of an exception.
    // The set's sorted order is what lets the readers below take the last name as the newest file.
    for (const fs::directory_entry& entry : fs::directory_iterator(game.WorkDir() / folder, missing))
        names.insert(entry.path().filename().string());
    return names;
}

namespace {

// The game writes a screenshot in place, so the newest file can still be short.
bool IsWholePicture(const std::string& shot)
{
    // Bytes 2 to 5 hold the BMP file size, little-endian. For example, 36 10 0E 00 gives 921654,
    // which is 640x480 pixels at 3 bytes plus the 54-byte header; a file of any other length is
    // still being written.
    if (shot.size() < 6)
        return false;
    std::size_t size = 0;
    for (std::size_t i = 0; i < 4; ++i)
        size |= static_cast<std::size_t>(static_cast<unsigned char>(shot[2 + i])) << (8 * i);
    return shot.size() == size;
}

}  // namespace

std::string LastScreenshot(const GameProcess& game)
{
    std::string shot;
    // The newest file is reread every 10 ms until it is whole or kPatience runs out. With no file
    // at all it stops at once and returns "". A file that never becomes whole also gives "".
    PollUntil(kPatience, [&] {
        const std::set<std::string> shots = FilesIn(game, "Snapshot");
        shot = shots.empty() ? "" : game.ReadFile("Snapshot/" + *shots.rbegin());
        return shots.empty() || IsWholePicture(shot);
    }, std::chrono::milliseconds(10));
    return IsWholePicture(shot) ? shot : "";
}

namespace {

std::size_t ScreenshotCount(const GameProcess& game)
{
    std::size_t files = 0;
    std::error_code missing;
    // A missing folder leaves the iterator at its end through the error code, so the count is 0.
    for (auto it = fs::directory_iterator(game.WorkDir() / "Snapshot", missing); it != fs::directory_iterator(); ++it)
        ++files;
    return files;
}

// Waits for the count of screenshots to reach the given one. The count is looked at often,
// since a key pressed until then is held a little longer for every look that comes late.
bool WaitForScreenshots(const GameProcess& game, std::size_t count)
{
    return PollUntil(kPatience, [&] { return ScreenshotCount(game) >= count; }, std::chrono::milliseconds(10));
}

}  // namespace

::testing::AssertionResult AfterPresentedFrames(const GameProcess& game, const std::string& window, std::size_t frames)
{
    // The count is taken before Print goes down, so files already there do not count. Print is
    // released whether or not the wait succeeded.
    const std::size_t before = ScreenshotCount(game);
    if (!FocusAndRun(window, "keydown Print"))
        return ::testing::AssertionFailure() << "xdotool could not press Print";
    const bool shown = WaitForScreenshots(game, before + frames);
    Release("Print");
    if (!shown)
        return ::testing::AssertionFailure() << "fewer than " << frames << " frames were presented in a minute";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AfterAPresentedFrame(const GameProcess& game, const std::string& window)
{
    return AfterPresentedFrames(game, window, 1);
}

std::optional<std::size_t> FramesUntil(const GameProcess& game, const std::string& window,
                                       const std::function<bool(const std::string&)>& passes, std::size_t most)
{
    constexpr std::size_t kStep = 5;
    const std::size_t before = ScreenshotCount(game);
    if (!FocusAndRun(window, "keydown Print"))
        return std::nullopt;
    std::optional<std::size_t> frames;
    // The check runs every kStep (5) screenshots up to most: with most 600, the checks fall at 5,
    // 10, up to 600. The loop stops at the first pass, at most, or when a wait times out.
    for (std::size_t seen = kStep; !frames && seen <= most && WaitForScreenshots(game, before + seen); seen += kStep) {
        // The newest file may still be being written; the one before it is whole.
        const std::set<std::string> shots = FilesIn(game, "Snapshot");
        if (shots.size() >= 2 && passes(game.ReadFile("Snapshot/" + *std::next(shots.rbegin()))))
            frames = ScreenshotCount(game) - before;
    }
    Release("Print");
    return frames;
}

void ForgetScreenshots(const GameProcess& game)
{
    for (const std::string& name : FilesIn(game, "Snapshot")) {
        std::error_code busy;
        // Errors are swallowed, so a file the game still holds open may stay behind.
        fs::remove(game.WorkDir() / "Snapshot" / name, busy);
    }
}

std::optional<std::string> ScreenWithin(const GameProcess& game, const std::string& window,
                                        const std::function<bool(const std::string&)>& passes, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // do/while makes sure one look happens even when seconds is 0. Each round removes every
    // screenshot, so the next round's second-newest file is a fresh one. The 500 ms pause lets the
    // game run without Print.
    do {
        if (!AfterPresentedFrames(game, window, 2))
            return std::nullopt;
        // The newest file may still be being written; the one before it is whole.
        const std::set<std::string> shots = FilesIn(game, "Snapshot");
        const std::string shot = shots.size() >= 2 ? game.ReadFile("Snapshot/" + *std::next(shots.rbegin())) : "";
        ForgetScreenshots(game);
        if (passes(shot))
            return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// X delivers the key before Print, so the frame whose hot-key step first saw Print has the
// key as well, though its input step may have run before; the frame after it surely saw the
// key down. The same holds for the release, which the second screenshot after it has seen.
::testing::AssertionResult Press(const GameProcess& game, const std::string& window, const std::string& key)
{
    const std::size_t before = ScreenshotCount(game);
    // The key and Print go down in one xdotool command. Print stays down across the release so
    // that frames keep writing files. down is counted after the hold, so the release waits for two
    // more files from that point.
    if (!FocusAndRun(window, "keydown " + key + " keydown Print"))
        return ::testing::AssertionFailure() << "xdotool could not press " << key;
    const bool held = WaitForScreenshots(game, before + 2);
    const std::size_t down = ScreenshotCount(game);
    Release(key);
    // The release is waited for only when the hold succeeded; otherwise the hold's failure is the
    // one reported.
    const bool released = held && WaitForScreenshots(game, down + 2);
    Release("Print");
    if (!held)
        return ::testing::AssertionFailure() << "no frame was presented in a minute while " << key << " was down";
    if (!released)
        return ::testing::AssertionFailure() << "no frame was presented in a minute after " << key << " was released";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Hold(const GameProcess& game, const std::string& window, const std::string& keys,
                                std::size_t frames)
{
    const std::size_t before = ScreenshotCount(game);
    // keys can be several space-separated names, since the string is passed unchanged to both
    // keydown and keyup.
    if (!FocusAndRun(window, "keydown " + keys + " keydown Print"))
        return ::testing::AssertionFailure() << "xdotool could not press " << keys;
    const bool held = WaitForScreenshots(game, before + frames);
    const std::size_t released_at = ScreenshotCount(game);
    Release(keys);
    const bool released = held && WaitForScreenshots(game, released_at + 2);
    Release("Print");
    if (!held)
        return ::testing::AssertionFailure() << "fewer than " << frames << " frames were presented in a minute while " << keys
                                             << " were down";
    if (!released)
        return ::testing::AssertionFailure() << "no frame was presented in a minute after " << keys << " were released";
    return ::testing::AssertionSuccess();
}

bool KeysDown(const std::string& window, const std::string& keys)
{
    return FocusAndRun(window, "keydown " + keys);
}

void KeysUp(const std::string& keys)
{
    Release(keys);
}

::testing::AssertionResult Tap(const GameProcess& game, const std::string& window, const std::string& key)
{
    if (!KeysDown(window, key))
        return ::testing::AssertionFailure() << "xdotool could not press " << key;
    // Each NextPicture is one Print tap. && short-circuits, so a missing first picture skips the
    // second, and the key is released either way.
    const bool held = !NextPicture(game, window).empty() && !NextPicture(game, window).empty();
    KeysUp(key);
    const bool released = held && !NextPicture(game, window).empty() && !NextPicture(game, window).empty();
    if (!held)
        return ::testing::AssertionFailure() << "no picture was shown in a minute while " << key << " was down";
    if (!released)
        return ::testing::AssertionFailure() << "no picture was shown in a minute after " << key << " was released";
    return ::testing::AssertionSuccess();
}

std::string NextPicture(const GameProcess& game, const std::string& window)
{
    // Old files are removed first, so a count of 1 can only be this tap's file. The files are
    // removed again afterwards, so the next call also starts from an empty folder.
    ForgetScreenshots(game);
    if (!FocusAndRun(window, "key Print") || !WaitForScreenshots(game, 1))
        return "";
    const std::string shot = LastScreenshot(game);
    ForgetScreenshots(game);
    return shot;
}

double FramesPerSecond(const GameProcess& game, const std::string& window)
{
    constexpr int kFrames = 20;
    const auto start = std::chrono::steady_clock::now();
    // When 20 frames are not presented, the guess is 60. Otherwise 20 frames in 0.5 s gives 40,
    // and 20 frames in 0.1 s gives 200, which is clamped to 60.
    if (!AfterPresentedFrames(game, window, kFrames))
        return 60.0;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return std::clamp(kFrames / took.count(), 1.0, 60.0);
}

bool ShowsAnAreaResult(const std::string& shot)
{
    // The frame's left and right edges, and the title above it.
    return LightPixelsIn(shot, 105, 150, 2, 200) >= 390 && LightPixelsIn(shot, 534, 150, 2, 200) >= 390 &&
           LightPixelsIn(shot, 270, 115, 100, 18) >= 100;
}

::testing::AssertionResult PastTheOpeningPage(const GameProcess& game, const std::string& window)
{
    ::testing::AssertionResult step = AfterPresentedFrames(game, window, 30);
    // Each step runs only after the previous one passed, and the note is added to whichever step
    // failed.
    if (step)
        step = Press(game, window, "z");
    if (step)
        step = AfterPresentedFrames(game, window, 30);
    if (!step)
        step << " on the way past the opening page";
    return step;
}

::testing::AssertionResult ExitFromTheTitleEndsTheGame(GameProcess& game, const std::string& window)
{
    ::testing::AssertionResult step = ::testing::AssertionSuccess();
    // Three Escape presses, each followed by 40 frames, are what the header describes as reaching
    // Quit from either title page.
    for (int press = 0; press < 3 && step; ++press) {
        step = Press(game, window, "Escape");
        if (step)
            step = AfterPresentedFrames(game, window, 40);
    }
    if (!step)
        return step << " on the way to the title's item Exit and Quit on its question";
    // z stays down until the game exits, because the game may end before a release could be sent.
    // It is let go only afterwards.
    if (!FocusAndRun(window, "keydown z"))
        return ::testing::AssertionFailure() << "xdotool could not press z";
    std::optional<int> status = game.WaitForExit();
    Release("z");
    if (!status)
        return ::testing::AssertionFailure() << "the game did not end by itself";
    if (!WIFEXITED(*status))
        return ::testing::AssertionFailure() << "the game died of signal " << WTERMSIG(*status);
    if (WEXITSTATUS(*status) != 0)
        return ::testing::AssertionFailure() << "exit code " << WEXITSTATUS(*status);
    return ::testing::AssertionSuccess();
}

double ShareOfBytesThatDiffer(const std::string& a, const std::string& b)
{
    // A size mismatch or an empty picture counts as entirely different, so a missing screenshot
    // ("") never reads as the same screen. For 921654 bytes of which 46083 differ, the share is
    // 0.05.
    if (a.size() != b.size() || a.empty())
        return 1.0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return static_cast<double>(differing) / static_cast<double>(a.size());
}

namespace {

// Calls `visit` with the first byte (blue) of each pixel of the box that lies in the picture,
// row by row from the top; false when the file is no 24- or 32-bit picture or is cut short.
bool VisitPixelsIn(const std::string& bmp, int left, int top, int width, int height,
                   const std::function<void(std::size_t)>& visit)
{
    // Reads 1 to 4 bytes little-endian from at.
    const auto word = [&](std::size_t at, std::size_t bytes) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bmp[at + i])) << (8 * i);
        return value;
    };
    // 54 is the 14-byte BMP file header plus the 40-byte info header, where the fields below live.
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M')
        return false;
    // The header fields used are the pixel-data offset at 10, the width at 18, the signed height
    // at 22 and the bits per pixel at 28.
    const std::size_t offset = word(10, 4);
    const int picture_width = static_cast<int>(word(18, 4));
    const int picture_height = static_cast<int>(static_cast<std::int32_t>(word(22, 4)));
    const int pixel_bytes = static_cast<int>(word(28, 2)) / 8;
    if (pixel_bytes < 3 || picture_width <= 0 || picture_height == 0)
        return false;
    // Rows are padded to a multiple of 4 bytes: a width of 641 at 3 bytes is 1923 bytes, stored as
    // 1924.
    const std::size_t stride = (static_cast<std::size_t>(picture_width * pixel_bytes) + 3) & ~std::size_t{3};
    const int rows = picture_height < 0 ? -picture_height : picture_height;
    for (int y = top; y < top + height && y < rows; ++y) {
        // A positive height stores rows bottom-up, so row y from the top is rows-1-y; a negative
        // height stores them top-down.
        const int row = picture_height > 0 ? rows - 1 - y : y;
        // The box is clipped at the picture's right and bottom edges, so pixels outside it are not
        // visited.
        for (int x = left; x < left + width && x < picture_width; ++x) {
            const std::size_t at = offset + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x * pixel_bytes);
            // A file cut short inside the box ends the walk with false, even after some pixels
            // were already visited.
            if (at + 3 > bmp.size())
                return false;
            visit(at);
        }
    }
    return true;
}

}  // namespace

std::string PixelsIn(const std::string& bmp, int left, int top, int width, int height)
{
    std::string pixels;
    const bool whole = VisitPixelsIn(bmp, left, top, width, height, [&](std::size_t at) { pixels.append(bmp, at, 3); });
    // A box clipped by an edge collects too few bytes and so gives "". For example, a 10x2 box
    // yields 60 bytes, but only 42 when it hangs 3 columns past the right edge.
    return whole && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 ? pixels : "";
}

int LightPixelsIn(const std::string& bmp, int left, int top, int width, int height, int level)
{
    int light = 0;
    const auto count = [&](std::size_t at) {
        const auto channel = [&](std::size_t i) { return static_cast<unsigned char>(bmp[at + i]); };
        // All three of blue, green and red must be strictly above level. On a failed walk, the
        // pixels counted so far are thrown away in favour of -1.
        if (channel(0) > level && channel(1) > level && channel(2) > level)
            ++light;
    };
    return VisitPixelsIn(bmp, left, top, width, height, count) ? light : -1;
}
