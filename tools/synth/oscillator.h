#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks the sound generators share: oscillators, a seeded noise source and
// one-pole filters. Everything runs at 44100 Hz and is a pure function of its inputs and
// seeds, so generated sounds reproduce byte for byte.
namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Saw, Triangle, Pulse, Noise };

// One cycle of a wave at phase 0 to 1 (any real phase wraps); `duty` is the pulse's high part.
double Oscillate(Wave wave, double phase, double duty = 0.25);

// White noise from -1 to 1 (xorshift32), or, with a hold rate, noise that keeps each value
// for 1/rate seconds: lower rates sound darker and crunchier.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next(double hold_hz = 0.0);

private:
    double Draw();

    std::uint32_t state_;
    double held_ = 0.0;
    double since_ = 1.0;
};

// A one-pole low-pass (or, as the difference from its input, high-pass) filter whose cutoff
// may change from sample to sample.
class OnePole {
public:
    double LowPass(double input, double cutoff_hz);
    double HighPass(double input, double cutoff_hz);

private:
    double state_ = 0.0;
};

// A sine at `phase` whose phase a sine at `modulator_phase` moves by `index` radians: frequency
// modulation, bright where the index is high.
double FmSine(double phase, double modulator_phase, double index);

// Soft clipping for an overdriven tone: 0 leaves the sample as it is, more squares it off,
// and full scale stays full scale.
double Overdrive(double sample, double drive);

// A plucked string: a burst of seeded noise circulating through a delay of one period that
// a two-point average damps, so its highs die first. `ring` is the seconds it takes to fall
// by 60 dB.
class Pluck {
public:
    Pluck(double hz, double ring, std::uint32_t seed);
    double Next();

private:
    std::vector<double> line_;
    std::size_t write_ = 0;
    double delay_;
    double feedback_;
    double last_ = 0.0;
};

}  // namespace synth
