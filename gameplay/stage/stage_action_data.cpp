/*
 * Maps stage action and condition types to their element names and back. Both tables are indexed
 * by the enum values, and each unknown value doubles as its table's size.
 */
#include "gameplay/stage/stage_action_data.h"

#include <iterator>

#include "engine/core/text_parse.h"

namespace {

constexpr const char* kActionNames[] = {
    "Enemy",         "Ground",      "Telop",          "Effect",        "PlayBGM",       "FadeBGM",
    "StopBGM",       "TelopText",   "TelopAnime",     "TelopClose",    "GroundAnime",   "GroundEnd",
    "EnemyChild",    "EnemyNotify", "DestroyEnemyAll", "EraseEnemy",   "EraseEnemyAll", "EraseGround",
    "EraseGroundAll", "PlayerPos",  "PlayerAction",   "PlayerAnime",   "PlayerMove",    "PlayerAttack",
    "PlayerLock",    "PlayerIndicate", "LockScore",   "Item",          "Arrive",        "Result",
    "ChangePlayer",  "Loop",        "ChangeState",    "EndStage",
};
// A name added to or removed from the enum but not the table stops the build here, keeping indices
// and names aligned.
static_assert(std::size(kActionNames) == STAGE_ACTION_UNKNOWN);

constexpr const char* kConditionNames[] = {
    "DefeatEnemy",    "DefeatEnemyAll", "EmptyEnemy", "EmptyGround", "EndTelop", "EndGroundAnime",
    "StateFrame",     "StageFrame",     "PlayerState", "Notify",     "EndState",
};
static_assert(std::size(kConditionNames) == STAGE_CONDITION_UNKNOWN);

}  // namespace

const char* StageActionName(int type)
{
    // A negative or out-of-range type, the unknown one included, gives an empty name.
    return type >= 0 && type < STAGE_ACTION_UNKNOWN ? kActionNames[type] : "";
}

const char* StageConditionName(int type)
{
    return type >= 0 && type < STAGE_CONDITION_UNKNOWN ? kConditionNames[type] : "";
}

int FindStageActionType(const std::string& name)
{
    // The unknown type is also what a failed search returns, so callers test for it rather than
    // for -1.
    return FindNameIndex(name.c_str(), kActionNames, STAGE_ACTION_UNKNOWN, STAGE_ACTION_UNKNOWN);
}

int FindStageConditionType(const std::string& name)
{
    return FindNameIndex(name.c_str(), kConditionNames, STAGE_CONDITION_UNKNOWN, STAGE_CONDITION_UNKNOWN);
}
