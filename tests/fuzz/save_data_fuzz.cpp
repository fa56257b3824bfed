// "SaveData.xml" from any bytes; whatever loaded holds at most the ten best records, a play
// is submitted to it, the totals must stay within their caps, and the result is written back.
#include "frontend/save/save_data.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "SaveData.xml");
    SaveData save;
    const bool read = save.Load(path);
    // An input that is no save data is kept aside under this name; the next one may take it.
    std::filesystem::remove(path + ".bak");
    Check(save.records.size() <= static_cast<std::size_t>(SaveData::kMaxRecords));
    Check(read || (save.records.empty() && save.play_num == 0));

    PlayRecord play;
    play.score = 1000;
    play.item_count = SaveData::kMaxTotal;
    save.Submit(play, true);
    Check(save.records.size() <= static_cast<std::size_t>(SaveData::kMaxRecords));
    Check(save.play_num >= 0 && save.play_num <= SaveData::kMaxPlayNum);
    Check(save.clear_num >= 1 && save.clear_num <= SaveData::kMaxClearNum);
    Check(save.total_score >= 0 && save.total_score <= SaveData::kMaxTotal);
    Check(save.item_count == SaveData::kMaxTotal);
    save.Save(fuzz::WriteInput(nullptr, 0, "Written.xml"));
    return 0;
}
