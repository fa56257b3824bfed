/*
 * Builds the result sheet of one normal play from its record, its area results and the save data's
 * record with the same play id, under the given scoring rules.
 */
#include "frontend/screen/play_result_scene.h"

#include "frontend/save/save_data.h"

PlayResultScene::PlayResultScene(const ShortKey& name, const PlayRecord& record, const std::vector<AreaResult>& areas)
    : ResultScreenScene(name, kMenuPath), record_(record), areas_(areas)
{
}

ResultSheet PlayResultScene::MakeSheet(const SaveData& save, const ScoreData& rules) const
{
    return MakePlayResultSheet(record_, areas_, save.FindRecord(record_.play_id), rules);
}
