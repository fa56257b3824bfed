/*
 * Makes an opaque, enlarged view of an ARGB picture for inspection. The constructor fills every
 * sheet pixel by nearest-neighbour lookup and blends it over a grey checkerboard with Over.
 * Outline then draws cell borders through Set, which drops anything off the sheet. WritePng drops
 * the alpha byte and writes RGB.
 */
#include "tools/contact_sheet/contact_sheet.h"

#include <algorithm>

#include <stb_image_write.h>

#include "platform/image_file.h"

namespace {

// The checker square is measured in sheet pixels, so its size does not change with the scale
// factor.
constexpr int kCheckerSquare = 16;  // sheet pixels
constexpr std::uint32_t kCheckerLight = 0xFF9A9A9A;
constexpr std::uint32_t kCheckerDark = 0xFF5A5A5A;

std::uint32_t Over(std::uint32_t under, std::uint32_t argb)
{
    // Straight-alpha "over" blend per channel, rounded to nearest. For example, top 255 with alpha
    // 128 over a bottom of 0 gives (255·128 + 127) / 255 = 128. The result's alpha is always 255.
    const std::uint32_t a = argb >> 24;
    auto channel = [&](int shift) {
        const std::uint32_t top = (argb >> shift) & 0xFF, bottom = (under >> shift) & 0xFF;
        return ((top * a + bottom * (255 - a) + 127) / 255) << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

}  // namespace

ContactSheet::ContactSheet(const platform::ImageArgb& picture, int scale, std::uint32_t key)
    : scale_(scale), width_(picture.width * scale), height_(picture.height * scale),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
{
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const bool light = ((x / kCheckerSquare) + (y / kCheckerSquare)) % 2 == 0;
            // Nearest neighbour: sheet pixel (x, y) reads picture pixel (x / scale, y / scale), so
            // at scale 4, sheet columns 0 to 3 all read picture column 0.
            std::uint32_t texel = picture.pixels[static_cast<std::size_t>((y / scale) * picture.width + x / scale)];
            // A texel equal to the key is treated as fully transparent, so the checker shows
            // through.
            if (key != 0 && texel == key)
                texel = 0;
            Set(x, y, Over(light ? kCheckerLight : kCheckerDark, texel));
        }
    }
}

void ContactSheet::Set(int x, int y, std::uint32_t argb)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<std::size_t>(y * width_ + x)] = argb;
}

void ContactSheet::Outline(const SheetCell& cell, std::uint32_t argb)
{
    // Converts picture coordinates to sheet coordinates in long long, so x + w and the
    // multiplication by scale cannot overflow int, then clamps to [0, side].
    auto sheet = [this](long long picture_pixel, int side) {
        return static_cast<int>(std::clamp(picture_pixel * scale_, 0LL, static_cast<long long>(side)));
    };
    const int left = sheet(cell.x, width_), top = sheet(cell.y, height_);
    // Subtracting 1 puts the right and bottom lines on the cell's last sheet pixel, so the outline
    // sits just inside the cell. For example, at scale 4, x 8 and w 16 give left 32 and right 95.
    // A cell running off the sheet is clamped to the sheet's last pixel.
    const int right = sheet(static_cast<long long>(cell.x) + cell.w, width_) - 1;
    const int bottom = sheet(static_cast<long long>(cell.y) + cell.h, height_) - 1;
    for (int x = left; x <= right; ++x) {
        Set(x, top, argb);
        Set(x, bottom, argb);
    }
    for (int y = top; y <= bottom; ++y) {
        Set(left, y, argb);
        Set(right, y, argb);
    }
}

bool ContactSheet::WritePng(const std::string& path) const
{
    // Sheets are looked at once and thrown away: quick compression over small files.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 0;
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * 3);
    // Writes red, green and blue bytes in that order. Alpha can be dropped because Over made every
    // pixel opaque.
    for (const std::uint32_t p : pixels_)
        bytes.insert(bytes.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                   static_cast<unsigned char>(p)});
    return stbi_write_png(path.c_str(), width_, height_, 3, bytes.data(), width_ * 3) != 0;
}
