/*
 * Converts volume factors and pans to millibel levels and linear amplitudes for the sound devices.
 */
#include "engine/sound/sound_volume.h"

#include <algorithm>
#include <cmath>

namespace Tov {
namespace {

constexpr float kSilentFactor = 1e-10f;
constexpr int kPanRange = 10000;

}  // namespace

float ClampVolume(float volume)
{
    if (std::isnan(volume))
        return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

int VolumeToMillibels(float volume)
{
    float v = ClampVolume(volume);
    if (v <= kSilentFactor)
        return kSilentMillibels;
    // A factor of 0.1 gives log10 of -1, which is -1000 mB; 1e-9 gives -9000 mB.
    int millibels = static_cast<int>(std::trunc(std::log10(v) * 1000.0f));
    return std::max(millibels, kSilentMillibels);
}

int PanToMillibels(float pan)
{
    float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // A pan of -1 gives 0 - 10000 = -10000, a pan of 0 gives 10000 - 10000 = 0, and a pan of 1
    // gives 10000.
    return static_cast<int>(std::trunc((p + 1.0f) * 0.5f * 20000.0f)) - kPanRange;
}

float MillibelsToAmplitude(int millibels)
{
    if (millibels <= kSilentMillibels)
        return 0.0f;
    // Positive levels are capped at 0, so the amplitude never exceeds 1; -2000 mB gives 0.1.
    return static_cast<float>(std::pow(10.0, std::min(millibels, 0) / 2000.0));
}

ChannelGains PanToGains(int pan_millibels)
{
    ChannelGains gains;
    // A centred pan leaves both gains at 1.
    if (pan_millibels > 0)
        gains.left = MillibelsToAmplitude(-pan_millibels);
    else if (pan_millibels < 0)
        gains.right = MillibelsToAmplitude(pan_millibels);
    return gains;
}

}  // namespace Tov
