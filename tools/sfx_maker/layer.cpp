/*
 * Each layer is mixed into one shared buffer sized to the longest layer, then the sum is levelled
 * by the effect's kind. AddLayer gives each layer its own noise source, phase and filters. It
 * sweeps pitch and cutoff exponentially over the layer's length, shapes the result by Envelope and
 * adds it in from the layer's delayed first sample.
 */
#include "tools/sfx_maker/layer.h"

#include <algorithm>
#include <cmath>

namespace {

// Ramps 0 to 1 over attack, holds 1, then falls as (1 - t/decay)^decay_curve; with decay 0.1 and
// curve 2, 0.05 s into the fall gives 0.5² = 0.25.
double Envelope(const Layer& layer, double t)
{
    if (t < layer.attack)
        return t / layer.attack;
    t -= layer.attack;
    if (t < layer.hold)
        return 1.0;
    t -= layer.hold;
    if (t >= layer.decay)
        return 0.0;
    return std::pow(1.0 - t / layer.decay, layer.decay_curve);
}

void AddLayer(const Layer& layer, std::vector<double>& mix)
{
    const double length = layer.attack + layer.hold + layer.decay;
    const auto first = static_cast<std::size_t>(std::lround(layer.delay * synth::kRate));
    const auto count = static_cast<std::size_t>(std::lround(length * synth::kRate));
    synth::Noise noise(layer.seed);
    synth::OnePole low_1, low_2, high;
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        const double along = std::pow(t / length, layer.sweep_curve);
        // With from_hz 1800, to_hz 500 and along 0.5 this gives 1800 · √(500/1800) ≈ 949 Hz.
        double hz = layer.from_hz * std::pow(layer.to_hz / layer.from_hz, along);
        if (layer.vibrato > 0.0)
            hz *= std::pow(2.0, layer.vibrato / 12.0 * std::sin(2.0 * synth::kPi * layer.vibrato_hz * t));
        double sample = layer.wave == synth::Wave::Noise ? noise.Next(layer.pitched ? hz : 0.0)
                                                         : synth::Oscillate(layer.wave, phase, layer.duty);
        if (layer.wave == synth::Wave::Pulse)
            sample -= 2.0 * layer.duty - 1.0;  // a pulse's mean, which no filter here removes
        phase += hz / synth::kRate;
        if (layer.cutoff_from > 0.0) {
            const double cutoff = layer.cutoff_from * std::pow(layer.cutoff_to / layer.cutoff_from, t / length);
            // Two one-pole passes in series fall off more steeply than one.
            sample = low_2.LowPass(low_1.LowPass(sample, cutoff), cutoff);
        }
        if (layer.highpass > 0.0)
            sample = high.HighPass(sample, layer.highpass);
        mix[first + i] += sample * Envelope(layer, t) * layer.volume;
    }
}

}  // namespace

std::vector<float> RenderEffect(const EffectDefinition& effect)
{
    double length = 0.0;
    for (const Layer& layer : effect.layers)
        length = std::max(length, layer.delay + layer.attack + layer.hold + layer.decay);
    // The extra sample covers delay and length rounded separately summing one past the rounded
    // total.
    std::vector<double> mix(static_cast<std::size_t>(std::lround(length * synth::kRate)) + 1);
    for (const Layer& layer : effect.layers)
        AddLayer(layer, mix);
    return synth::LevelSound(mix, effect.kind, effect.louder_by);
}
