#pragma once

#include "platform/draw_device.h"

#include <cstdint>
#include <string>
#include <vector>

// The screenshot file: a 14-byte file header ("BM", file size, two zero words, pixel offset
// 54), a 40-byte information header (width, positive height for bottom-up rows, 1 plane,
// 24 bits, no compression, image size and resolutions 0, no palette), then the rows
// bottom-up, blue-green-red, each padded to a multiple of 4 bytes. 640x480 is 921,654
// bytes.
std::vector<std::uint8_t> EncodeBmp(const platform::ScreenImage& image);

// False when the file cannot be written whole; a partial file is removed.
bool WriteBmpFile(const std::string& path, const platform::ScreenImage& image);
