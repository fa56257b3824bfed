/*
 * Measures loudness in the BS.1770 manner. Each channel goes through two biquads, the shelf and
 * then the low cut, and the squared outputs are added across channels. A prefix sum of that power
 * lets any window's mean be read in constant time. Windows start every 100 ms: MeasureLoudness
 * gates the 400 ms windows for the integrated value and the 3 s windows for the range, and takes
 * the maxima from the loudest window of each.
 */
#include "tools/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tools/synth/biquad.h"

namespace synth {
namespace {

constexpr double kStep = 0.1;  // seconds between windows
constexpr double kAbsoluteGate = -70.0;
// Integrated loudness keeps the windows within 10 LU of the mean of the audible ones, while the
// range keeps those within 20 LU.
constexpr double kIntegratedRelativeGate = -10.0;
constexpr double kRangeRelativeGate = -20.0;

// The two stages of the K-weighting, from their analogue prototypes by the bilinear transform,
// so that any rate gives the reference response.
Biquad PresenceShelf(int rate)
{
    const double hz = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * hz / rate), high = std::pow(10.0, gain_db / 20.0);
    const double band = std::pow(high, 0.4996667741545416), a0 = 1.0 + k / q + k * k;
    return {(high + band * k / q + k * k) / a0, 2.0 * (k * k - high) / a0, (high - band * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(int rate)
{
    const double hz = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * hz / rate), a0 = 1.0 + k / q + k * k;
    // The numerator 1, -2, 1 is not divided by a0, so the gain at the top of the band is a0
    // itself, about 1.005 at 44100 Hz.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Running sums of the K-weighted power of every frame, all channels added.
std::vector<double> PowerSums(const std::vector<float>& samples, int channels, int rate)
{
    // Trailing samples that do not fill a whole frame are dropped.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::vector<double> power(frames, 0.0);
    for (int channel = 0; channel < channels; ++channel) {
        Biquad shelf = PresenceShelf(rate), cut = LowCut(rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = cut.Run(shelf.Run(samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]));
            power[i] += y * y;
        }
    }
    // sums[i] holds the power of the first i frames, so frames a to b add up to sums[b] - sums[a].
    std::vector<double> sums(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i)
        sums[i + 1] = sums[i] + power[i];
    return sums;
}

// Zero power reads kSilence rather than the log of zero.
double ToLufs(double power) { return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : kSilence; }

// The mean power of every window of `seconds`, every 100 ms; at least one window.
std::vector<double> WindowPowers(const std::vector<double>& sums, double seconds, int rate)
{
    const std::size_t frames = sums.size() - 1;
    const auto length = static_cast<std::size_t>(std::lround(seconds * rate));
    const auto step = static_cast<std::size_t>(std::lround(kStep * rate));
    std::vector<double> powers;
    // The first window is always taken, even when the signal is shorter than a window. Its end is
    // cut to the signal, but its power is still divided by the full length, so the missing part
    // counts as silence. With 1 s of audio and 0.4 s windows, starts from 0 to 0.6 s give 7
    // windows.
    for (std::size_t start = 0; powers.empty() || start + length <= frames; start += step) {
        const std::size_t end = std::min(start + length, frames);
        powers.push_back((sums[end] - sums[std::min(start, end)]) / static_cast<double>(length));
    }
    return powers;
}

double MeanPower(const std::vector<double>& powers)
{
    double total = 0.0;
    for (double p : powers)
        total += p;
    // An empty list gives 0, which ToLufs turns into kSilence.
    return powers.empty() ? 0.0 : total / static_cast<double>(powers.size());
}

// The windows loud enough to count: above the absolute gate, then within `relative` LU of
// the mean of those.
std::vector<double> Gated(const std::vector<double>& powers, double relative)
{
    std::vector<double> audible;
    for (double p : powers)
        if (ToLufs(p) > kAbsoluteGate)
            audible.push_back(p);
    // The relative gate is placed in LUFS from the mean power, not from the mean of the LUFS
    // values.
    const double gate = ToLufs(MeanPower(audible)) + relative;
    std::vector<double> kept;
    for (double p : audible)
        if (ToLufs(p) > gate)
            kept.push_back(p);
    return kept;
}

double Percentile(std::vector<double> sorted_values, double fraction)
{
    // Uses the nearest rank: with 21 levels, 0.95 picks index 19 and 0.10 picks index 2. Range
    // calls this only with a non-empty list.
    const auto index = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(sorted_values.size() - 1)));
    return sorted_values[index];
}

double Range(const std::vector<double>& short_term_powers)
{
    const std::vector<double> kept = Gated(short_term_powers, kRangeRelativeGate);
    if (kept.empty())
        return 0.0;
    std::vector<double> levels;
    for (double p : kept)
        levels.push_back(ToLufs(p));
    std::sort(levels.begin(), levels.end());
    return Percentile(levels, 0.95) - Percentile(levels, 0.10);
}

double MaxLufs(const std::vector<double>& powers)
{
    // powers is never empty, because WindowPowers always yields at least one window.
    return ToLufs(*std::max_element(powers.begin(), powers.end()));
}

}  // namespace

Loudness MeasureLoudness(const std::vector<float>& samples, int channels, int rate)
{
    const std::vector<double> sums = PowerSums(samples, channels, rate);
    const std::vector<double> momentary = WindowPowers(sums, kMomentaryWindow, rate);
    const std::vector<double> short_term = WindowPowers(sums, kShortTermWindow, rate);
    const std::vector<double> gated = Gated(momentary, kIntegratedRelativeGate);
    return {gated.empty() ? kSilence : ToLufs(MeanPower(gated)), Range(short_term), MaxLufs(momentary),
            MaxLufs(short_term)};
}

std::vector<double> WindowLoudness(const std::vector<float>& samples, int channels, double seconds, int rate)
{
    std::vector<double> levels = WindowPowers(PowerSums(samples, channels, rate), seconds, rate);
    for (double& level : levels)
        level = ToLufs(level);
    return levels;
}

double MaxWindowLoudness(const std::vector<float>& samples, int channels, double seconds, int rate)
{
    return MaxLufs(WindowPowers(PowerSums(samples, channels, rate), seconds, rate));
}

}  // namespace synth
