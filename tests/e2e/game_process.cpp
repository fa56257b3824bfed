/*
 * Runs the game binary as a forked child in a fresh temporary directory whose Data entry links to
 * the project's data, and watches it from outside through the files there, the X display and wait
 * statuses. The constructor makes the directory, tests write files into it, call Start, then poll
 * the log or the window through PollUntil and end the run with Signal or WaitForExit. pid_ and
 * reaped_ are shared by those calls: WaitForExit sets reaped_ so Signal and the destructor leave a
 * collected pid alone, and Start clears it for another run in the same directory.
 */
#include "game_process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path MakeTemporaryDirectory()
{
    // mkdtemp replaces the trailing six X's in place, so after the call the string holds the name
    // of the directory it created.
    std::string pattern = (fs::temp_directory_path() / "quillomant-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

}  // namespace

GameProcess::GameProcess() : work_dir_(MakeTemporaryDirectory())
{
    // Data is a link into the source tree, so anything written under Data/ would land in the
    // project; ReplaceDataFile exists for that case.
    fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", work_dir_ / "Data");
}

GameProcess::~GameProcess()
{
    // A pid already collected by WaitForExit may belong to another process by now, so it is
    // neither killed nor waited for again.
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        // Waiting after the kill leaves no zombie and makes sure the game no longer writes into
        // the directory that is removed next.
        waitpid(pid_, nullptr, 0);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(work_dir_, ignored);
}

void GameProcess::WriteFile(const std::string& relative_path, const std::string& contents) const
{
    fs::path path = work_dir_ / relative_path;
    // Parents are created first, so a path such as "Replay/Save/a" works in a fresh directory.
    fs::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of the statement, so the file is complete when
    // WriteFile returns.
    std::ofstream(path, std::ios::binary) << contents;
}

void GameProcess::ReplaceDataFile(const std::string& name, const std::string& contents) const
{
    // Each linked folder on the way becomes a folder of links, so that nothing is written
    // through a link into the project's own files.
    const fs::path relative = fs::path("Data") / name;
    fs::path folder = work_dir_;
    // For "Texture/Menu.png" the loop visits Data, a link turned into a folder of links, then
    // Data/Texture, now one of those links, which is turned into a folder too.
    for (const fs::path& part : relative.parent_path()) {
        folder /= part;
        if (!fs::is_symlink(folder))
            continue;
        // The link is resolved before it is removed, since its target cannot be read afterwards.
        const fs::path target = fs::canonical(folder);
        fs::remove(folder);
        fs::create_directory(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(target))
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    // The file's own link is removed so that WriteFile creates a real file instead of writing
    // through the link.
    fs::remove(work_dir_ / relative);
    WriteFile(relative.string(), contents);
}

std::string GameProcess::ReadFile(const std::string& relative_path) const
{
    std::ifstream file(work_dir_ / relative_path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

bool GameProcess::Start(const Environment& environment)
{
    reaped_ = false;
    pid_ = fork();
    if (pid_ < 0)
        return false;
    if (pid_ == 0) {
        // The game opens Log.txt, Config.xml and the rest by relative path, so the child must run
        // inside the work directory; _exit leaves the parent's atexit handlers and buffers
        // untouched.
        if (chdir(work_dir_.c_str()) != 0)
            _exit(127);
        // Mesa writes its shader cache from a thread at exit, which can crash LeakSanitizer's
        // exit scan on a machine whose cache is still cold.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // Names are set before others are unset, so a name in both lists ends unset.
        for (const auto& [name, value] : environment.set)
            setenv(name.c_str(), value.c_str(), 1);
        for (const std::string& name : environment.unset)
            unsetenv(name.c_str());
        if (environment.file_size_limit) {
            const auto bytes = static_cast<rlim_t>(*environment.file_size_limit);
            const rlimit limit{bytes, bytes};
            // With the default action a write past the limit ends the game by SIGXFSZ, which the
            // wait status shows, rather than an inherited ignore turning it into a failed write.
            signal(SIGXFSZ, SIG_DFL);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(127);
        }
        execl(QUILL_GAME_BINARY, QUILL_GAME_BINARY, static_cast<char*>(nullptr));
        // Reached only when exec failed; the parent still got true, and the failure shows as exit
        // status 127 from WaitForExit.
        _exit(127);
    }
    return true;
}

std::string GameProcess::ReadLog() const
{
    return ReadFile("Log.txt");
}

std::vector<std::string> GameProcess::LogLines() const
{
    return SplitLines(ReadLog());
}

bool GameProcess::WaitForLogLine(const std::string& text, Milliseconds timeout) const
{
    return PollUntil(timeout, [&] { return ReadLog().find(text) != std::string::npos; });
}

std::string GameProcess::FindWindow(Milliseconds timeout) const
{
    std::string window;
    PollUntil(timeout, [&] {
        std::vector<std::string> ids =
            SplitLines(RunCommand("xdotool search --onlyvisible --pid " + std::to_string(pid_) + " 2>/dev/null"));
        if (ids.empty())
            return false;
        window = ids.front();
        return true;
    });
    return window;
}

bool GameProcess::SendKeys(const std::string& window, const std::string& keys) const
{
    std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    std::string send = "xdotool key --clearmodifiers " + keys + " >/dev/null 2>&1";
    return std::system(focus.c_str()) == 0 && std::system(send.c_str()) == 0;
}

void GameProcess::Signal(int signal_number) const
{
    if (pid_ > 0 && !reaped_)
        kill(pid_, signal_number);
}

std::optional<int> GameProcess::WaitForExit(Milliseconds timeout)
{
    int status = 0;
    // With WNOHANG waitpid returns 0 while the game still runs, so each try is one check and the
    // poll decides when to give up.
    bool ended = PollUntil(timeout, [&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    if (!ended)
        return std::nullopt;
    reaped_ = true;
    return status;
}

bool PollUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition,
               std::chrono::milliseconds interval)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The condition is tested before the deadline, so even a zero limit tests it once; with
        // the default 50 ms a 60000 ms limit makes about 1200 tests.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[512];
    std::size_t got = 0;
    // Reads until end of file so the whole output is kept; a failed popen gives the empty string.
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    // getline drops each line feed, so "a\n\nb\n" gives "a", "" and "b", and empty text gives no
    // lines.
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}
