#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The 88 bytes at the start of a replay file, little-endian, in this order (keep it):
//   0 "KWZD"  4 u32 version 1000  8 char[20] date and time "YYYY/MM/DD hh:mm:ss", zero filled
//   28 u32 input count  32 u32 event count  36 i32 PlayID  40 i32 Arrival  44 i32 Score
//   48 i32 Continue count  52 i32 rewrite count (times taken over and saved again)
//   56 32 reserved bytes, written back as they were read.
struct ReplayHeader {
    static constexpr std::size_t kSize = 88;
    static constexpr std::uint32_t kVersion = 1000;
    static constexpr std::size_t kDateSize = 20;
    static constexpr std::size_t kReservedSize = 32;

    std::array<char, 4> magic{};
    std::uint32_t version = 0;
    std::array<char, kDateSize> date{};
    std::uint32_t input_count = 0;
    std::uint32_t event_count = 0;
    std::int32_t play_id = 0;
    std::int32_t arrival = 0;
    std::int32_t score = 0;
    std::int32_t continue_count = 0;
    std::int32_t rewrite_count = 0;
    std::array<std::uint8_t, kReservedSize> reserved{};

    // Sets the magic and version of a file of this program.
    void Stamp();
    // Copies at most 20 bytes of text, zero filling the rest.
    void SetDate(std::string_view text);
    // The date field up to its first zero byte (all 20 bytes when it has none).
    std::string DateText() const;
    // True for the magic "KWZD" and version 1000.
    bool HasValidStamp() const;

    void AppendTo(std::string& bytes) const;
    // Reads kSize bytes.
    static ReplayHeader Decode(const unsigned char* bytes);

    bool operator==(const ReplayHeader&) const = default;
};
