/*
 * Tests Texture loading against a recording fake device: colour keying of texels, size tracking,
 * reload after release, refusal of images the device cannot hold, one log line per failed load,
 * path truncation and the device's binding cache. Each test builds a FakeGraphics, loads fixture
 * images through its device, then checks the texels, sizes and calls the recording device saw.
 * Reload tests depend on call order: Release drops the device texture and its id, and Reload must
 * rebuild it from the path and colour key kept at Load.
 */
#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/log_lines.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Call = platform::RecordingDrawDevice::Call;

// Colour key in the same 32-bit ARGB layout as the texels the fake device stores, so keyed texels
// can be compared word for word.
constexpr std::uint32_t kMagenta = 0xFFFF00FF;

TEST(Texture, ColourKeyTurnsExactMatchesTransparent)
{
    struct Case {
        std::uint32_t key;
        std::vector<std::uint32_t> texels;
    };
    // The match is exact on all 32 bits. With key kMagenta every kMagenta texel becomes 0, while
    // 0xFFFF00FE, one bit off, stays. With key 0, or 0x00FF00FF (the same colour with zero alpha),
    // nothing matches and the texels come through unchanged.
    const Case cases[] = {
        {kMagenta, {0, 0xFF0A141E, 0, 0xFF28323C, 0xFF46505A, 0, 0xFF646E78, 0xFFFF00FE}},
        {0, {kMagenta, 0xFF0A141E, kMagenta, 0xFF28323C, 0xFF46505A, kMagenta, 0xFF646E78, 0xFFFF00FE}},
        {0x00FF00FF, {kMagenta, 0xFF0A141E, kMagenta, 0xFF28323C, 0xFF46505A, kMagenta, 0xFF646E78, 0xFFFF00FE}},
    };
    for (const Case& c : cases) {
        FakeGraphics fake;
        fake.Device().SetColorKey(c.key);
        Texture texture;
        ASSERT_TRUE(texture.Load(fake.Device(), GraphicsFixture("magenta_key.png")));
        ASSERT_EQ(fake.device->textures.size(), 1u);
        // The key is streamed in hex so a failing case names the key it ran with.
        EXPECT_EQ(fake.device->textures[0].argb, c.texels) << std::hex << c.key;
        EXPECT_EQ(texture.GetWidth(), 4.0f);
        EXPECT_EQ(texture.GetHeight(), 2.0f);
    }
}

TEST(Texture, KeepsTheImageSizeAndItsKeyAcrossReloads)
{
    FakeGraphics fake;
    fake.Device().SetColorKey(kMagenta);
    Texture texture;
    ASSERT_TRUE(texture.Load(fake.Device(), GraphicsFixture("odd_size.png")));
    EXPECT_EQ(texture.GetWidth(), 48.0f);
    EXPECT_EQ(texture.GetHeight(), 20.0f);

    // Changing the device key after Load must not affect Reload: the texture keeps the key it was
    // loaded with.
    fake.Device().SetColorKey(0);
    texture.Release();
    EXPECT_EQ(texture.GetId(), 0u);
    ASSERT_TRUE(texture.Reload());
    EXPECT_EQ(texture.GetColorKey(), kMagenta);
    // Two creations, one from Load and one from Reload, against the single destroy made by
    // Release.
    EXPECT_EQ(fake.device->Count(Call::CreateTexture), 2);
    EXPECT_EQ(fake.device->Count(Call::DestroyTexture), 1);
}

TEST(Texture, MissingFileLeavesTheTextureEmpty)
{
    FakeGraphics fake;
    Texture texture;
    EXPECT_FALSE(texture.Load(fake.Device(), GraphicsFixture("absent.png")));
    EXPECT_EQ(texture.GetId(), 0u);
    EXPECT_EQ(texture.GetWidth(), 0.0f);
    // The overload without a device fails when no graphics manager is running, even for a fixture
    // that loads.
    EXPECT_FALSE(Texture().Load(GraphicsFixture("magenta_key.png")));  // no graphics manager is running
}

TEST(Texture, RefusesImagesTheDeviceCannotMakeOrThatHoldNoPixel)
{
    struct Case {
        const char* name;
        int device_limit;
    };
    // The claimed size is read from the header and checked against the file's own byte count. The
    // empty name resolves to the fixture folder itself, a directory.
    const Case cases[] = {
        {"wide_20000x1.png", 16384},        // wider than the device's largest texture
        {"odd_size.png", 47},               // 48 x 20 on a device of 47
        {"claims_16000x16000.png", 16384},  // more pixels than its 57 bytes can hold
        {"zero_size.pnm", 16384},           // no pixel at all
        {"", 16384},                        // the fixture folder
    };
    for (const Case& c : cases) {
        FakeGraphics fake([&](platform::RecordingDrawDevice& device) { device.max_texture_size = c.device_limit; });
        Texture texture;
        EXPECT_FALSE(texture.Load(fake.Device(), GraphicsFixture(c.name))) << c.name;
        // Every refusal happens before the device is asked for a texture, so no CreateTexture call
        // is recorded.
        EXPECT_EQ(fake.device->Count(Call::CreateTexture), 0) << c.name;
        EXPECT_FALSE(texture.HasPicture()) << c.name;
        EXPECT_EQ(texture.GetWidth(), 0.0f) << c.name;
        EXPECT_EQ(texture.GetHeight(), 0.0f) << c.name;
    }
    // The limit is inclusive: the 48-pixel side that fails against 47 loads when the limit is 48.
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.max_texture_size = 48; });
    Texture texture;
    EXPECT_TRUE(texture.Load(fake.Device(), GraphicsFixture("odd_size.png"))) << "a side equal to the limit fits";
}

TEST(Texture, AFailedReloadLeavesNoSizeAndNoPicture)
{
    TemporaryFolder folder;
    const std::string path = (folder / "Shot.png").string();
    // A copy in a temporary folder, so the test can delete the file without touching the fixture.
    WriteFile(path, ReadFile(GraphicsFixture("odd_size.png")));
    FakeGraphics fake;
    Texture texture;
    ASSERT_TRUE(texture.Load(fake.Device(), path));
    EXPECT_TRUE(texture.HasPicture());

    texture.Release();  // the device is lost
    EXPECT_FALSE(texture.HasPicture());
    std::filesystem::remove(path);
    // A Reload that fails must also clear the width and height, not just the picture.
    EXPECT_FALSE(texture.Reload());  // and its reset finds the file gone
    EXPECT_FALSE(texture.HasPicture());
    EXPECT_EQ(texture.GetWidth(), 0.0f);
    EXPECT_EQ(texture.GetHeight(), 0.0f);
}

TEST(Texture, EachFailedLoadLogsOneLineNamingTheFileAndItsCause)
{
    ScratchDirectory scratch;
    const std::string whole = ReadFile(GraphicsFixture("odd_size.png"));
    // Half of a valid PNG gives the "cut short" case; the empty file must read as an unknown
    // format.
    WriteFile("Half.png", whole.substr(0, whole.size() / 2));
    WriteFile("Empty.png", "");
    struct Case {
        std::string path;
        int device_limit;
        bool device_refuses;
        const char* cause;
    };
    const Case cases[] = {
        {"Absent.png", 16384, false, "missing"},
        {GraphicsFixture("claims_16000x16000.png"), 16384, false, "too large"},
        {GraphicsFixture("odd_size.png"), 47, false, "too large"},
        {"Half.png", 16384, false, "cut short"},
        {"Empty.png", 16384, false, "not a PNG or BMP image"},
        {GraphicsFixture("foreign_1x1.tga"), 16384, false, "not a PNG or BMP image"},
        {GraphicsFixture("odd_size.png"), 16384, true, "the graphics device cannot make it"},
    };
    for (const Case& c : cases) {
        // The log is reopened before each case, and each case expects exactly one failure line.
        Log::Open("Log.txt");
        FakeGraphics fake([&](platform::RecordingDrawDevice& device) {
            device.max_texture_size = c.device_limit;
            device.refuse_textures = c.device_refuses;
        });
        Texture texture;
        EXPECT_FALSE(texture.Load(fake.Device(), c.path)) << c.path;
        const auto lines = LogLinesWith("Log.txt", "×テクスチャ読み込み失敗");
        ASSERT_EQ(lines.size(), 1u) << c.path << ": " << ReadFile("Log.txt");
        // The first '[' of the line must open the bracketed path followed by ": ", so the path is
        // the first bracketed item.
        EXPECT_EQ(lines[0].find("[" + c.path + "]: "), lines[0].find('[')) << lines[0];
        EXPECT_NE(lines[0].find(c.cause), std::string::npos) << lines[0];
    }
    Log::Open("Log.txt");
    FakeGraphics fake;
    Texture texture;
    ASSERT_TRUE(texture.Load(fake.Device(), GraphicsFixture("odd_size.png")));
    EXPECT_TRUE(LogLinesWith("Log.txt", "×").empty()) << "a texture that loads is not logged";
    Log::Open("");
}

TEST(Texture, PathIsCutTo255Characters)
{
    FakeGraphics fake;
    Texture texture;
    // The result of Load is ignored; only the stored path matters. 300 characters are kept as 255.
    texture.Load(fake.Device(), std::string(300, 'a'));
    EXPECT_EQ(texture.GetPath(), std::string(255, 'a'));
}

// The device remembers the bound texture and skips a repeated SetTexture. A reset forgets that
// binding, and a Reload gives the same object a new id. Either one makes the next SetTexture bind
// again.
TEST(GraphicsDevice, BindsATextureOnlyWhenItChangesAndForgetsItWhenItGoes)
{
    FakeGraphics fake;
    GraphicsDevice& device = fake.Device();
    Texture texture;
    ASSERT_TRUE(texture.Load(device, GraphicsFixture("magenta_key.png")));
    device.SetTexture(&texture);
    device.SetTexture(&texture);
    EXPECT_EQ(fake.device->Count(Call::BindTexture), 1);
    EXPECT_EQ(fake.device->records.back().texture, texture.GetId());

    fake.graphics->ResetDevice();  // the reset unbinds everything
    device.SetTexture(&texture);
    EXPECT_EQ(fake.device->Count(Call::BindTexture), 2);

    ASSERT_TRUE(texture.Reload());  // a new device texture behind the same object
    device.SetTexture(&texture);
    EXPECT_EQ(fake.device->Count(Call::BindTexture), 3);
    EXPECT_EQ(fake.device->records.back().texture, texture.GetId());

    device.SetTexture(nullptr);
    // A null texture binds id 0.
    EXPECT_EQ(fake.device->records.back().texture, 0u);
}

}  // namespace
