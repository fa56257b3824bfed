#include "tools/synth/oscillator.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Oscillate(Wave wave, double phase, double duty)
{
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2.0 * cycle - 1.0;
    case Wave::Triangle:
        return 1.0 - 4.0 * std::abs(cycle - 0.5);
    case Wave::Pulse:
        return cycle < duty ? 1.0 : -1.0;
    case Wave::Noise:
    case Wave::Sine:
        break;
    }
    return std::sin(2.0 * kPi * cycle);
}

double Noise::Draw()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::Next(double hold_hz)
{
    if (hold_hz <= 0.0)
        return Draw();
    since_ += hold_hz / kRate;
    if (since_ >= 1.0) {
        since_ -= std::floor(since_);
        held_ = Draw();
    }
    return held_;
}

double OnePole::LowPass(double input, double cutoff_hz)
{
    const double a = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoff_hz, 1.0, kRate * 0.49) / kRate);
    state_ += a * (input - state_);
    return state_;
}

double OnePole::HighPass(double input, double cutoff_hz)
{
    return input - LowPass(input, cutoff_hz);
}

}  // namespace synth
