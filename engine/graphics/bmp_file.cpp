/*
 * Encodes a screen image as a 24-bit BMP in memory, then writes it out whole or not at all.
 */
#include "engine/graphics/bmp_file.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr std::uint32_t kHeadersSize = 54;

// Little-endian, as BMP fields are.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const platform::ScreenImage& image)
{
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    // Each row is padded to a multiple of 4 bytes: width 3 needs 9 bytes, stored as 12.
    const std::uint32_t row_bytes = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(kHeadersSize + row_bytes * height);
    out.push_back('B');
    out.push_back('M');
    Put32(out, kHeadersSize + row_bytes * height);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, kHeadersSize);

    // 40 is the size of the information header.
    Put32(out, 40);
    Put32(out, width);
    Put32(out, height);
    Put16(out, 1);
    Put16(out, 24);
    for (int field = 0; field < 6; ++field)  // compression, image size, resolutions, colours
        Put32(out, 0);

    for (std::uint32_t row = 0; row < height; ++row) {
        // Source rows are read with the image's own stride and copied in the order given.
        std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(image.row_bytes);
        for (std::uint32_t byte = 0; byte < row_bytes; ++byte) {
            // Padding, and any byte the image's buffer does not hold, is written as 0.
            bool inside = byte < width * 3 && start + byte < image.bgr.size();
            out.push_back(inside ? image.bgr[start + byte] : 0);
        }
    }
    return out;
}

bool WriteBmpFile(const std::string& path, const platform::ScreenImage& image)
{
    std::vector<std::uint8_t> bytes = EncodeBmp(image);
    bool written = false;
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes, so fail() covers the whole write; the scope ends the stream before the
        // file is removed.
        file.close();
        written = !file.fail();
    }
    if (!written) {
        std::error_code ignored;
        // A failed removal is ignored; the false result already tells the caller.
        std::filesystem::remove(path, ignored);
    }
    return written;
}
