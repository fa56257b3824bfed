#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "gameplay/score/area_result.h"
#include "gameplay/score/play_record.h"

class MenuLayer;
class SaveData;
class ScoreData;

// What a result screen writes into its menu page, worked out apart from the page: texts and
// colours by bone, the bones it hides, and the rows of the page's "List" object. A field
// without a colour leaves the bone's colour as the page has it.
struct ResultSheet {
    struct Field {
        std::string text;
        std::optional<Color> color;
    };
    using Fields = std::map<ShortKey, Field>;

    Fields bones;
    std::vector<ShortKey> hidden;
    std::vector<Fields> rows;

    // Writes the sheet into the page; the rows go to its "List" object, when it has one.
    void ApplyTo(MenuLayer& page) const;
};

// The play-result page of one normal play: its figures, its place in the table of best plays
// (rank -1 when it is not there) and one row per area played, the areas' running totals
// turned into each area's own share.
ResultSheet MakePlayResultSheet(const PlayRecord& record, const std::vector<AreaResult>& areas, int rank,
                                const ScoreData& rules);
// The record page: the player's totals and the table of best plays, best first.
ResultSheet MakeRecordSheet(const SaveData& save, const ScoreData& rules);
