/*
 * Checks the 24-bit BMP encoder and the graphics snapshot paths built on it. EncodeBmp and
 * WriteBmpFile are checked byte by byte against the header layout and padded rows. WriteSnapshot
 * is checked against an explicit path. Snapshot() is checked as a request that FakeGraphics serves
 * during the next EndFrame, between BeginFrame and Present. Every TEST_F runs inside its own
 * temporary folder, which is made the current directory, so relative names such as "Snapshot.bmp"
 * and the "Snapshot" folder land there and are removed afterwards.
 */
#include "engine/graphics/bmp_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/graphics_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Builds a screen image whose rows are padded to a multiple of 4 bytes, as a BMP row is. Each
// pixel stores its x in blue, its row in green and 0x80 in red. Padding is filled with 0xEE so a
// test can tell whether the encoder writes zeros there or copies the source bytes.
platform::ScreenImage Pattern(int width, int height)
{
    platform::ScreenImage image;
    image.width = width;
    image.height = height;
    image.row_bytes = (width * 3 + 3) / 4 * 4;
    image.bgr.assign(static_cast<std::size_t>(image.row_bytes) * height, 0xEE);  // padding is junk
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &image.bgr[row * image.row_bytes + x * 3];
            pixel[0] = static_cast<std::uint8_t>(x);    // blue
            pixel[1] = static_cast<std::uint8_t>(row);  // green
            pixel[2] = 0x80;                            // red
        }
    }
    return image;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    // Reads a little-endian 32-bit value. The top byte is cast to uint32_t before the 24-bit shift
    // because a uint8_t promotes to int, and 0x80 << 24 would not fit in a positive int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(BmpFile, HeaderSizeAndPaddedBottomUpRows)
{
    struct Case {
        int width;
        int height;
        std::size_t size;
    };
    // The expected size is 54 header bytes plus the padded rows. For 640x480: 54 + 1920 * 480 =
    // 921654. For 1x1, a 3-byte row pads to 4, giving 58. For 3x2: 12 * 2 + 54 = 78. For 4x3: 12 *
    // 3 + 54 = 90. For 5x1, 15 pads to 16, giving 70.
    for (const Case& c : {Case{640, 480, 921654}, Case{1, 1, 58}, Case{3, 2, 78}, Case{4, 3, 90}, Case{5, 1, 70}}) {
        std::vector<std::uint8_t> bytes = EncodeBmp(Pattern(c.width, c.height));
        ASSERT_EQ(bytes.size(), c.size) << c.width << "x" << c.height;
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(Read32(bytes, 2), c.size);
        EXPECT_EQ(Read32(bytes, 6), 0u);
        // The pixel data starts after the 14-byte file header and the 40-byte info header checked
        // next. One plane, 24 bits per pixel, and all-zero remaining fields follow.
        EXPECT_EQ(Read32(bytes, 10), 54u);
        EXPECT_EQ(Read32(bytes, 14), 40u);
        EXPECT_EQ(Read32(bytes, 18), static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(Read32(bytes, 22), static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(bytes[26] | bytes[27] << 8, 1);
        EXPECT_EQ(bytes[28] | bytes[29] << 8, 24);
        for (std::size_t at = 30; at < 54; at += 4)
            EXPECT_EQ(Read32(bytes, at), 0u);
        std::size_t row_bytes = (c.width * 3 + 3) / 4 * 4;
        // The last row in the file must hold the image's row height - 1, which green records. Blue
        // of its last pixel is x = width - 1 cut to 8 bits: 639 for the 640-wide case becomes 127
        // on both sides of the comparison.
        std::size_t last_row = 54 + row_bytes * (c.height - 1);
        EXPECT_EQ(bytes[last_row + 3 * (c.width - 1)], static_cast<std::uint8_t>(c.width - 1));  // blue of the last pixel
        EXPECT_EQ(bytes[last_row + 1], static_cast<std::uint8_t>(c.height - 1));                // green: the row
        EXPECT_EQ(bytes[last_row + 2], 0x80);
        // Only the first stored row's padding is checked. Zero there means the 0xEE junk from
        // Pattern was not copied.
        for (std::size_t pad = c.width * 3; pad < row_bytes; ++pad)
            EXPECT_EQ(bytes[54 + pad], 0) << "padding of " << c.width << "x" << c.height;
    }
}

class SnapshotTest : public ::testing::Test {
protected:
    // The folder name joins gtest's random seed and the test name, so runs and tests do not
    // collide. Removing it first clears anything left by an aborted run before it is created
    // afresh.
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quill_snapshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override
    {
        // The old directory is restored before removal, so the folder is no longer the current
        // directory when it is deleted, and later tests do not run in a missing path.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::filesystem::path old_;
};

TEST_F(SnapshotTest, WritesThePictureToTheGivenPath)
{
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.screen = Pattern(640, 480); });
    ASSERT_TRUE(fake.graphics->WriteSnapshot("Snapshot.bmp"));
    EXPECT_EQ(ReadBytes("Snapshot.bmp"), EncodeBmp(Pattern(640, 480)));
}

TEST_F(SnapshotTest, PrintScreenNamesTheFileByTheLocalTime)
{
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.screen = Pattern(640, 480); });
    ASSERT_TRUE(fake.graphics->Snapshot());
    ASSERT_TRUE(fake.graphics->EndFrame());
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator("Snapshot"), {});
    ASSERT_EQ(files.size(), 1u);
    std::string name = files[0].filename().string();
    // "[YYYY_MM_DD]hh_mm_ss_mmm.bmp"
    ASSERT_EQ(name.size(), 28u) << name;
    // The 28 characters are 12 for the bracketed date, 12 for the time and 4 for ".bmp". That puts
    // ']' at index 11 and the extension at index 24.
    EXPECT_EQ(name.front(), '[');
    EXPECT_EQ(name.substr(11, 1), "]");
    EXPECT_EQ(name.substr(24), ".bmp");
    EXPECT_EQ(std::filesystem::file_size(files[0]), 921654u);
}

// A device that draws straight into the window loses its picture at the present.
TEST_F(SnapshotTest, PrintScreenReadsTheNextPictureJustBeforeItIsPresented)
{
    using Call = platform::RecordingDrawDevice::Call;
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.screen = Pattern(640, 480); });
    ASSERT_TRUE(fake.graphics->Snapshot());
    // Asking reads nothing yet. std::filesystem::is_empty throws on a missing path, so the
    // "Snapshot" folder must already exist, empty, right after the request.
    EXPECT_EQ(fake.device->Count(Call::ReadScreen), 0) << "read at the present, not when asked";
    EXPECT_TRUE(std::filesystem::is_empty("Snapshot"));

    fake.device->records.clear();
    ASSERT_TRUE(fake.graphics->EndFrame());
    std::vector<Call> calls;
    for (const auto& record : fake.device->records)
        calls.push_back(record.call);
    // The read has to fall between BeginFrame and Present, because the picture is gone once
    // presented.
    EXPECT_EQ(calls, (std::vector<Call>{Call::BeginFrame, Call::ReadScreen, Call::Present}));
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator("Snapshot"), {});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadBytes(files[0]), EncodeBmp(Pattern(640, 480)));

    // The request is used up by the first EndFrame: records were not cleared, so a second frame
    // must leave the ReadScreen count at 1.
    ASSERT_TRUE(fake.graphics->EndFrame());
    EXPECT_EQ(fake.device->Count(Call::ReadScreen), 1) << "one snapshot, written once";
}

TEST_F(SnapshotTest, FailureLeavesNoFile)
{
    // A failed screen read must make WriteSnapshot return false and create no file.
    FakeGraphics unreadable([](platform::RecordingDrawDevice& device) { device.read_screen_result = false; });
    EXPECT_FALSE(unreadable.graphics->WriteSnapshot("Unreadable.bmp"));
    EXPECT_FALSE(std::filesystem::exists("Unreadable.bmp"));

    FakeGraphics unwritable([](platform::RecordingDrawDevice& device) { device.screen = Pattern(640, 480); });
    // Missing parent folders are not created, so the write fails.
    EXPECT_FALSE(unwritable.graphics->WriteSnapshot("missing/folder/Snapshot.bmp"));
}

TEST_F(SnapshotTest, OnAFullDiskFailsAndLeavesNoFile)
{
    // The picture is 900 KB; the disk takes 64 KB of it.
    const bool refused = RunWithFileSizeLimit(64 * 1024, [] {
        FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.screen = Pattern(640, 480); });
        const bool snapshot = fake.graphics->WriteSnapshot("Snapshot.bmp");
        // Both WriteSnapshot and the direct WriteBmpFile must report failure when the 921654-byte
        // picture exceeds the 65536-byte limit, and neither may leave a partial file behind.
        const bool bmp = WriteBmpFile("Direct.bmp", Pattern(640, 480));
        return !snapshot && !bmp;
    }) == 1;
    EXPECT_TRUE(refused) << "a write past the file size limit was reported as written";
    EXPECT_FALSE(std::filesystem::exists("Snapshot.bmp"));
    EXPECT_FALSE(std::filesystem::exists("Direct.bmp"));
    // A small picture fits, so the limit is what failed the large one.
    EXPECT_TRUE(RunWithFileSizeLimit(64 * 1024, [] { return WriteBmpFile("Small.bmp", Pattern(16, 16)); }) == 1);
    // A 16x16 picture is 54 + 48 * 16 = 822 bytes, well under the limit.
    EXPECT_TRUE(std::filesystem::exists("Small.bmp"));
}

}  // namespace
