#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/effect_level.h"
#include "tools/synth/oscillator.h"

// One layer of a sound effect: a wave whose pitch sweeps from `from_hz` to `to_hz`
// (exponentially, bent by `sweep_curve`: above 1 the fall comes late, below 1 early), shaped
// by an envelope (linear attack, hold, then a fall to silence of `decay` seconds whose
// curve is `decay_curve`), through a low-pass that sweeps from `cutoff_from` to `cutoff_to`
// Hz (0 for none) and a high-pass at `highpass` Hz (0 for none). Noise layers ignore the
// pitch unless `pitched`, which holds each noise value for one cycle of the pitch: a
// falling pitch then sounds like a rumble settling. `vibrato` is the depth in
// semitones at `vibrato_hz`. A layer starts `delay` seconds into the effect.
struct Layer {
    synth::Wave wave = synth::Wave::Sine;
    double from_hz = 440.0;
    double to_hz = 440.0;
    double sweep_curve = 1.0;
    double delay = 0.0;
    double attack = 0.002;
    double hold = 0.0;
    double decay = 0.1;
    double decay_curve = 2.0;
    double volume = 1.0;
    double cutoff_from = 0.0;
    double cutoff_to = 0.0;
    double highpass = 0.0;
    bool pitched = false;
    double vibrato = 0.0;
    double vibrato_hz = 0.0;
    double duty = 0.25;
    std::uint32_t seed = 1;
};

// A sound effect: its file's base name, the kind of sound it is, and its layers, mixed.
// `louder_by` raises it over its kind's loudness, in LU, for a family whose larger members
// must sound larger (it stays short of the next kind up).
struct EffectDefinition {
    std::string name;
    synth::SoundKind kind = synth::SoundKind::Move;
    std::vector<Layer> layers;
    double louder_by = 0.0;
};

// Every effect a full mix of its layers, levelled to the loudness of its kind
// (effect_level.h).
std::vector<float> RenderEffect(const EffectDefinition& effect);

const std::vector<EffectDefinition>& GameEffects();
