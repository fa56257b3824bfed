#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A decoded image: width x height ARGB pixels, rows top-down. Images without alpha read
// as opaque (alpha 255).
struct ImageArgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The size an image file's header claims, read without decoding the pixels; false when the
// bytes hold no image format the decoder knows or claim no pixel (0 x 0).
bool ReadImageSize(std::string_view bytes, int& width, int& height);
// False, leaving image empty, when the bytes cannot be decoded, hold no pixel (0 x 0) or claim
// a PNG chunk longer than the bytes that follow it (refused before anything is allocated).
bool DecodeImage(std::string_view bytes, ImageArgb& image);
// The same for a file, read through ReadRegularFile.
bool DecodeImageFile(const std::string& path, ImageArgb& image);

// What became of an image file checked before it is decoded.
enum class ImageLoad { kDecoded, kUnreadable, kNotAnImage, kTooLarge, kBroken };

// The picture of a file that will become a texture or an icon. Before anything is decoded, the
// header's size must lie within max_side on both sides, and its pixel count within what
// the file's bytes can hold (a header claiming more is a lie, and decoding it would cost
// seconds and gigabytes before failing); the picture must then have the size its header
// claimed.
ImageLoad LoadImageFile(const std::string& path, int max_side, ImageArgb& image);
// Why a load failed, for the log: "too large", "not an image" ...
const char* DescribeImageLoad(ImageLoad result);

}  // namespace platform
