#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "tools/music_maker/score.h"

// The sound of one note of a melodic voice before its envelope and level: the voice's timbre
// at a pitch. Its phases and noise follow from the seed, so a note sounds the same every time.
class Tone {
public:
    Tone(const Instrument& instrument, double hz, std::size_t seed);

    // The next sample, `t` seconds into the note, with the pitch bent by `bend` (a factor).
    double Next(double t, double bend);

private:
    static constexpr std::size_t kSaws = 7;

    double Plain(double bend);
    double Fm(double t, double bend);
    double Supersaw(double bend);
    double Choir(double bend);

    const Instrument& in_;
    double hz_;
    double phase_;
    double phase_2_;
    double modulator_phase_ = 0.0;
    double detuned_;
    std::array<double, kSaws> saw_phases_{};
    std::array<double, kSaws> saw_rates_{};
    std::vector<float> cycle_;  // one period of the choir's vowel
    std::unique_ptr<synth::Pluck> pluck_;
    synth::Noise noise_;
};
