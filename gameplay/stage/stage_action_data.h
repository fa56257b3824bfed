#pragma once

#include <string>
#include <vector>

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

// The action of a stage script, by its element name.
enum STAGE_ACTION_TYPE : int {
    STAGE_ACTION_ENEMY = 0,
    STAGE_ACTION_GROUND,
    STAGE_ACTION_TELOP,
    STAGE_ACTION_EFFECT,
    STAGE_ACTION_PLAY_BGM,
    STAGE_ACTION_FADE_BGM,
    STAGE_ACTION_STOP_BGM,
    STAGE_ACTION_TELOP_TEXT,
    STAGE_ACTION_TELOP_ANIME,
    STAGE_ACTION_TELOP_CLOSE,
    STAGE_ACTION_GROUND_ANIME,
    STAGE_ACTION_GROUND_END,
    STAGE_ACTION_ENEMY_CHILD,
    STAGE_ACTION_ENEMY_NOTIFY,
    STAGE_ACTION_DESTROY_ENEMY_ALL,
    STAGE_ACTION_ERASE_ENEMY,
    STAGE_ACTION_ERASE_ENEMY_ALL,
    STAGE_ACTION_ERASE_GROUND,
    STAGE_ACTION_ERASE_GROUND_ALL,
    STAGE_ACTION_PLAYER_POS,
    STAGE_ACTION_PLAYER_ACTION,
    STAGE_ACTION_PLAYER_ANIME,
    STAGE_ACTION_PLAYER_MOVE,
    STAGE_ACTION_PLAYER_ATTACK,
    STAGE_ACTION_PLAYER_LOCK,
    STAGE_ACTION_PLAYER_INDICATE,
    STAGE_ACTION_LOCK_SCORE,
    STAGE_ACTION_ITEM,
    STAGE_ACTION_ARRIVE,
    STAGE_ACTION_RESULT,
    STAGE_ACTION_CHANGE_PLAYER,
    STAGE_ACTION_LOOP,
    STAGE_ACTION_CHANGE_STATE,
    STAGE_ACTION_END_STAGE,
    STAGE_ACTION_UNKNOWN = 34,
};

// The test of a stage condition, by its Type text.
enum STAGE_CONDITION_TYPE {
    STAGE_CONDITION_DEFEAT_ENEMY = 0,
    STAGE_CONDITION_DEFEAT_ENEMY_ALL,
    STAGE_CONDITION_EMPTY_ENEMY,
    STAGE_CONDITION_EMPTY_GROUND,
    STAGE_CONDITION_END_TELOP,
    STAGE_CONDITION_END_GROUND_ANIME,
    STAGE_CONDITION_STATE_FRAME,
    STAGE_CONDITION_STAGE_FRAME,
    STAGE_CONDITION_PLAYER_STATE,
    STAGE_CONDITION_NOTIFY,
    STAGE_CONDITION_END_STATE,
    STAGE_CONDITION_UNKNOWN = 11,
};

// The element names in type order; an index past the end is the unknown type.
const char* StageActionName(int type);
const char* StageConditionName(int type);
// The type of a name, ignoring case; the unknown type for a name outside the table.
int FindStageActionType(const std::string& name);
int FindStageConditionType(const std::string& name);

struct StageCondition {
    int type = STAGE_CONDITION_UNKNOWN;
    ShortKey name;
    int param = 0;
};

// One action of a state. Which fields an action reads depends on its type: Name is the
// object it addresses (for ChangeState the target state), file_key the enemy file, ground
// definition or effect file, value its one number (booleans as 1 or 0), key its bone,
// animation, child or parameter and text its path or caption.
struct StageActionData {
    int type = STAGE_ACTION_UNKNOWN;
    int frame = -1;  // the state frame it waits for; -1 waits for none
    ShortKey name;
    ShortKey file_key;
    Vec2 pos;
    float rot = 0;  // radians, in [0, 2π]
    float value = 0;
    ShortKey key;
    std::string text;
    std::vector<StageCondition> conditions;
};
