#pragma once

namespace Tov {

// The volume arithmetic of the sound devices. Levels are in hundredths of a decibel
// ("millibels"), from -10000 (silent) to 0 (full). A volume factor is taken as a power
// ratio: trunc(1000 × log10 v), so 0.5 is -301 and plays at amplitude 0.706. Factors are
// clamped to [0, 1] first (NaN is 0), and anything at or below 10^-10 is silent.
constexpr int kSilentMillibels = -10000;

float ClampVolume(float volume);
int VolumeToMillibels(float volume);
// -10000 full left, 0 centre, 10000 full right; pan is clamped to [-1, 1] (NaN is 0).
int PanToMillibels(float pan);
// 10^(mB / 2000); -10000 and below give exactly 0.
float MillibelsToAmplitude(int millibels);

// A pan level attenuates the channel on the other side by its size: a pan to the right
// lowers the left channel, and the side it points to keeps its level.
struct ChannelGains {
    float left = 1.0f;
    float right = 1.0f;
};
ChannelGains PanToGains(int pan_millibels);

}  // namespace Tov
