/*
 * Binds the record screen to its menu file and the save's record sheet.
 */
#include "frontend/screen/record_scene.h"

RecordScene::RecordScene(const ShortKey& name) : ResultScreenScene(name, kMenuPath) {}

ResultSheet RecordScene::MakeSheet(const SaveData& save, const ScoreData& rules) const
{
    return MakeRecordSheet(save, rules);
}
