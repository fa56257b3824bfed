/*
 * Implements the shared synthesis parts: stateless wave, FM and overdrive functions, plus three
 * stateful generators. Pluck builds on the other two. At construction it fills its delay line with
 * noise smoothed by a OnePole. Each Next then reads the line a fractional delay back, averages
 * that with the previous read, and writes the damped result back in.
 */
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
    // Maps the 32-bit state onto -1 to just under 1: a state of 0 would give -1 and 2^31 gives 0.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Noise::Next(double hold_hz)
{
    if (hold_hz <= 0.0)
        return Draw();
    // since_ starts at 1, so the first call draws a value. At a hold_hz of 11025 it advances 0.25
    // per sample, so a new value comes every 4 samples.
    since_ += hold_hz / kRate;
    if (since_ >= 1.0) {
        since_ -= std::floor(since_);
        held_ = Draw();
    }
    return held_;
}

double OnePole::LowPass(double input, double cutoff_hz)
{
    // The clamp keeps the cutoff between 1 Hz and 0.49 of the rate, so the coefficient stays
    // between 0 and 1.
    const double a = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoff_hz, 1.0, kRate * 0.49) / kRate);
    state_ += a * (input - state_);
    return state_;
}

double OnePole::HighPass(double input, double cutoff_hz)
{
    return input - LowPass(input, cutoff_hz);
}

double FmSine(double phase, double modulator_phase, double index)
{
    return std::sin(2.0 * kPi * phase + index * std::sin(2.0 * kPi * modulator_phase));
}

double Overdrive(double sample, double drive)
{
    if (drive <= 0.0)
        return sample;
    return std::tanh(sample * (1.0 + drive)) / std::tanh(1.0 + drive);
}

Pluck::Pluck(double hz, double ring, std::uint32_t seed)
{
    // The average of two neighbours delays by half a sample: the line holds the rest.
    const double period = kRate / std::clamp(hz, 20.0, kRate / 4.0);
    delay_ = period - 0.5;
    // This is the feedback per trip round the loop, chosen so that after ring * kRate / period
    // trips the level has fallen to 0.001, which is 60 dB.
    feedback_ = std::pow(0.001, 1.0 / (std::max(ring, 0.01) * kRate / period));
    line_.resize(static_cast<std::size_t>(std::ceil(period)) + 2);
    Noise noise(seed);
    OnePole soft;
    double sum = 0.0;
    for (double& value : line_) {
        value = soft.LowPass(noise.Next(), 6000.0) * 1.6;
        sum += value;
    }
    // The loop keeps a burst's offset for ever: without it the string rings about zero.
    const double offset = sum / static_cast<double>(line_.size());
    for (double& value : line_)
        value -= offset;
}

double Pluck::Next()
{
    const double size = static_cast<double>(line_.size());
    // Reads delay_ samples behind the write position, wrapping at the start of the line, and
    // interpolates linearly between the two neighbouring entries.
    double read = static_cast<double>(write_) - delay_;
    if (read < 0.0)
        read += size;
    const auto before = static_cast<std::size_t>(read);
    const double fraction = read - static_cast<double>(before);
    const double delayed = line_[before] + (line_[(before + 1) % line_.size()] - line_[before]) * fraction;
    const double out = feedback_ * 0.5 * (delayed + last_);
    last_ = delayed;
    line_[write_] = out;
    write_ = (write_ + 1) % line_.size();
    return out;
}

}  // namespace synth
