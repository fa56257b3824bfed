#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One 16-byte event of a replay file, little-endian: u32 frame (the position in the input
// bytes at which it happened), u32 kind, u32 value, u32 zero (written 0, never read).
struct ReplayEvent {
    static constexpr std::size_t kSize = 16;
    static constexpr std::uint32_t kStageBegan = 0;  // the only kind: value is the stage index

    std::uint32_t frame = 0;
    std::uint32_t kind = kStageBegan;
    std::uint32_t value = 0;

    void AppendTo(std::string& bytes) const;
    // Reads kSize bytes.
    static ReplayEvent Decode(const unsigned char* bytes);

    bool operator==(const ReplayEvent&) const = default;
};
