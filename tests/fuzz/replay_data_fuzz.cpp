// A ".rep" file from any bytes, read whole and by its header; whatever the reader accepts is
// played from every stage its events name, through to its end, and taken over half-way.
#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_recorder.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "fuzz.rep");
    ReplayData header_only;
    const bool header_read = header_only.ReadHeader(path);
    ReplayData replay;
    const bool read = replay.Read(path);
    Check(header_read == read);
    if (!read) {
        Check(replay.Inputs().empty() && replay.Events().empty());
        return 0;
    }
    Check(replay.Inputs().size() == replay.Header().input_count);
    Check(replay.Events().size() == replay.Header().event_count);
    Check(ReplayHeader::kSize + replay.Events().size() * ReplayEvent::kSize + replay.Inputs().size() <= size);

    for (const ReplayEvent& event : replay.Events()) {
        ReplayRecorder recorder;
        if (!recorder.Load(path, static_cast<int>(event.value)))
            continue;
        int frame = 0;
        for (; !recorder.IsPlaybackEnd(frame); ++frame)
            recorder.ReadInput(frame);
        Check(static_cast<std::size_t>(frame) + recorder.StartOffset() == replay.Inputs().size());
        recorder.TakeOver(frame / 2);
    }
    return 0;
}
