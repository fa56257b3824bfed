#pragma once

// What moves the rate and heat: the score events, by the element names of the score file's
// Event list (in this order).
enum SCORE_EVENT : int {
    SCORE_EVENT_HIT = 0,
    SCORE_EVENT_COMBO = 1,
    SCORE_EVENT_MISS = 2,
    SCORE_EVENT_CRASH = 3,
    SCORE_EVENT_CANCEL = 4,
    SCORE_EVENT_BULLET_ERASE = 5,
    SCORE_EVENT_BLADE_ERASE = 6,
    SCORE_EVENT_DAMAGE = 7,
    SCORE_EVENT_SERIAL_DAMAGE = 8,
    SCORE_EVENT_BREAK = 9,
    SCORE_EVENT_ENEMY_DESTROY = 10,
    SCORE_EVENT_ENEMY_ESCAPE = 11,
    SCORE_EVENT_GET_ITEM = 12,
    SCORE_EVENT_LOST_ITEM = 13,
    SCORE_EVENT_OVERDRIVE = 14,
    SCORE_EVENT_SPEAR = 15,
    SCORE_EVENT_RULER = 16,
    SCORE_EVENT_COUNT = 17,
};

// The timers of the score file's TimeValue list (in this order).
enum SCORE_TIME_VALUE : int {
    SCORE_TIME_VALUE_DECAY_RATE = 0,
    SCORE_TIME_VALUE_NO_DAMAGE = 1,
    SCORE_TIME_VALUE_ENEMY_EXIST = 2,
    SCORE_TIME_VALUE_ATTACK_EXIST = 3,
    SCORE_TIME_VALUE_COUNT = 4,
};

inline constexpr const char* kScoreEventNames[SCORE_EVENT_COUNT] = {
    "Hit", "Combo", "Miss", "Crash", "Cancel", "BulletErase", "BladeErase", "Damage", "SerialDamage",
    "Break", "EnemyDestroy", "EnemyEscape", "GetItem", "LostItem", "Overdrive", "Spear", "Ruler",
};

inline constexpr const char* kScoreTimeValueNames[SCORE_TIME_VALUE_COUNT] = {
    "DecayRate", "NoDamage", "EnemyExist", "AttackExist",
};
