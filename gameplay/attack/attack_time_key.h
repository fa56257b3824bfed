#pragma once

#include <array>
#include <cstdint>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "presentation/effect/time_key.h"

// The nine tracks of an attack, named in files by the key element's tag (case ignored).
enum ATTACK_TIME_KEY_TYPE : int {
    ATTACK_TIME_KEY_EFFECT = 0,
    ATTACK_TIME_KEY_ATTACK = 1,
    ATTACK_TIME_KEY_COLOR = 2,
    ATTACK_TIME_KEY_HIT = 3,
    ATTACK_TIME_KEY_RADIUS = 4,
    ATTACK_TIME_KEY_LENGTH = 5,
    ATTACK_TIME_KEY_SPEED = 6,
    ATTACK_TIME_KEY_ROT_SPEED = 7,
    ATTACK_TIME_KEY_ACCEL = 8,
    ATTACK_TIME_KEY_COUNT = 9,
};

// One key's value: four bytes (a float; Color's red, green, blue, alpha; Hit's flag in byte
// 0) and the key of the effect or attack file that the Effect and Attack tracks name. The
// file gives each key its number among all of the file's keys, so that an attack knows at
// once which key the cursor hands it (each key takes effect once per loop).
class ATTACK_TIME_KEY_PARAM {
public:
    static constexpr std::uint32_t kNoNumber = UINT32_MAX;

    static ATTACK_TIME_KEY_PARAM FromFloat(float value, const ShortKey& name = ShortKey());
    static ATTACK_TIME_KEY_PARAM FromColor(const Color& color);
    static ATTACK_TIME_KEY_PARAM FromFlag(bool flag);

    float Float() const;
    Color GetColor() const;
    bool Flag() const { return bytes_[0] != 0; }
    const ShortKey& Name() const { return name_; }
    // kNoNumber for a value that is not a key of a file.
    std::uint32_t Number() const { return number_; }
    void SetNumber(std::uint32_t number) { number_ = number; }

private:
    std::array<std::uint8_t, 4> bytes_{};
    ShortKey name_;
    std::uint32_t number_ = kNoNumber;
};

using AttackTimeKey = TimeKeyRecord<ATTACK_TIME_KEY_PARAM>;
using AttackTimeKeyCursor = TimeKey<ATTACK_TIME_KEY_PARAM, ATTACK_TIME_KEY_TYPE, ATTACK_TIME_KEY_COUNT>;

// The float a fraction t of the way from one key's value to the next.
float LerpFloat(const ATTACK_TIME_KEY_PARAM& from, const ATTACK_TIME_KEY_PARAM& to, float t);

// The track a key element's tag names, or -1.
int AttackTimeKeyTrackOf(const char* tag);
