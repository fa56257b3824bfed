#pragma once

#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

// The words of an enemy script, in the order their numbers keep.
enum ENEMY_ACTION : int {
    ENEMY_ACTION_MOVE = 0,
    ENEMY_ACTION_ROT,
    ENEMY_ACTION_ATTACK,
    ENEMY_ACTION_SUMMON,
    ENEMY_ACTION_WARP,
    ENEMY_ACTION_END_MOVE,
    ENEMY_ACTION_END_ROT,
    ENEMY_ACTION_END_ATTACK,
    ENEMY_ACTION_END_ACTION,
    ENEMY_ACTION_ANIME,
    ENEMY_ACTION_ANIME_PAUSE,
    ENEMY_ACTION_STATE,
    ENEMY_ACTION_EFFECT,
    ENEMY_ACTION_SOUND,
    ENEMY_ACTION_COLOR,
    ENEMY_ACTION_ADD_LIFE,
    ENEMY_ACTION_ADD_DEFENSE,
    ENEMY_ACTION_INVINCIBLE,
    ENEMY_ACTION_HIDE,
    ENEMY_ACTION_NO_DAMAGE,
    ENEMY_ACTION_HIT,
    ENEMY_ACTION_GROUND_HIT,
    ENEMY_ACTION_OUT_FIELD,
    ENEMY_ACTION_NO_COUNT,
    ENEMY_ACTION_REPULSE,
    ENEMY_ACTION_PARENT_NOTIFY,
    ENEMY_ACTION_CHILD_NOTIFY,
    ENEMY_ACTION_STAGE_NOTIFY,
    ENEMY_ACTION_LOCK_SCORE,
    ENEMY_ACTION_DESTROY,
    ENEMY_ACTION_ESCAPE,
    ENEMY_ACTION_COUNT,
};

enum ENEMY_CONDITION : int {
    ENEMY_CONDITION_MOVE_END = 0,
    ENEMY_CONDITION_ROT_END,
    ENEMY_CONDITION_ATTACK_END,
    ENEMY_CONDITION_ANIME_END,
    ENEMY_CONDITION_ANIME_NOTIFY,
    ENEMY_CONDITION_NOTIFY,
    ENEMY_CONDITION_CHILD_DEFEAT,
    ENEMY_CONDITION_CHILD_ALL_DEFEAT,
    ENEMY_CONDITION_CHILD_EMPTY,
    ENEMY_CONDITION_SELF_POS_X,
    ENEMY_CONDITION_SELF_POS_Y,
    ENEMY_CONDITION_PLAYER_RANGE,
    ENEMY_CONDITION_PLAYER_RANGE_X,
    ENEMY_CONDITION_PLAYER_RANGE_Y,
    ENEMY_CONDITION_PLAYER_ANGLE,
    ENEMY_CONDITION_PLAYER_ANGLE_REL,
    ENEMY_CONDITION_PLAYER_POS_X,
    ENEMY_CONDITION_PLAYER_POS_Y,
    ENEMY_CONDITION_PLAYER_STATE,
    ENEMY_CONDITION_PLAYER_STATE_TIME,
    ENEMY_CONDITION_FRAME,
    ENEMY_CONDITION_RANDOM,
    ENEMY_CONDITION_STATE_END,
    ENEMY_CONDITION_LIFE_LESS,
    ENEMY_CONDITION_DAMAGE,
    ENEMY_CONDITION_KNOCKBACK,
    ENEMY_CONDITION_REPULSE,
    ENEMY_CONDITION_DEAD,
    ENEMY_CONDITION_COUNT,
};

enum ENEMY_TARGET_TYPE : int {
    ENEMY_TARGET_FIX = 0,
    ENEMY_TARGET_PLAYER = 1,
    ENEMY_TARGET_SELF = 2,
    ENEMY_TARGET_ENEMY = 3,
};

enum ENEMY_TARGET_OFFSET : int {
    ENEMY_TARGET_OFFSET_NONE = 0,
    ENEMY_TARGET_OFFSET_RECT = 1,
    ENEMY_TARGET_OFFSET_POLER = 2,
};

enum ENEMY_TARGET_AXIS : int {
    ENEMY_TARGET_AXIS_ABS = 0,
    ENEMY_TARGET_AXIS_REL = 1,
};

enum ENEMY_MOVE_TYPE : int { ENEMY_MOVE_TARGET = 0, ENEMY_MOVE_TARGET_X = 1, ENEMY_MOVE_TARGET_Y = 2 };
enum ENEMY_ROT_TYPE : int { ENEMY_ROT_FIX = 0, ENEMY_ROT_TARGET = 1, ENEMY_ROT_MOVE = 2 };
enum ENEMY_ATTACK_POS : int { ENEMY_ATTACK_POS_CENTER = 0, ENEMY_ATTACK_POS_BONE = 1, ENEMY_ATTACK_POS_TARGET = 2 };
enum ENEMY_ATTACK_DIR : int {
    ENEMY_ATTACK_DIR_FIX = 0,
    ENEMY_ATTACK_DIR_STRAIGHT = 1,
    ENEMY_ATTACK_DIR_TARGET = 2,
    ENEMY_ATTACK_DIR_MOVE = 3,
    ENEMY_ATTACK_DIR_ROT = 4,
};

// A point the script aims at. Poler offsets are an angle (radians) and a radius, and so is
// their Range; Rect offsets and ranges are x, y.
struct EnemyTargetData {
    int type = -1;
    int offset_kind = ENEMY_TARGET_OFFSET_NONE;
    int axis = ENEMY_TARGET_AXIS_ABS;
    Vec2 offset;
    Vec2 range;
    ShortKey name;
    int interval = 0;
    bool out_field = false;
};

struct EnemyMoveData {
    int type = -1;
    float accel = 0;
    float decel = 0;
    float max_speed = 0;
    EnemyTargetData target;
};

struct EnemyRotData {
    int type = -1;
    float speed = 0;  // radians per frame
    float fix = 0;    // radians
    EnemyTargetData target;
};

struct EnemyAttackData {
    int num = 0;
    int interval = 0;
    int pos = ENEMY_ATTACK_POS_CENTER;
    int dir = ENEMY_ATTACK_DIR_STRAIGHT;
    ShortKey attack;
    ShortKey bone;
    float fix = 0;  // radians
    EnemyTargetData pos_target;
    EnemyTargetData dir_target;
};

struct EnemySummonData {
    ShortKey child;
    ShortKey bone;
    Vec2 pos;
    float rot = 0;  // radians
    bool attach = false;
};

struct EnemyWarpData {
    EnemyTargetData target;
};

// One condition of an action. The parameter is a name, a range (two numbers; angles in
// radians), one number (in range.x) or a flag, by type.
struct EnemyCondition {
    int type = -1;
    bool negate = false;
    ShortKey name;
    Vec2 range;
    bool flag = false;
};

using EnemyActionBlock =
    std::variant<std::monostate, EnemyMoveData, EnemyRotData, EnemyAttackData, EnemySummonData, EnemyWarpData>;

// One action element of a state. Name, the second key (AppearName), the numbers and the
// flag (Flag or ForceChange) hold what the type reads: intp for Anime, vol for Sound, param
// for AddLife and AddDefense, lock_time for LockScore.
struct EnemyActionData {
    int type = -1;
    std::vector<EnemyCondition> conditions;
    int time = 0;
    bool keep = false;  // Continue: survives state changes
    bool once = true;
    EnemyActionBlock block;
    ShortKey name;
    ShortKey appear_name;
    float intp = 0;       // Anime: blend frames
    float vol = 0;        // Sound: volume
    float param = 0;      // AddLife, AddDefense: the amount
    float lock_time = 0;  // LockScore: frames
    bool flag = false;
    Color color{0, 0, 0, 255};

    template <typename Block>
    const Block* BlockOf() const
    {
        return std::get_if<Block>(&block);
    }
};
