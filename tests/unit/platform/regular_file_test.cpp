/*
 * Checks that platform::ReadRegularFile and platform::OpenRegularFile open a path only when it
 * names a regular file, following symlinks. They must turn away directories, devices, FIFOs,
 * missing or empty paths, paths with an embedded NUL byte, and files over a size limit. Each read
 * goes into a string preset to other text, and every failing case expects it empty afterwards, so
 * no refusal may leave the old contents behind.
 */
#include "platform/regular_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using platform::FileRead;

TEST(RegularFile, ReadsOnlyRegularFilesAndRefusesPathsWithANulByte)
{
    TemporaryFolder folder;
    WriteFile(folder / "Main.txt", "abc");
    fs::create_directory(folder / "Font");
    fs::create_directory(folder / "x.wav");
    // The link target is a character device behind a name ending in .wav, so the check must look
    // through the link rather than at the extension.
    fs::create_symlink("/dev/zero", folder / "zero.wav");
    fs::create_symlink(folder / "Main.txt", folder / "link.txt");
    // Opening a FIFO for reading would block until a writer appears, so the case expects a refusal
    // instead of a wait.
    ASSERT_EQ(mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
    // Plain string concatenation lets the last two cases embed a NUL byte. A C path API would stop
    // at that byte, leaving Font/ (a directory) or Main.txt (a readable file), yet both must be
    // refused as unopenable.
    const std::string base = folder.Path().string() + "/";

    struct Case {
        std::string path;
        FileRead result;
        std::string bytes;
    };
    const Case cases[] = {
        {base + "Main.txt", FileRead::kRead, "abc"},
        {base + "link.txt", FileRead::kRead, "abc"},  // a link to a regular file is that file
        {base + "Missing.txt", FileRead::kCannotOpen, ""},
        {"", FileRead::kCannotOpen, ""},
        {base + "x.wav", FileRead::kNotAFile, ""},
        {base + ".", FileRead::kNotAFile, ""},
        {base + "zero.wav", FileRead::kNotAFile, ""},   // would read until memory runs out
        {base + "pipe.xml", FileRead::kNotAFile, ""},   // would wait for a writer
        {base + "Font/" + std::string(1, '\0') + "Main.txt", FileRead::kCannotOpen, ""},
        {base + "Main.txt" + std::string(1, '\0') + ".png", FileRead::kCannotOpen, ""},
    };
    for (const Case& c : cases) {
        // Preset so that a refusal which leaves the old text behind shows up as a mismatch.
        std::string bytes = "left over";
        EXPECT_EQ(platform::ReadRegularFile(c.path, bytes), c.result) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        // OpenRegularFile must agree with ReadRegularFile: it returns a stream exactly when the
        // read succeeds.
        std::FILE* stream = platform::OpenRegularFile(c.path);
        EXPECT_EQ(stream != nullptr, c.result == FileRead::kRead) << c.path;
        if (stream)
            std::fclose(stream);
    }
}

TEST(RegularFile, RefusesAFileOverTheLimit)
{
    TemporaryFolder folder;
    WriteFile(folder / "Big.xml", std::string(100, 'x'));
    std::string bytes;
    // A limit of 99 refuses 100 bytes and a limit of 100 reads them, so a file exactly at the
    // limit is accepted.
    EXPECT_EQ(platform::ReadRegularFile((folder / "Big.xml").string(), bytes, 99), FileRead::kTooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(platform::ReadRegularFile((folder / "Big.xml").string(), bytes, 100), FileRead::kRead);
    EXPECT_EQ(bytes, std::string(100, 'x'));
    EXPECT_STREQ(platform::DescribeFileRead(FileRead::kNotAFile), "not a regular file");
}

}  // namespace
