/*
 * Makes one note's samples for a melodic timbre. The constructor takes its starting phase and
 * noise seed from the note's seed and prepares any state the timbre needs: saw rates and phases, a
 * sung-vowel wavetable or a pluck generator. Next dispatches on the timbre. Each branch except
 * noise advances its phases by one sample, and every branch except Noise and Pluck scales that
 * advance by bend, so Next is meant to be called once per sample in order. Only Fm reads t.
 */
#include "tools/music_maker/tone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::size_t kCycleLength = 2048;

// The loudness of a harmonic at `hz` in a sung "ah": three formant peaks over a slope.
double VowelWeight(double hz)
{
    struct Formant {
        double hz, width, gain;
    };
    constexpr Formant kAh[] = {{750.0, 120.0, 1.0}, {1150.0, 160.0, 0.55}, {2600.0, 260.0, 0.2}};
    // A slope of 0.3 holds up to 200 Hz and halves with each octave above. Each formant adds a
    // peak: at 750 Hz the first adds 1.0, and at 870 Hz, one width away, it adds 0.5.
    double weight = 0.3 * 200.0 / std::max(hz, 200.0);
    for (const Formant& f : kAh)
        weight += f.gain / (1.0 + std::pow((hz - f.hz) / f.width, 2.0));
    return weight;
}

// One period of the vowel sung at `hz`, peaking at 1.
std::vector<float> VowelCycle(double hz)
{
    std::vector<double> cycle(kCycleLength);
    // Harmonics stop below 5000 Hz, so at 220 Hz there are 22 of them (22 × 220 = 4840). The 1e-9
    // floor keeps the division finite when no harmonic fits.
    for (int harmonic = 1; harmonic * hz < 5000.0; ++harmonic) {
        const double gain = VowelWeight(harmonic * hz);
        for (std::size_t i = 0; i < kCycleLength; ++i)
            cycle[i] += gain * std::sin(2.0 * synth::kPi * harmonic * static_cast<double>(i) / kCycleLength);
    }
    double peak = 1e-9;
    for (double value : cycle)
        peak = std::max(peak, std::abs(value));
    std::vector<float> out;
    for (double value : cycle)
        out.push_back(static_cast<float>(value / peak));
    return out;
}

double ReadCycle(const std::vector<float>& cycle, double phase)
{
    // Only the phase's fractional part is used, so any phase, including a negative one, lands in
    // one period. The sample is interpolated linearly between neighbours, with the last wrapping
    // to the first.
    const double at = (phase - std::floor(phase)) * kCycleLength;
    const auto before = static_cast<std::size_t>(at) % kCycleLength;
    const double fraction = at - std::floor(at);
    return cycle[before] + (cycle[(before + 1) % kCycleLength] - cycle[before]) * fraction;
}

}  // namespace

// The start phase is seed % 97 over 97. Detune in cents becomes a rate factor, so 10 cents gives
// 2^(10/1200) ≈ 1.0058.
Tone::Tone(const Instrument& instrument, double hz, std::size_t seed)
    : in_(instrument),
      hz_(hz),
      phase_(static_cast<double>(seed % 97) / 97.0),
      phase_2_(phase_),
      detuned_(std::pow(2.0, instrument.detune / 1200.0)),
      noise_(static_cast<std::uint32_t>(seed * 2246822519u + 7u))
{
    if (in_.timbre == Timbre::Supersaw) {
        for (std::size_t i = 0; i < kSaws; ++i) {
            const double spread = static_cast<double>(i) / (kSaws - 1) * 2.0 - 1.0;
            // spread runs from -1 to 1 across the saws, and the exponent halves the detune, so
            // detune 20 puts the outer saws 10 cents flat and 10 cents sharp.
            saw_rates_[i] = std::pow(2.0, spread * in_.detune / 2400.0);
            // Close starting phases, so the saws add up at the pitch instead of cancelling.
            saw_phases_[i] = phase_ + 0.07 * static_cast<double>(i);
        }
    } else if (in_.timbre == Timbre::Choir) {
        cycle_ = VowelCycle(hz);
    } else if (in_.timbre == Timbre::Pluck) {
        pluck_ = std::make_unique<synth::Pluck>(hz, in_.decay, static_cast<std::uint32_t>(seed * 2654435761u + 3u));
    }
}

double Tone::Next(double t, double bend)
{
    switch (in_.timbre) {
    case Timbre::Plain:
        return Plain(bend);
    case Timbre::Fm:
        return Fm(t, bend);
    case Timbre::Pluck:
        return pluck_->Next();
    case Timbre::Supersaw:
        return Supersaw(bend);
    case Timbre::Choir:
        return Choir(bend);
    case Timbre::Noise:
        break;
    }
    return noise_.Next();
}

double Tone::Plain(double bend)
{
    double sample = synth::Oscillate(in_.wave, phase_, in_.duty);
    // With detune set, two oscillators are averaged. phase_2_ advances even when it goes unused.
    if (in_.detune != 0.0)
        sample = 0.5 * (sample + synth::Oscillate(in_.wave, phase_2_, in_.duty));
    phase_ += hz_ * bend / synth::kRate;
    phase_2_ += hz_ * bend * detuned_ / synth::kRate;
    return sample;
}

// The modulation's depth falls with the decay to a fifth of its start: a struck bell or a
// blown note that mellows.
double Tone::Fm(double t, double bend)
{
    // At t = 0 the depth is the full index. After one decay time it is about 0.49 of the index,
    // and it settles toward 0.2.
    const double depth = in_.index * (0.2 + 0.8 * std::exp(-t / std::max(in_.decay, 0.001)));
    const double sample = synth::FmSine(phase_, modulator_phase_, depth);
    phase_ += hz_ * bend / synth::kRate;
    modulator_phase_ += hz_ * bend * in_.ratio / synth::kRate;
    return sample;
}

double Tone::Supersaw(double bend)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < kSaws; ++i) {
        // The centre saw has full weight and the others 0.6, and the sum is divided by 3.
        sum += synth::Oscillate(synth::Wave::Saw, saw_phases_[i]) * (i == kSaws / 2 ? 1.0 : 0.6);
        saw_phases_[i] += hz_ * bend * saw_rates_[i] / synth::kRate;
    }
    return sum / 3.0;
}

// Two singers a detune apart.
double Tone::Choir(double bend)
{
    // The second singer is offset by 0.37 of a cycle. Averaging two readings of a cycle that peaks
    // at 1 keeps the sample within ±1.
    const double sample = 0.5 * (ReadCycle(cycle_, phase_) + ReadCycle(cycle_, phase_2_ + 0.37));
    phase_ += hz_ * bend / synth::kRate;
    phase_2_ += hz_ * bend * detuned_ / synth::kRate;
    return sample;
}
