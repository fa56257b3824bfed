#include "tools/synth/effect_level.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/loudness.h"
#include "tools/synth/oscillator.h"

namespace synth {
namespace {

constexpr double kFadeSeconds = 0.002;
// Limiting takes loudness away, so the gain that reads the target lies between the one that
// would without a limiter and kMostLimiting times that; 24 halvings leave far below 0.01 LU.
constexpr double kMostLimiting = 100.0;
constexpr int kGainSteps = 24;
constexpr double kMostTilt = 0.95;  // below 1, so that no sample changes its sign
constexpr int kTiltSteps = 30;

// A sample of the mix before the limiter: `gain` times the sample with `tilt` of its size
// taken away, which lowers one side of the wave against the other and moves the mean without
// touching silence.
struct Shaping {
    double gain = 1.0;
    double tilt = 0.0;

    double operator()(double sample) const { return SoftLimit(gain * (sample - tilt * std::abs(sample))); }
};

std::vector<float> Shaped(const std::vector<double>& mix, Shaping shaping)
{
    const std::size_t fade = std::min(mix.size(), static_cast<std::size_t>(kFadeSeconds * kRate));
    std::vector<float> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const std::size_t left = mix.size() - i;
        const double tail = left < fade ? static_cast<double>(left - 1) / static_cast<double>(fade) : 1.0;
        out[i] = static_cast<float>(shaping(mix[i]) * tail);
    }
    return out;
}

double Peak(const std::vector<double>& mix, double tilt)
{
    double peak = 0.0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v - tilt * std::abs(v)));
    return peak;
}

double LinearTilt(const std::vector<double>& mix)
{
    double sum = 0.0, size = 0.0;
    for (double v : mix)
        sum += v, size += std::abs(v);
    return std::clamp(sum / size, -kMostTilt, kMostTilt);
}

// The tilt whose limited output has no mean: the mean falls as the tilt grows.
double BalancingTilt(const std::vector<double>& mix, double gain)
{
    double low = -kMostTilt, high = kMostTilt;
    for (int step = 0; step < kTiltSteps; ++step) {
        const Shaping middle{gain, 0.5 * (low + high)};
        double sum = 0.0;
        for (double v : mix)
            sum += middle(v);
        (sum > 0.0 ? low : high) = middle.tilt;
    }
    return 0.5 * (low + high);
}

double GainForLoudness(const std::vector<double>& mix, double tilt, double target)
{
    const double peak = Peak(mix, tilt);
    const double linear_gain = kEffectKnee / peak;
    const double unlimited = EffectLoudness(Shaped(mix, {linear_gain, tilt})) - 20.0 * std::log10(linear_gain);
    const double plain_gain = std::pow(10.0, (target - unlimited) / 20.0);
    if (plain_gain <= linear_gain)
        return plain_gain;
    // Loudness grows with the gain, so halving the range of log gains finds the one that reads
    // the target.
    double low = std::log(plain_gain), high = std::log(plain_gain * kMostLimiting);
    for (int step = 0; step < kGainSteps; ++step) {
        const double middle = 0.5 * (low + high);
        (EffectLoudness(Shaped(mix, {std::exp(middle), tilt})) < target ? low : high) = middle;
    }
    return std::exp(0.5 * (low + high));
}

}  // namespace

double TargetLoudness(SoundKind kind)
{
    switch (kind) {
    case SoundKind::Blast:
        return -20.0;
    case SoundKind::Hit:
        return -24.0;
    case SoundKind::Move:
        return -25.5;
    case SoundKind::Menu:
        break;
    }
    return -33.0;
}

double EffectLoudness(const std::vector<float>& samples)
{
    return MaxWindowLoudness(samples, 1, kEffectWindow);
}

double SoftLimit(double sample)
{
    const double size = std::abs(sample);
    if (size <= kEffectKnee)
        return sample;
    const double room = kEffectCeiling - kEffectKnee;
    return std::copysign(kEffectKnee + room * std::tanh((size - kEffectKnee) / room), sample);
}

std::vector<float> LevelSound(const std::vector<double>& mix, SoundKind kind, double louder_by)
{
    if (Peak(mix, 0.0) <= 0.0)
        return std::vector<float>(mix.size(), 0.0f);
    // The gain is found with the tilt that centres the mix before any limiting; the tilt that
    // centres the limited mix then moves the loudness by far less than a tenth of a unit.
    Shaping shaping;
    shaping.gain = GainForLoudness(mix, LinearTilt(mix), TargetLoudness(kind) + louder_by);
    shaping.tilt = BalancingTilt(mix, shaping.gain);
    return Shaped(mix, shaping);
}

}  // namespace synth
