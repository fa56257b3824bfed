#include "platform/image_file.h"

#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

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

#if defined(QUILL_ADDRESS_SANITIZER)
std::size_t largest_allocation = 0;

void NoteAllocation(const volatile void*, std::size_t size)
{
    if (size > largest_allocation)
        largest_allocation = size;
}

void IgnoreFree(const volatile void*) {}

TEST(ImageFile, AChunkClaimingMoreThanTheFileIsRefusedBeforeAnythingIsSizedFromIt)
{
    const std::string bytes = ReadFile(Fixture("idat_claims_2gb.png"));
    ASSERT_EQ(bytes.size(), 89u);
    largest_allocation = 0;
    __sanitizer_install_malloc_and_free_hooks(NoteAllocation, IgnoreFree);
    platform::ImageArgb image;
    const bool decoded = platform::DecodeImage(bytes, image);
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
    EXPECT_FALSE(decoded);
    EXPECT_LT(largest_allocation, 1u << 20);
}
#endif

}  // namespace
