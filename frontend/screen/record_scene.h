#pragma once

#include "frontend/screen/result_screen_scene.h"

// The player's totals over all plays and the table of the best plays.
class RecordScene final : public ResultScreenScene {
public:
    static constexpr const char* kMenuPath = "Data/Menu/Record.xml";

    explicit RecordScene(const ShortKey& name);

protected:
    ResultSheet MakeSheet(const SaveData& save, const ScoreData& rules) const override;
};
