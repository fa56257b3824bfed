/*
 * Checks that the file helpers write and copy only between regular files. Truncating, appending
 * and copying succeed on a plain log. A FIFO, links to devices and a folder are refused as
 * targets. A FIFO, a folder, a missing file and an endless device are refused as copy sources.
 */
#include "platform/file_system.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A FIFO with its reading end held open here, so that a write that wrongly goes through
// neither blocks nor disappears: it can be read back.
class ListenedPipe {
public:
    explicit ListenedPipe(const fs::path& path)
    {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // O_NONBLOCK lets a read-only open of a FIFO return with no writer present. Without it,
        // the open would wait for one.
        reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(reader_, 0);
    }
    ~ListenedPipe() { close(reader_); }
    ListenedPipe(const ListenedPipe&) = delete;
    ListenedPipe& operator=(const ListenedPipe&) = delete;

    // Takes whatever has been written so far, up to 256 bytes. Nothing written, or a failed read,
    // gives an empty string.
    std::string Received() const
    {
        char buffer[256];
        ssize_t got = read(reader_, buffer, sizeof buffer);
        return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
    }

private:
    int reader_ = -1;
};

TEST(FileSystem, TheLogAndItsCopyGoToRegularFilesOnly)
{
    TemporaryFolder folder;
    const std::string log = (folder / "Log.txt").string();
    ListenedPipe pipe(folder / "Pipe.txt");
    const std::string pipe_path = (folder / "Pipe.txt").string();
    // These are links to devices, so refusing them means judging the file a path leads to.
    fs::create_symlink("/dev/null", folder / "Null.txt");
    fs::create_symlink("/dev/zero", folder / "Zero.txt");
    fs::create_directory(folder / "Folder");

    EXPECT_TRUE(platform::TruncateFile(log.c_str()));
    EXPECT_TRUE(platform::AppendToFile(log.c_str(), "line\n", 5));
    EXPECT_EQ(ReadFile(log), "line\n");

    struct Case {
        const char* name;
        bool truncated;
        bool appended;
    };
    const Case targets[] = {
        {"Pipe.txt", false, false},  // a writer would block on a FIFO without a reader
        {"Null.txt", false, false},
        {"Folder", false, false},
    };
    // The copy always starts from the good log, so a refusal can only come from the target.
    for (const Case& c : targets) {
        const std::string path = (folder / c.name).string();
        EXPECT_EQ(platform::TruncateFile(path.c_str()), c.truncated) << c.name;
        EXPECT_EQ(platform::AppendToFile(path.c_str(), "line\n", 5), c.appended) << c.name;
        EXPECT_FALSE(platform::CopyFile(log.c_str(), path.c_str())) << c.name;
    }
    // An empty read shows that none of the refused writes reached the FIFO.
    EXPECT_EQ(pipe.Received(), "");

    const std::string copy = (folder / "Copy.txt").string();
    EXPECT_TRUE(platform::CopyFile(log.c_str(), copy.c_str()));
    EXPECT_EQ(ReadFile(copy), "line\n");
    const char* const sources[] = {"Pipe.txt", "Folder", "Missing.txt", "Zero.txt"};  // the last never ends
    for (const char* name : sources) {
        const std::string path = (folder / name).string();
        // A copy that read Zero.txt would never finish. It must be refused from what the file is,
        // not by reaching its end.
        EXPECT_FALSE(platform::CopyFile(path.c_str(), copy.c_str())) << name;
    }
}

}  // namespace
