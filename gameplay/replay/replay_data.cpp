/*
 * Reads and writes one replay file. ReadFile decodes the header and checks its stamp and its
 * counts against the file's size before anything is sized from them. It then reads the events and,
 * for Read only, the input bytes into local values, and moves them into the members only after
 * every step has succeeded. Write works the other way: it takes the counts from the vectors in
 * memory, copies the record's fields into header_, and hands the encoded bytes to WriteFileSafely.
 * Cut trims loaded data in place for a take-over.
 */
#include "gameplay/replay/replay_data.h"

#include "engine/core/safe_file_write.h"
#include "engine/core/scoped_file.h"
#include "gameplay/score/play_record.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace {

// The file's size in bytes, or -1 when it cannot be told.
long long FileSize(std::FILE* file)
{
    // Seeking back to byte 0 after measuring is what lets the caller's first fread get the header;
    // if either seek fails, the result is -1.
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    // ftell's own -1 on failure passes straight through, so the caller treats it like a failed
    // seek.
    long long size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

bool FitsInFile(const ReplayHeader& header, long long file_size)
{
    // The sum is done in unsigned 64 bits, so even the largest u32 event count times 16 cannot
    // wrap. For example, 2 events and 100 inputs need 88 + 32 + 100 = 220 bytes, so a 219-byte
    // file is refused.
    const unsigned long long needed = ReplayHeader::kSize +
        static_cast<unsigned long long>(header.event_count) * ReplayEvent::kSize +
        header.input_count;
    // file_size is never negative here, because ReadFile returns before this call when FileSize
    // gave -1.
    return header.input_count <= INT_MAX && needed <= static_cast<unsigned long long>(file_size);
}

bool ReadEvents(std::FILE* file, const ReplayHeader& header, std::vector<ReplayEvent>& events)
{
    // This reserve is bounded because FitsInFile already proved that the file holds event_count
    // full events.
    events.reserve(header.event_count);
    std::array<unsigned char, ReplayEvent::kSize> bytes;
    for (std::uint32_t i = 0; i < header.event_count; ++i) {
        // On a short read, the events pushed so far stay in the local vector, and ReadFile drops
        // them along with it.
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
            return false;
        events.push_back(ReplayEvent::Decode(bytes.data()));
        // A frame past the inputs would place a playback outside them.
        if (events.back().frame > header.input_count)
            return false;
    }
    return true;
}

std::string Encode(const ReplayHeader& header, const std::vector<ReplayEvent>& events,
                   const std::vector<std::uint8_t>& inputs)
{
    std::string bytes;
    // The reserved size is exactly the encoded length, and the order (header, events, inputs) is
    // the order ReadFile reads them back in.
    bytes.reserve(ReplayHeader::kSize + events.size() * ReplayEvent::kSize + inputs.size());
    header.AppendTo(bytes);
    for (const ReplayEvent& event : events)
        event.AppendTo(bytes);
    bytes.append(inputs.begin(), inputs.end());
    return bytes;
}

}  // namespace

bool ReplayData::Write(const std::string& path, const PlayRecord& record)
{
    // header_ keeps these new values even when the write below fails.
    header_.Stamp();
    header_.SetDate(record.date_time);
    header_.input_count = static_cast<std::uint32_t>(inputs_.size());
    header_.event_count = static_cast<std::uint32_t>(events_.size());
    header_.play_id = record.play_id;
    header_.arrival = record.arrival;
    header_.score = record.score;
    header_.continue_count = record.continue_count;
    return WriteFileSafely(path, Encode(header_, events_, inputs_));
}

bool ReplayData::Read(const std::string& path)
{
    return ReadFile(path, true);
}

bool ReplayData::ReadHeader(const std::string& path)
{
    return ReadFile(path, false);
}

void ReplayData::Reset()
{
    header_ = ReplayHeader();
    events_.clear();
    inputs_.clear();
}

void ReplayData::Cut(int position)
{
    // The rewrite count stops at INT_MAX instead of overflowing.
    if (header_.rewrite_count < INT_MAX)
        ++header_.rewrite_count;
    // Example: events at frames 0, 300 and 900 with position 600 keep 0 and 300, and 1000 inputs
    // shrink to 600. For a negative position every event goes, since no u32 frame is below it, and
    // max makes the inputs empty.
    std::erase_if(events_, [position](const ReplayEvent& event) {
        return static_cast<long long>(event.frame) >= position;
    });
    const std::size_t kept = static_cast<std::size_t>(std::max(position, 0));
    if (inputs_.size() > kept)
        inputs_.resize(kept);
}

bool ReplayData::ReadFile(const std::string& path, bool with_inputs)
{
    // Resetting first is what leaves the data empty after any of the early returns below.
    Reset();
    ScopedFile file(platform::OpenRegularFile(path));
    if (!file)
        return false;
    const long long size = FileSize(file.Get());
    std::array<unsigned char, ReplayHeader::kSize> bytes;
    if (size < 0 || std::fread(bytes.data(), 1, bytes.size(), file.Get()) != bytes.size())
        return false;
    ReplayHeader header = ReplayHeader::Decode(bytes.data());
    std::vector<ReplayEvent> events;
    if (!header.HasValidStamp() || !FitsInFile(header, size) || !ReadEvents(file.Get(), header, events))
        return false;
    std::vector<std::uint8_t> inputs;
    if (with_inputs && header.input_count > 0) {
        inputs.resize(header.input_count);
        if (std::fread(inputs.data(), 1, inputs.size(), file.Get()) != inputs.size())
            return false;
    }
    // The members change only here, once everything has been read.
    header_ = header;
    events_ = std::move(events);
    inputs_ = std::move(inputs);
    return true;
}
