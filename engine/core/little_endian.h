/*
 * Little-endian 16- and 32-bit reads and appends built from shifts, so the host's byte order never
 * enters.
 */
#pragma once

#include <cstdint>
#include <string>

// Fixed-width numbers of binary files, least significant byte first whatever the machine.
inline std::uint16_t ReadLittle16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t ReadLittle32(const unsigned char* bytes)
{
    // Widening each byte before its shift keeps a byte 3 of 128 or more out of int's sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline void AppendLittle32(std::string& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}
