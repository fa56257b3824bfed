#pragma once

#include <vector>

#include "frontend/screen/result_screen_scene.h"
#include "gameplay/score/area_result.h"
#include "gameplay/score/play_record.h"

// The figures of one finished normal play, its place among the best plays and one row per
// area played.
class PlayResultScene final : public ResultScreenScene {
public:
    static constexpr const char* kMenuPath = "Data/Menu/PlayResult.xml";

    PlayResultScene(const ShortKey& name, const PlayRecord& record, const std::vector<AreaResult>& areas);

protected:
    ResultSheet MakeSheet(const SaveData& save, const ScoreData& rules) const override;

private:
    PlayRecord record_;
    std::vector<AreaResult> areas_;
};
