/*
 * Synthesises one drum stroke sample by sample from an instrument's kind and pitch. The
 * constructor fixes the ring length per kind and seeds the noise, and `Next` is then called once
 * per sample at `synth::kRate` with rising `t`. Each call advances the shared oscillator phase,
 * the noise and the two filters, so the calls must come in order and without gaps. A ride goes
 * through `Metal`, which keeps six phases of its own.
 */
#include "tools/music_maker/drum_hit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Snare and Hat fall through to the 0.3-second default at the end.
double RingSeconds(DrumKind kind)
{
    switch (kind) {
    case DrumKind::Crash:
        return 1.8;
    case DrumKind::Boom:
        return 1.6;
    case DrumKind::Ride:
        return 1.2;
    case DrumKind::Kick:
    case DrumKind::OpenHat:
    case DrumKind::Tom:
        return 0.4;
    case DrumKind::Clap:
        return 0.35;
    case DrumKind::Shaker:
    case DrumKind::Rim:
        return 0.15;
    case DrumKind::Snare:
    case DrumKind::Hat:
        break;
    }
    return 0.3;
}

// A clap is three quick slaps and the room after them.
double ClapEnvelope(double t)
{
    // Each slap starts at its onset and decays with a 4 ms time constant; the loudest wins.
    double level = 0.0;
    for (double slap : {0.0, 0.011, 0.023})
        if (t >= slap)
            level = std::max(level, std::exp(-(t - slap) / 0.004));
    // After the last slap, a 0.55 room tail with a 70 ms decay takes over wherever it is louder:
    // at t = 0.03 the slap gives exp(-1.75) ≈ 0.17 and the room gives 0.55·exp(-0.1) ≈ 0.50.
    return t < 0.023 ? level : std::max(level, 0.55 * std::exp(-(t - 0.023) / 0.07));
}

}  // namespace

// The noise state depends only on the seed, so equal seeds give the same noise, sample for sample.
DrumHit::DrumHit(const Instrument& instrument, std::size_t seed)
    : kind_(instrument.kind),
      pitch_(instrument.pitch),
      seconds_(RingSeconds(instrument.kind)),
      noise_(static_cast<std::uint32_t>(seed * 2654435761u + 1u))
{
}

// A cymbal's clang: square waves at unrelated ratios, as a bell of metal would ring.
double DrumHit::Metal(double t)
{
    constexpr double kRatios[] = {1.0, 1.47, 1.63, 2.13, 2.66, 3.37};
    double sum = 0.0;
    // Partial i advances by 340·pitch·ratio cycles per second; at pitch 1 with ratio 1.47 that is
    // about 500 Hz.
    for (std::size_t i = 0; i < 6; ++i) {
        sum += synth::Oscillate(synth::Wave::Square, metal_phases_[i]);
        metal_phases_[i] += 340.0 * pitch_ * kRatios[i] / synth::kRate;
    }
    // Dividing by six keeps the summed square waves within the range of a single one before the
    // noise is added.
    return high_.HighPass(sum / 6.0 + 0.5 * noise_.Next(), 5000.0) * std::exp(-t / 0.35);
}

double DrumHit::Next(double t)
{
    // The fade is 1 until the last 10 ms, then falls linearly: for a 0.4-second kick at t = 0.395
    // it is 0.5.
    const double fade = std::min(1.0, (seconds_ - t) / 0.01);  // no click where the tail is cut
    double sample = 0.0;
    switch (kind_) {
    case DrumKind::Kick:
        sample = std::sin(2.0 * synth::kPi * phase_) * std::exp(-t / 0.18) + noise_.Next() * 0.3 * std::exp(-t / 0.004);
        // The phase advances after the sample is taken, so each sample uses the phase at `t`. At t
        // = 0 the kick runs at 155 Hz times pitch and settles towards 45 Hz.
        phase_ += (45.0 + 110.0 * std::exp(-t / 0.03)) * pitch_ / synth::kRate;
        break;
    case DrumKind::Snare:
        sample = high_.HighPass(noise_.Next(), 1200.0) * 0.8 * std::exp(-t / 0.07) +
                 synth::Oscillate(synth::Wave::Triangle, phase_) * 0.5 * std::exp(-t / 0.05);
        phase_ += (150.0 + 40.0 * std::exp(-t / 0.02)) * pitch_ / synth::kRate;
        break;
    case DrumKind::Hat:
    case DrumKind::OpenHat: {
        const bool closed = kind_ == DrumKind::Hat;
        sample = high_.HighPass(noise_.Next(), closed ? 7000.0 : 6000.0) * std::exp(-t / (closed ? 0.015 : 0.12));
        break;
    }
    case DrumKind::Tom:
        sample = std::sin(2.0 * synth::kPi * phase_) * std::exp(-t / 0.12);
        phase_ += (100.0 + 100.0 * std::exp(-t / 0.05)) * pitch_ / synth::kRate;
        break;
    case DrumKind::Crash:
        sample = high_.HighPass(noise_.Next(), 4000.0) * std::exp(-t / 0.5) * 0.6;
        break;
    case DrumKind::Clap:
        // High-passing at 900 Hz and low-passing at 3500 Hz leaves a band of noise, which is then
        // scaled by the clap envelope.
        sample = low_.LowPass(high_.HighPass(noise_.Next(), 900.0), 3500.0) * 1.6 * ClapEnvelope(t);
        break;
    case DrumKind::Rim:
        sample = synth::Oscillate(synth::Wave::Triangle, phase_) * std::exp(-t / 0.01) +
                 high_.HighPass(noise_.Next(), 3000.0) * 0.5 * std::exp(-t / 0.004);
        phase_ += 1700.0 * pitch_ / synth::kRate;
        break;
    case DrumKind::Ride:
        sample = Metal(t) * 0.8;
        break;
    case DrumKind::Shaker:
        sample = high_.HighPass(noise_.Next(), 5000.0) * std::min(1.0, t / 0.01) * std::exp(-t / 0.04);
        break;
    case DrumKind::Boom:
        sample = synth::Overdrive(std::sin(2.0 * synth::kPi * phase_) * std::exp(-t / 0.6) +
                                      low_.LowPass(noise_.Next(), 400.0) * 1.5 * std::exp(-t / 0.08),
                                  1.0);
        phase_ += (32.0 + 50.0 * std::exp(-t / 0.25)) * pitch_ / synth::kRate;
        break;
    }
    return sample * fade;
}
