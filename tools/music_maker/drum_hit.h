#pragma once

#include <cstddef>

#include "tools/music_maker/score.h"

// One stroke of a drum voice, made of noise and falling tones, one shape per kind. Its
// noise follows from the seed, so a stroke sounds the same every time it plays.
class DrumHit {
public:
    DrumHit(const Instrument& instrument, std::size_t seed);

    // How long the stroke rings, in seconds; it fades to nothing by then.
    double Seconds() const { return seconds_; }
    // The next sample, `t` seconds into the stroke.
    double Next(double t);

private:
    double Metal(double t);

    DrumKind kind_;
    double pitch_;
    double seconds_;
    double phase_ = 0.0;
    double metal_phases_[6] = {};
    synth::Noise noise_;
    synth::OnePole high_;
    synth::OnePole low_;
};
