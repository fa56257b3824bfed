#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// How long a step waits at most for what the game shows or logs: the wait ends as soon as
// the condition holds, so the limit only matters for a game that has gone wrong, and a
// loaded machine with the sanitizers' slowness stays well inside it.
inline constexpr std::chrono::milliseconds kPatience{60000};

// Runs the real game binary in a temporary working directory that links to Data/, and
// watches it from outside: its log, its window (through xdotool), its files, its end.
class GameProcess {
public:
    using Milliseconds = std::chrono::milliseconds;

    struct Environment {
        std::map<std::string, std::string> set;
        std::vector<std::string> unset;
        // The game's file size limit in bytes (ulimit -f), with SIGXFSZ at its default
        // action; none leaves the limit as it is.
        std::optional<long> file_size_limit;
    };

    GameProcess();
    ~GameProcess();  // kills a game still running and removes the directory

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    const std::filesystem::path& WorkDir() const { return work_dir_; }
    void WriteFile(const std::string& relative_path, const std::string& contents) const;
    std::string ReadFile(const std::string& relative_path) const;
    // Gives the game its own copy of one file under Data/ ("Icon.png", "Texture/Menu.png"):
    // Data/ and each folder on the way become folders of links to the project's files, with
    // this one file written in place of its link.
    void ReplaceDataFile(const std::string& name, const std::string& contents) const;

    // Starts the game; once it has ended (WaitForExit), it may be started again in the same
    // directory, with the files its last run left.
    bool Start(const Environment& environment = {});
    int Pid() const { return pid_; }

    std::string ReadLog() const;
    std::vector<std::string> LogLines() const;
    bool WaitForLogLine(const std::string& text, Milliseconds timeout = kPatience) const;

    // The X window id of the game's visible window, or "" when none appeared in time.
    std::string FindWindow(Milliseconds timeout = kPatience) const;
    // Gives the window the keyboard focus and types an xdotool key sequence ("alt+Return")
    // through the X test extension, as a keyboard would.
    bool SendKeys(const std::string& window, const std::string& keys) const;

    void Signal(int signal_number) const;
    // The wait status of the ended game, or nothing when it did not end in time.
    std::optional<int> WaitForExit(Milliseconds timeout = kPatience);

private:
    std::filesystem::path work_dir_;
    int pid_ = -1;
    bool reaped_ = false;
};

// Tests the condition at every interval until it holds (true) or the limit has passed (false).
bool PollUntil(std::chrono::milliseconds limit, const std::function<bool()>& condition,
               std::chrono::milliseconds interval = std::chrono::milliseconds(50));

// Runs a shell command and returns what it printed on standard output.
std::string RunCommand(const std::string& command);

// Splits text into lines without their line feeds.
std::vector<std::string> SplitLines(const std::string& text);
