/*
 * Presses Print Screen in a running game, then stops the game and checks the Snapshot folder. It
 * must hold exactly one file, named in the time shape, which must be a 640 by 480, 24-bit,
 * uncompressed BMP whose pixel bytes are not all zero.
 */
#include "game_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The error_code overload makes a folder that does not exist yet give an empty list instead of
// throwing, so polling can begin before the first file.
std::vector<std::filesystem::path> Snapshots(const GameProcess& game)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(game.WorkDir() / "Snapshot", error))
        files.push_back(entry.path());
    return files;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Little-endian. The top byte is cast so its shift into bit 31 stays unsigned.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// "[YYYY_MM_DD]hh_mm_ss_mmm.bmp"
bool MatchesTimeName(const std::string& name)
{
    const std::string shape = "[####_##_##]##_##_##_###.bmp";
    if (name.size() != shape.size())
        return false;
    // Each '#' must be a digit and every other character must match the shape exactly.
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = name[i] >= '0' && name[i] <= '9';
        if (shape[i] == '#' ? !digit : name[i] != shape[i])
            return false;
    }
    return true;
}

TEST(Snapshot, PrintScreenWritesOneBmpOfThePictureNamedByTheTime)
{
    GameProcess game;
    ASSERT_TRUE(game.Start());
    std::string window = game.FindWindow();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(game.SendKeys(window, "Print"));

    PollUntil(kPatience, [&] { return !Snapshots(game).empty(); });
    // One press must write one file, so a late second file is given time to appear before
    // counting.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // time for any second file
    game.Signal(SIGTERM);
    ASSERT_TRUE(game.WaitForExit().has_value());

    std::vector<std::filesystem::path> files = Snapshots(game);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(MatchesTimeName(files[0].filename().string())) << files[0].filename();

    std::ifstream file(files[0], std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A 54-byte header plus 640 × 480 pixels of 3 bytes gives 54 + 921600 = 921654. Rows need no
    // padding, since 640 × 3 is a multiple of 4.
    ASSERT_EQ(bytes.size(), 921654u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes, 2), 921654u);
    // These are the pixel data offset, the 40-byte info header size, width, height, planes, bits
    // per pixel and compression (0 means none).
    EXPECT_EQ(Read32(bytes, 10), 54u);
    EXPECT_EQ(Read32(bytes, 14), 40u);
    EXPECT_EQ(Read32(bytes, 18), 640u);
    EXPECT_EQ(Read32(bytes, 22), 480u);
    EXPECT_EQ(bytes[26] | bytes[27] << 8, 1);
    EXPECT_EQ(bytes[28] | bytes[29] << 8, 24);
    EXPECT_EQ(Read32(bytes, 30), 0u);
    // The picture of the first screen, not an empty buffer.
    auto lit = std::find_if(bytes.begin() + 54, bytes.end(), [](std::uint8_t byte) { return byte != 0; });
    EXPECT_NE(lit, bytes.end()) << "the picture is all black";
}

}  // namespace
