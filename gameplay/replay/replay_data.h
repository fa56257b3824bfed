#pragma once

#include "gameplay/replay/replay_event.h"
#include "gameplay/replay/replay_header.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlayRecord;

// One replay in memory and its file. The file is the header (ReplayHeader), then event
// count events (ReplayEvent), then input count input bytes, one per frame from frame 0,
// with nothing between or after them that is read.
//
// Replays come from outside, so a file is refused (nothing loaded) when it is not a plain
// file, is shorter than its header, has another magic or version, holds fewer bytes than
// its counts need, claims more than INT_MAX inputs, or has an event after its last input.
// The counts are checked against the file's size before anything is sized from them, so no
// file makes the reader allocate more than the file holds.
class ReplayData {
public:
    // Fills the header from the record (date, PlayID, Arrival, Score, Continue) and the
    // counts, then replaces the file whole or not at all. The rewrite count and the reserved
    // bytes are written as they are.
    bool Write(const std::string& path, const PlayRecord& record);
    // The whole file; on failure the data is left empty.
    bool Read(const std::string& path);
    // The header alone, after every check of Read but the reading of the inputs; the events
    // and inputs stay empty.
    bool ReadHeader(const std::string& path);
    void Reset();

    void AddEvent(const ReplayEvent& event) { events_.push_back(event); }
    void AddInput(std::uint8_t input) { inputs_.push_back(input); }
    // For a take-over at position: one more rewrite, the events from position on and the
    // inputs from position on are dropped.
    void Cut(int position);

    const ReplayHeader& Header() const { return header_; }
    const std::vector<ReplayEvent>& Events() const { return events_; }
    const std::vector<std::uint8_t>& Inputs() const { return inputs_; }

private:
    bool ReadFile(const std::string& path, bool with_inputs);

    ReplayHeader header_;
    std::vector<ReplayEvent> events_;
    std::vector<std::uint8_t> inputs_;
};
