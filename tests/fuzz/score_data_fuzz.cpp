// A score file from any bytes, then a play of a few hundred frames on its rules: every
// event with large and negative factors, items, locks, continues and area results, so that
// hostile bounds, factors and Base reach the arithmetic too.
#include <cstddef>
#include <cstdint>

#include "engine/core/xml_element.h"
#include "gameplay/score/play_record.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_data.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int kFrames = 300;
constexpr float kFactors[] = {1.0f, -3.0f, 1e30f, 0.0f};

platform::LocalTime FixedTime()
{
    return platform::LocalTime{2026, 1, 2, 3, 4, 5, 6};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlElement document;
    if (!fuzz::ReadXmlInput(data, size, document))
        return 0;
    ScoreData rules;
    rules.Read(document);
    Score score(&rules, nullptr, FixedTime);
    score.LockScore(30);
    for (int frame = 0; frame < kFrames; ++frame) {
        score.Event(static_cast<SCORE_EVENT>(frame % SCORE_EVENT_COUNT), kFactors[frame % 4]);
        score.AddHit();
        if (frame % 97 == 0)
            score.Continue();
        if (frame % 50 == 0)
            score.ResetTimeValue(static_cast<SCORE_TIME_VALUE>(frame % SCORE_TIME_VALUE_COUNT));
        if (frame % 120 == 119) {
            score.Arrive(frame);
            score.PushAreaResult();
        }
        score.Update();
    }
    AreaResult current;
    score.CurrentAreaResult(current);
    PlayRecord record;
    score.FillPlayRecord(record);
    return 0;
}
