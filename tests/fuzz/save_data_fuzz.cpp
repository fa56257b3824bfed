// "SaveData.xml" from any bytes; a play is submitted to whatever loaded, the totals must
// stay within their caps, and the result is written back.
#include "frontend/save/save_data.h"
#include "tests/fuzz/fuzz_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SaveData save;
    Check(save.Load(fuzz::WriteInput(data, size, "SaveData.xml")));
    const std::size_t loaded = save.records.size();

    PlayRecord play;
    play.score = 1000;
    play.item_count = SaveData::kMaxTotal;
    save.Submit(play, true);
    Check(save.records.size() <= std::max<std::size_t>(loaded, SaveData::kMaxRecords));
    Check(save.play_num >= 0 && save.play_num <= SaveData::kMaxPlayNum);
    Check(save.clear_num >= 1 && save.clear_num <= SaveData::kMaxClearNum);
    Check(save.total_score >= 0 && save.total_score <= SaveData::kMaxTotal);
    Check(save.item_count == SaveData::kMaxTotal);
    save.Save(fuzz::WriteInput(nullptr, 0, "Written.xml"));
    return 0;
}
