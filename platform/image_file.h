#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A decoded image: width x height ARGB pixels, rows top-down. Images without alpha read
// as opaque (alpha 255).
struct ImageArgb {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// False, leaving image empty, when the file cannot be read or decoded.
bool DecodeImageFile(const std::string& path, ImageArgb& image);

}  // namespace platform
