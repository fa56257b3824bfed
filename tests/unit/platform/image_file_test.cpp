#include "platform/image_file.h"

#include "tests/support/blank_png.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// GCC says AddressSanitizer is on by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define QUILL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(QUILL_ADDRESS_SANITIZER)
// From AddressSanitizer's allocator interface; GCC installs no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

std::string Fixture(const char* name)
{
    return std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/graphics/" + name;
}

TEST(ImageFile, TellsTheClaimedSizeWithoutDecodingAndDecodesNoEmptyImage)
{
    struct Case {
        const char* name;
        bool header;  // the size could be read
        int width;
        int height;
        bool decodes;
    };
    const Case cases[] = {
        {"magenta_key.png", true, 4, 2, true},
        {"wide_20000x1.png", true, 20000, 1, true},
        {"claims_16000x16000.png", true, 16000, 16000, false},
        {"zero_size.pnm", false, 0, 0, false},
        {"idat_claims_2gb.png", true, 4, 2, false},  // a chunk longer than the file  // "P5" and no size: a header of 0 x 0
    };
    for (const Case& c : cases) {
        const std::string bytes = ReadFile(Fixture(c.name));
        ASSERT_FALSE(bytes.empty()) << c.name;
        int width = -1;
        int height = -1;
        EXPECT_EQ(platform::ReadImageSize(bytes, width, height), c.header) << c.name;
        if (c.header) {
            EXPECT_EQ(width, c.width) << c.name;
            EXPECT_EQ(height, c.height) << c.name;
        }
        platform::ImageArgb image;
        EXPECT_EQ(platform::DecodeImage(bytes, image), c.decodes) << c.name;
        EXPECT_EQ(image.width, c.decodes ? c.width : 0) << c.name;
        EXPECT_EQ(image.pixels.size(), c.decodes ? static_cast<std::size_t>(c.width * c.height) : 0u) << c.name;
        EXPECT_EQ(platform::DecodeImageFile(Fixture(c.name), image), c.decodes) << c.name;
    }
    platform::ImageArgb image;
    EXPECT_FALSE(platform::DecodeImage("", image));
    EXPECT_FALSE(platform::DecodeImageFile(Fixture(""), image));  // the folder
}

// The decoder picks the format from the bytes, so a texture named ".png" may hold any format
// it knows. Each of these is a 1 x 1 picture (or a header of one) that a decoder of its
// format reads; the game ships none of them, and the JPEG one declares 510 Huffman symbols
// where a table holds 256.
TEST(ImageFile, RefusesEveryFormatButPngAndBmp)
{
    const char* const foreign[] = {
        "foreign_1x1.jpg", "foreign_huffman_510.jpg", "foreign_1x1.gif", "foreign_1x1.tga",
        "foreign_1x1.psd", "foreign_1x1.hdr",         "foreign_1x1.pic", "foreign_1x1.pnm",
    };
    for (const char* name : foreign) {
        const std::string bytes = ReadFile(Fixture(name));
        ASSERT_FALSE(bytes.empty()) << name;
        int width = -1;
        int height = -1;
        EXPECT_FALSE(platform::ReadImageSize(bytes, width, height)) << name;
        platform::ImageArgb image;
        EXPECT_FALSE(platform::DecodeImage(bytes, image)) << name;
        EXPECT_TRUE(image.pixels.empty()) << name;
    }
}

// A texture (at most the device's side) and the window icon (at most 256) are checked the
// same way before anything is decoded.
TEST(ImageFile, LoadsOnlyPicturesWithinTheSideAndTheFileSize)
{
    using platform::ImageLoad;
    struct Case {
        const char* name;
        int max_side;
        ImageLoad result;
    };
    const Case cases[] = {
        {"magenta_key.png", 256, ImageLoad::kDecoded},
        {"magenta_key.png", 3, ImageLoad::kTooLarge},            // 4 x 2 over a side of 3
        {"wide_20000x1.png", 256, ImageLoad::kTooLarge},          // a valid picture, too wide
        {"wide_20000x1.png", 20000, ImageLoad::kDecoded},
        {"claims_16000x16000.png", 16384, ImageLoad::kTooLarge},  // more pixels than 57 bytes hold
        {"idat_claims_2gb.png", 256, ImageLoad::kBroken},
        {"foreign_1x1.tga", 256, ImageLoad::kNotAnImage},
        {"missing.png", 256, ImageLoad::kUnreadable},
        {"", 256, ImageLoad::kUnreadable},                        // the folder
    };
    for (const Case& c : cases) {
        platform::ImageArgb image;
        image.width = 99;
        EXPECT_EQ(platform::LoadImageFile(Fixture(c.name), c.max_side, image), c.result)
            << c.name << " within " << c.max_side << ": " << platform::DescribeImageLoad(c.result);
        EXPECT_EQ(image.pixels.empty(), c.result != ImageLoad::kDecoded) << c.name << " within " << c.max_side;
        if (c.result != ImageLoad::kDecoded) {
            EXPECT_EQ(image.width, 0) << c.name << " within " << c.max_side;
        }
    }
}

TEST(ImageFile, ThePixelBudgetLetsOurLargestPictureAndMoreThrough)
{
    EXPECT_GE(platform::kMaxImagePixels, std::size_t{1024} * 768 * 4);
    EXPECT_GE(platform::kMaxImageFileBytes, platform::kMaxImagePixels * 8) << "a 16-bit RGBA picture unpacked";
}

#if defined(QUILL_ADDRESS_SANITIZER)
std::size_t largest_allocation = 0;
std::size_t picture_sized = 0;  // allocations of at least this many bytes are counted
int picture_sized_allocations = 0;
bool watching = false;

void NoteAllocation(const volatile void*, std::size_t size)
{
    if (!watching)
        return;
    if (size > largest_allocation)
        largest_allocation = size;
    if (picture_sized != 0 && size >= picture_sized)
        ++picture_sized_allocations;
}

void IgnoreFree(const volatile void*) {}

// Notes the allocations made while it lives. The hooks are installed once: each install
// adds another entry to the sanitizer's list, and removing one is not possible.
class WatchedAllocations {
public:
    explicit WatchedAllocations(std::size_t counted_from = 0)
    {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, IgnoreFree) != 0;
        (void)installed;
        largest_allocation = 0;
        picture_sized = counted_from;
        picture_sized_allocations = 0;
        watching = true;
    }
    ~WatchedAllocations() { Stop(); }
    void Stop() { watching = false; }
};

TEST(ImageFile, AChunkClaimingMoreThanTheFileIsRefusedBeforeAnythingIsSizedFromIt)
{
    const std::string bytes = ReadFile(Fixture("idat_claims_2gb.png"));
    ASSERT_EQ(bytes.size(), 89u);
    WatchedAllocations watched;
    platform::ImageArgb image;
    const bool decoded = platform::DecodeImage(bytes, image);
    watched.Stop();
    EXPECT_FALSE(decoded);
    EXPECT_LT(largest_allocation, 1u << 20);
}

// Valid pictures made of a few hundred kilobytes: 1-bit grey packs eight pixels into a
// byte, and rows of zeros deflate some 160 to 1 here (1032 to 1 at best).
TEST(ImageFile, PicturesOverThePixelBudgetAreRefusedBeforeAnythingIsSizedFromThem)
{
    using platform::ImageLoad;
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        int depth;
        blank_png::Colour colour;
        ImageLoad result;
    };
    const Case cases[] = {
        {16384, 16384, 1, blank_png::kGrey, ImageLoad::kTooLarge},  // 268 million pixels
        {8192, 8192, 1, blank_png::kGrey, ImageLoad::kTooLarge},
        {2049, 2048, 1, blank_png::kGrey, ImageLoad::kTooLarge},    // one column over
        {4097, 1024, 1, blank_png::kGrey, ImageLoad::kTooLarge},
        {2048, 2048, 1, blank_png::kGrey, ImageLoad::kDecoded},     // the budget itself
        {4096, 1024, 16, blank_png::kRgba, ImageLoad::kDecoded},    // the budget, 8 bytes a pixel
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + "_" +
                                 std::to_string(c.depth) + "bit.png";
        const std::string path = (folder.Path() / name).string();
        WriteFile(path, blank_png::Make(c.width, c.height, c.depth, c.colour));
        WatchedAllocations watched;
        platform::ImageArgb image;
        const ImageLoad result = platform::LoadImageFile(path, 16384, image);
        watched.Stop();
        EXPECT_EQ(result, c.result) << name << ": " << platform::DescribeImageLoad(result);
        const std::size_t pixels = std::size_t{c.width} * c.height;
        if (c.result == ImageLoad::kTooLarge) {
            EXPECT_LT(largest_allocation, std::size_t{1} << 20) << name;
        } else {
            EXPECT_EQ(image.pixels.size(), pixels) << name;
            const std::uint32_t black = c.colour == blank_png::kGrey ? 0xFF000000u : 0u;  // alpha 0 in RGBA
            EXPECT_EQ(image.pixels[pixels - 1], black) << name;
            EXPECT_LE(largest_allocation, 2 * pixels * 8 + 65536) << name << ": the 16-bit rows at most";
        }
    }
}

// The decoder's own RGBA block becomes the picture: no second block of its size is made.
TEST(ImageFile, APictureIsDecodedIntoOneBlock)
{
    const std::string bytes = blank_png::Make(1024, 768, 8, blank_png::kRgba);
    WatchedAllocations watched(std::size_t{1024} * 768 * 4);
    platform::ImageArgb image;
    const bool decoded = platform::DecodeImage(bytes, image);
    watched.Stop();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(image.pixels.size(), std::size_t{1024} * 768);
    // The unpacked rows (a filter byte more each) and the picture.
    EXPECT_EQ(picture_sized_allocations, 2);
}

// Deflated data unpacks for as long as it goes on, whatever the header said: 64 MB of rows
// behind the header of a single pixel stop at what that pixel can need.
TEST(ImageFile, DataThatUnpacksToMoreThanItsHeaderClaimsIsBrokenWithoutItsMemory)
{
    const std::string bytes = blank_png::Make(1, 1, 8, blank_png::kGrey, std::uint64_t{64} << 20);
    ASSERT_LT(bytes.size(), std::size_t{1} << 20);
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "bomb.png").string();
    WriteFile(path, bytes);
    WatchedAllocations watched;
    platform::ImageArgb image;
    const platform::ImageLoad result = platform::LoadImageFile(path, 256, image);
    watched.Stop();
    EXPECT_EQ(result, platform::ImageLoad::kBroken) << platform::DescribeImageLoad(result);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_LT(largest_allocation, std::size_t{2} << 20);
}
#endif

}  // namespace
