#pragma once

#include <vector>

#include "tools/synth/oscillator.h"

// Loudness as a listener hears it: the signal is K-weighted (a shelf that lifts the presence
// band and a high-pass that drops what small speakers cannot play, after ITU-R BS.1770), and
// its mean power over a window is read in LUFS (loudness units below full scale; a full-scale
// 1 kHz sine on one channel reads -3.01). A window that runs past the end hears silence there,
// as a meter would. Silence reads kSilence.
namespace synth {

constexpr double kSilence = -200.0;
constexpr double kMomentaryWindow = 0.4;  // seconds
constexpr double kShortTermWindow = 3.0;

struct Loudness {
    double integrated = kSilence;      // gated over the whole signal
    double range = 0.0;                // LU between the 10th and 95th percentile of short-term loudness
    double max_momentary = kSilence;   // the loudest 400 ms
    double max_short_term = kSilence;  // the loudest 3 s
};

// `samples` interleaved, `channels` of them (each weighs 1), at `rate` Hz.
Loudness MeasureLoudness(const std::vector<float>& samples, int channels, int rate = kRate);

// Every window of `seconds`, stepped every 100 ms, in LUFS (at least one).
std::vector<double> WindowLoudness(const std::vector<float>& samples, int channels, double seconds, int rate = kRate);

// The loudest window of `seconds`, stepped every 100 ms.
double MaxWindowLoudness(const std::vector<float>& samples, int channels, double seconds, int rate = kRate);

}  // namespace synth
