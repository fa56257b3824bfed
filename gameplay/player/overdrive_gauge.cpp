/*
 * Keeps the overdrive value and applies the file's regeneration rates. Incoming energy fills the
 * gauge at a rate, and the caller gets back the energy minus a fixed use to hand on.
 */
#include "gameplay/player/overdrive_gauge.h"

#include <algorithm>
#include <cmath>

#include "gameplay/player/player_data.h"

float OverdriveGauge::Regen(float x)
{
    return RegenBy(x, data_.normal_regen);
}

float OverdriveGauge::ItemRegen(float x)
{
    return RegenBy(x, data_.item_regen);
}

float OverdriveGauge::RegenBy(float x, float rate)
{
    if (value_ >= kMax)
        return x;
    value_ = std::min(value_ + x * rate, kMax);
    // For example, with use_regen_energy 3, an input of 5 returns 2 and an input of 2 returns 0.
    return std::max(x - data_.use_regen_energy, 0.0f);
}

void OverdriveGauge::Pay(float cost)
{
    value_ = std::max(value_ - cost, 0.0f);
}

int OverdriveGauge::Level() const
{
    const float level = std::floor(value_ / kLevelSize);
    if (!(level > 0))
        return 0;
    return level >= kMaxLevel ? kMaxLevel : static_cast<int>(level);
}

float OverdriveGauge::BarRatio() const
{
    if (value_ >= kMax)
        return 1.0f;
    // For example, 150 shows half a bar: fmod gives 50, and 50 / 100 = 0.5.
    return std::fmod(value_, kLevelSize) / kLevelSize;
}
