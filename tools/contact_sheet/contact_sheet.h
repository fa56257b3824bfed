#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/contact_sheet/sheet_cells.h"

namespace platform {
struct ImageArgb;
}

// A picture blown up by a whole factor (nearest neighbour) over a grey checkerboard, so that
// alpha shows as the squares behind it, with cells outlined on top: for looking at atlases
// and fonts by eye. Opaque, written as a PNG.
class ContactSheet {
public:
    // Pixels whose ARGB equals `key` count as clear, as a colour-keyed texture's do (0: none).
    ContactSheet(const platform::ImageArgb& picture, int scale, std::uint32_t key = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // A line one sheet pixel wide just inside the cell's border; what lies outside is left out.
    void Outline(const SheetCell& cell, std::uint32_t argb);
    bool WritePng(const std::string& path) const;

private:
    void Set(int x, int y, std::uint32_t argb);

    int scale_;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
