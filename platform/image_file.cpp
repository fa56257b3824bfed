#include "platform/image_file.h"

#include "platform/image_decoder_heap.h"
#include "platform/regular_file.h"

#include <climits>
#include <cstdint>

#include <stb_image.h>

namespace platform {

namespace {

const stbi_uc* AsBytes(std::string_view bytes)
{
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The PNG decoder sizes its buffer from each chunk's claimed length before it reads the
// chunk, so a few bytes claiming a 2 GB chunk cost 2 GB. A chunk must fit in the file.
bool PngChunksFitTheFile(std::string_view bytes)
{
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, kSignature.size()) != kSignature)
        return true;
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= kChunkFrame) {
        const std::uint32_t length = BigEndian32(bytes, at);
        if (length > bytes.size() - at - kChunkFrame)
            return false;
        if (bytes.substr(at + 4, 4) == "IEND")
            return true;
        at += kChunkFrame + length;
    }
    return true;  // a file cut short fails in the decoder, having claimed nothing it lacks
}

// The most pixels any image format the decoder knows packs into one byte of file: deflate's
// limit of 1032 to 1 on PNG rows of 1-bit pixels.
constexpr std::uint64_t kMostPixelsPerFileByte = 1032 * 8;

bool IsWithinBudget(int width, int height)
{
    return width > 0 && height > 0 &&
           static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= kMaxImagePixels;
}

bool IsPlausibleSize(int width, int height, int max_side, std::size_t file_size)
{
    if (!IsWithinBudget(width, height) || width > max_side || height > max_side)
        return false;
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    return pixels <= static_cast<std::uint64_t>(file_size) * kMostPixelsPerFileByte;
}

bool FitsTheDecoder(std::string_view bytes)
{
    return !bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT_MAX);
}

// The largest block a decode of a picture of that size may ask for: twice its rows unpacked
// at 16-bit RGBA with a filter byte each, since the inflate buffer doubles as it grows.
std::size_t DecoderCeiling(int width, int height)
{
    constexpr std::size_t kMostBytesPerPixel = 8;
    constexpr std::size_t kSlack = 65536;
    const auto rows = static_cast<std::size_t>(height);
    return 2 * rows * (static_cast<std::size_t>(width) * kMostBytesPerPixel + 1) + kSlack;
}

// The decoder's RGBA bytes become ARGB pixels where they lie.
PixelBuffer ArgbInPlace(unsigned char* rgba, std::size_t count)
{
    auto* argb = reinterpret_cast<std::uint32_t*>(rgba);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* texel = rgba + 4 * i;
        argb[i] = static_cast<std::uint32_t>(texel[3]) << 24 | static_cast<std::uint32_t>(texel[0]) << 16 |
                  static_cast<std::uint32_t>(texel[1]) << 8 | texel[2];
    }
    return PixelBuffer::Adopt(argb, count);
}

ImageLoad Decode(std::string_view bytes, ImageArgb& image)
{
    image = ImageArgb();
    int claimed_width = 0;
    int claimed_height = 0;
    if (!ReadImageSize(bytes, claimed_width, claimed_height))
        return ImageLoad::kNotAnImage;
    if (!IsWithinBudget(claimed_width, claimed_height))
        return ImageLoad::kTooLarge;
    if (!PngChunksFitTheFile(bytes))
        return ImageLoad::kBroken;
    ImageDecoderScope heap(DecoderCeiling(claimed_width, claimed_height));
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgba =
        stbi_load_from_memory(AsBytes(bytes), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!rgba)
        return heap.OutOfMemory() && !heap.PastCeiling() ? ImageLoad::kOutOfMemory : ImageLoad::kBroken;
    if (width != claimed_width || height != claimed_height) {
        stbi_image_free(rgba);
        return ImageLoad::kBroken;
    }
    image.width = width;
    image.height = height;
    image.pixels = ArgbInPlace(rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return ImageLoad::kDecoded;
}

}  // namespace

bool ReadImageSize(std::string_view bytes, int& width, int& height)
{
    width = 0;
    height = 0;
    int channels = 0;
    if (!FitsTheDecoder(bytes))
        return false;
    const bool known =
        stbi_info_from_memory(AsBytes(bytes), static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
    return known && width > 0 && height > 0;
}

bool DecodeImage(std::string_view bytes, ImageArgb& image)
{
    return Decode(bytes, image) == ImageLoad::kDecoded;
}

bool DecodeImageFile(const std::string& path, ImageArgb& image)
{
    image = ImageArgb();
    std::string bytes;
    return ReadRegularFile(path, bytes) == FileRead::kRead && DecodeImage(bytes, image);
}

ImageLoad LoadImageFile(const std::string& path, int max_side, ImageArgb& image)
{
    image = ImageArgb();
    std::string bytes;
    const FileRead read = ReadRegularFile(path, bytes, kMaxImageFileBytes);
    if (read == FileRead::kTooLarge)
        return ImageLoad::kTooLarge;
    if (read != FileRead::kRead)
        return ImageLoad::kUnreadable;
    int width = 0;
    int height = 0;
    if (!ReadImageSize(bytes, width, height))
        return ImageLoad::kNotAnImage;
    if (!IsPlausibleSize(width, height, max_side, bytes.size()))
        return ImageLoad::kTooLarge;
    return Decode(bytes, image);
}

const char* DescribeImageLoad(ImageLoad result)
{
    switch (result) {
    case ImageLoad::kDecoded:
        return "decoded";
    case ImageLoad::kUnreadable:
        return "missing or cannot be read";
    case ImageLoad::kNotAnImage:
        return "not a PNG or BMP image";
    case ImageLoad::kTooLarge:
        return "too large";
    case ImageLoad::kBroken:
        return "cut short or broken";
    case ImageLoad::kOutOfMemory:
        return "not enough memory";
    }
    return "cut short or broken";
}

}  // namespace platform
