#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A PNG of the given size whose every sample is 0, made at run time so that huge pictures
// need no committed file: the rows (filter byte 0 and zeros) are one run of zero bytes,
// deflated by hand as a literal followed by matches of 258 at distance 1 in one block of
// fixed codes (some 13 bits for 258 bytes). unpacked_bytes, when not 0, replaces the
// length of that run, so the data can unpack to more than the header claims.
namespace blank_png {

enum Colour : std::uint8_t { kGrey = 0, kRgba = 6 };

class BitWriter {
public:
    // Deflate's header fields go least significant bit first.
    void Bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1u);
    }
    // Huffman codes go most significant bit first.
    void Code(std::uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1u);
    }
    std::string Finish() { return bytes_; }

private:
    void Bit(std::uint32_t bit)
    {
        if (used_ == 0)
            bytes_.push_back('\0');
        bytes_.back() = static_cast<char>(static_cast<unsigned char>(bytes_.back()) | bit << used_);
        used_ = (used_ + 1) % 8;
    }

    std::string bytes_;
    int used_ = 0;
};

inline std::string Deflated(std::uint64_t zeros)
{
    BitWriter out;
    out.Bits(1, 1);  // the last block
    out.Bits(1, 2);  // fixed codes
    std::uint64_t left = zeros;
    if (left > 0) {
        out.Code(0x30, 8);  // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        out.Code(0xC5, 8);  // length 258
        out.Code(0, 5);     // distance 1
    }
    for (; left > 0; --left)
        out.Code(0x30, 8);
    out.Code(0, 7);  // end of block
    return out.Finish();
}

inline void Put32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>(value >> shift & 0xFF));
}

inline std::uint32_t Crc(const std::string& data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1u ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

inline void PutChunk(std::string& png, const char* type, const std::string& data)
{
    Put32(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    Put32(png, Crc(typed));
}

inline std::string Make(std::uint32_t width, std::uint32_t height, int bit_depth, Colour colour,
                        std::uint64_t unpacked_bytes = 0)
{
    const int channels = colour == kRgba ? 4 : 1;
    const std::uint64_t row_bytes = (std::uint64_t{width} * static_cast<std::uint64_t>(channels * bit_depth) + 7) / 8;
    const std::uint64_t zeros = unpacked_bytes != 0 ? unpacked_bytes : height * (row_bytes + 1);

    std::string header;
    Put32(header, width);
    Put32(header, height);
    header += {static_cast<char>(bit_depth), static_cast<char>(colour), 0, 0, 0};
    // zlib: deflate with a 32 KB window, no dictionary; then the Adler-32 of the zeros.
    std::string stream = "\x78\x01" + Deflated(zeros);
    const std::uint64_t adler_b = zeros % 65521;
    Put32(stream, static_cast<std::uint32_t>(adler_b << 16 | 1u));

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", stream);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace blank_png
