#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pixel_buffer.h"

namespace platform {

// A decoded image: width x height ARGB pixels, rows top-down. Images without alpha read
// as opaque (alpha 255).
struct ImageArgb {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
};

// The most pixels a picture may have, checked from its header before anything is decoded.
// Our largest picture is 1024 x 768; this is five times as many. At the budget the decoder
// needs at most some 70 MB at once (a 16-bit RGBA PNG: its file, the unpacked rows and the
// 16-bit picture), the picture kept is 16 MB, and the device's upload copy as much again,
// so a load stays far under what the game may spend.
constexpr std::size_t kMaxImagePixels = std::size_t{2048} * 2048;
// The largest image file read: a picture at the budget stored without compression (16-bit
// RGBA) is 32 MB.
constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// The size an image file's header claims, read without decoding the pixels; false when the
// bytes hold no image format the decoder knows or claim no pixel (0 x 0).
bool ReadImageSize(std::string_view bytes, int& width, int& height);
// False, leaving image empty, when the bytes cannot be decoded, hold no pixel (0 x 0) or more
// than kMaxImagePixels, or claim a PNG chunk longer than the bytes that follow it (each refused
// before anything is allocated), or when the memory for the picture cannot be had.
bool DecodeImage(std::string_view bytes, ImageArgb& image);
// The same for a file, read through ReadRegularFile.
bool DecodeImageFile(const std::string& path, ImageArgb& image);

// What became of an image file checked before it is decoded.
enum class ImageLoad { kDecoded, kUnreadable, kNotAnImage, kTooLarge, kBroken, kOutOfMemory };

// The picture of a file that will become a texture or an icon. The file may hold at most
// kMaxImageFileBytes. Before anything is decoded, the header's size must lie within max_side
// on both sides, and its pixel count within kMaxImagePixels and within what the file's bytes
// can hold (a header claiming more is a lie, and decoding it would cost seconds and gigabytes
// before failing); the picture must then have the size its header claimed. The decoder is
// held to the memory that size needs: data that unpacks to more is broken. A picture whose
// memory the system cannot give fails as kOutOfMemory; nothing throws.
ImageLoad LoadImageFile(const std::string& path, int max_side, ImageArgb& image);
// Why a load failed, for the log: "too large", "not an image" ...
const char* DescribeImageLoad(ImageLoad result);

}  // namespace platform
