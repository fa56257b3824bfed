/*
 * Fills, encodes and decodes the 88-byte header. AppendTo and Decode walk the same fields at the
 * same offsets, so a header that is encoded and decoded again compares equal, reserved bytes
 * included. Signed fields travel as their 32-bit patterns through Signed and Unsigned.
 */
#include "gameplay/replay/replay_header.h"

#include "engine/core/little_endian.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::array<char, 4> kMagic{'K', 'W', 'Z', 'D'};

std::int32_t Signed(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

std::uint32_t Unsigned(std::int32_t value)
{
    return static_cast<std::uint32_t>(value);
}

}  // namespace

void ReplayHeader::Stamp()
{
    magic = kMagic;
    version = kVersion;
}

void ReplayHeader::SetDate(std::string_view text)
{
    date.fill(0);
    // For example, a 25-byte text keeps its first 20 bytes with no terminating zero, and a 19-byte
    // text leaves one zero at the end.
    std::copy_n(text.begin(), std::min(text.size(), kDateSize), date.begin());
}

std::string ReplayHeader::DateText() const
{
    // When there is no zero, find returns end(), and the string takes all 20 bytes.
    return std::string(date.data(), std::find(date.begin(), date.end(), '\0') - date.begin());
}

bool ReplayHeader::HasValidStamp() const
{
    return magic == kMagic && version == kVersion;
}

void ReplayHeader::AppendTo(std::string& bytes) const
{
    bytes.append(magic.data(), magic.size());
    AppendLittle32(bytes, version);
    bytes.append(date.data(), date.size());
    for (std::uint32_t value : {input_count, event_count, Unsigned(play_id), Unsigned(arrival),
                                Unsigned(score), Unsigned(continue_count), Unsigned(rewrite_count)})
        AppendLittle32(bytes, value);
    bytes.append(reinterpret_cast<const char*>(reserved.data()), reserved.size());
}

ReplayHeader ReplayHeader::Decode(const unsigned char* bytes)
{
    ReplayHeader header;
    std::memcpy(header.magic.data(), bytes, header.magic.size());
    header.version = ReadLittle32(bytes + 4);
    // The date field occupies bytes 8 through 27, so the input count starts at byte 28.
    std::memcpy(header.date.data(), bytes + 8, kDateSize);
    header.input_count = ReadLittle32(bytes + 28);
    header.event_count = ReadLittle32(bytes + 32);
    header.play_id = Signed(ReadLittle32(bytes + 36));
    header.arrival = Signed(ReadLittle32(bytes + 40));
    header.score = Signed(ReadLittle32(bytes + 44));
    header.continue_count = Signed(ReadLittle32(bytes + 48));
    header.rewrite_count = Signed(ReadLittle32(bytes + 52));
    // 56 + 32 = 88, the end of the header at kSize.
    std::memcpy(header.reserved.data(), bytes + 56, kReservedSize);
    return header;
}
