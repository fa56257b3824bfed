// The game's sound effects, one definition each: its name, its kind (how loud it is made)
// and its layers. Fields of a Layer, in order: wave, from_hz,
// to_hz, sweep_curve, delay, attack, hold, decay, decay_curve, volume, cutoff_from,
// cutoff_to, highpass, pitched, vibrato, vibrato_hz, duty, seed (layer.h).
#include "tools/sfx_maker/layer.h"

namespace {

using K = synth::SoundKind;
using W = synth::Wave;

// A plain tone of one pitch, for chimes and menu blips.
Layer Note(W wave, double hz, double delay, double decay, double volume)
{
    return {.wave = wave, .from_hz = hz, .to_hz = hz, .delay = delay, .decay = decay, .volume = volume,
            .cutoff_from = 7000, .cutoff_to = 5000};
}

}  // namespace

const std::vector<EffectDefinition>& GameEffects()
{
    static const std::vector<EffectDefinition> effects = {
        // The fighter's shot: a short falling zap over a hiss.
        {"Shoot", K::Move, {{.wave = W::Pulse, .from_hz = 1800, .to_hz = 500, .decay = 0.08, .decay_curve = 1.0, .cutoff_from = 8000, .cutoff_to = 3000},
                   {.wave = W::Noise, .decay = 0.03, .volume = 0.3, .highpass = 3000, .seed = 2}}},
        // A strike that lands: a dull knock, long enough to carry over the music.
        {"Hit", K::Hit, {{.wave = W::Square, .from_hz = 400, .to_hz = 120, .decay = 0.11, .cutoff_from = 3000, .cutoff_to = 800},
                 {.wave = W::Noise, .decay = 0.05, .volume = 0.5, .cutoff_from = 6000, .cutoff_to = 1500, .seed = 3}}},
        // The blade landing on an enemy, with its hit sparks (small, middle, big): a bright snick
        // of noise over a steel ring and a knock of body. The bigger cuts tear for longer, ring
        // lower and knock deeper, a little louder each; each ends before its sparks do, which
        // stop it.
        {"CutSml", K::Hit, {{.wave = W::Noise, .attack = 0.001, .decay = 0.035, .volume = 0.9, .cutoff_from = 12000, .cutoff_to = 6000, .highpass = 2500, .seed = 18},
                    {.wave = W::Sine, .from_hz = 2900, .to_hz = 2500, .decay = 0.09, .volume = 0.35},
                    {.wave = W::Sine, .from_hz = 4300, .to_hz = 3900, .decay = 0.06, .volume = 0.2},
                    {.wave = W::Triangle, .from_hz = 320, .to_hz = 140, .decay = 0.05, .volume = 0.5}}},
        {"CutMid", K::Hit, {{.wave = W::Noise, .attack = 0.001, .decay = 0.05, .volume = 0.9, .cutoff_from = 11000, .cutoff_to = 4000, .highpass = 2000, .seed = 19},
                    {.wave = W::Noise, .from_hz = 3000, .to_hz = 600, .delay = 0.005, .decay = 0.12, .volume = 0.4, .cutoff_from = 5000, .cutoff_to = 1200, .pitched = true, .seed = 20},
                    {.wave = W::Sine, .from_hz = 2400, .to_hz = 2050, .decay = 0.16, .volume = 0.35},
                    {.wave = W::Sine, .from_hz = 3650, .to_hz = 3300, .decay = 0.11, .volume = 0.2},
                    {.wave = W::Square, .from_hz = 260, .to_hz = 95, .decay = 0.1, .volume = 0.45, .cutoff_from = 2500, .cutoff_to = 700}},
         1.25},
        {"CutBig", K::Hit, {{.wave = W::Noise, .attack = 0.001, .decay = 0.07, .cutoff_from = 10000, .cutoff_to = 3000, .highpass = 1500, .seed = 21},
                    {.wave = W::Noise, .from_hz = 2500, .to_hz = 250, .delay = 0.01, .decay = 0.25, .volume = 0.55, .cutoff_from = 4000, .cutoff_to = 600, .pitched = true, .seed = 22},
                    {.wave = W::Sine, .from_hz = 1900, .to_hz = 1600, .decay = 0.3, .volume = 0.35},
                    {.wave = W::Sine, .from_hz = 2950, .to_hz = 2600, .decay = 0.22, .volume = 0.25},
                    {.wave = W::Square, .from_hz = 200, .to_hz = 70, .decay = 0.2, .volume = 0.6, .cutoff_from = 2000, .cutoff_to = 500},
                    {.wave = W::Sine, .from_hz = 120, .to_hz = 50, .decay = 0.22, .volume = 0.5}},
         2.5},
        // A bullet brushing past: a thin bright hiss.
        {"Graze", K::Hit, {{.wave = W::Noise, .decay = 0.05, .volume = 0.6, .highpass = 6000, .seed = 4},
                   {.wave = W::Sine, .from_hz = 3200, .to_hz = 4200, .decay = 0.06, .volume = 0.4}}},
        {"SmallBlast", K::Blast, {{.wave = W::Noise, .from_hz = 4000, .to_hz = 400, .decay = 0.35, .decay_curve = 1.5, .cutoff_from = 5000, .cutoff_to = 500, .pitched = true, .seed = 5},
                        {.wave = W::Triangle, .from_hz = 240, .to_hz = 90, .decay = 0.25, .volume = 0.7}}},
        {"LargeBlast", K::Blast, {{.wave = W::Noise, .from_hz = 2500, .to_hz = 150, .decay = 1.1, .cutoff_from = 4000, .cutoff_to = 500, .pitched = true, .seed = 6},
                        {.wave = W::Sine, .from_hz = 110, .to_hz = 35, .decay = 0.9, .volume = 0.6},
                        {.wave = W::Square, .from_hz = 220, .to_hz = 90, .decay = 0.8, .volume = 0.5, .cutoff_from = 1500, .cutoff_to = 500},
                        {.wave = W::Noise, .delay = 0.05, .decay = 0.6, .volume = 0.25, .highpass = 2000, .seed = 7}}},
        // The blade cutting the air: noise that opens up, with a faint edge.
        {"BladeSwing", K::Move, {{.wave = W::Noise, .attack = 0.04, .decay = 0.2, .cutoff_from = 800, .cutoff_to = 5000, .seed = 8},
                        {.wave = W::Saw, .from_hz = 300, .to_hz = 900, .decay = 0.15, .volume = 0.15, .cutoff_from = 2000, .cutoff_to = 2000}}},
        {"Smash", K::Move, {{.wave = W::Noise, .attack = 0.02, .decay = 0.15, .cutoff_from = 600, .cutoff_to = 3000, .seed = 9},
                   {.wave = W::Square, .from_hz = 220, .to_hz = 82, .delay = 0.08, .decay = 0.3, .volume = 0.8, .cutoff_from = 2500, .cutoff_to = 700},
                   {.wave = W::Noise, .from_hz = 2000, .to_hz = 200, .delay = 0.08, .decay = 0.25, .volume = 0.7, .pitched = true, .seed = 10}}},
        // Energy gathering in the blade: a rising, wavering tone.
        {"Charge", K::Move, {{.wave = W::Saw, .from_hz = 200, .to_hz = 1200, .attack = 0.05, .hold = 0.5, .decay = 0.15, .volume = 0.7,
                     .cutoff_from = 600, .cutoff_to = 4000, .vibrato = 0.3, .vibrato_hz = 12},
                    {.wave = W::Sine, .from_hz = 400, .to_hz = 2400, .attack = 0.05, .hold = 0.5, .decay = 0.15, .volume = 0.4}}},
        {"Dash", K::Move, {{.wave = W::Noise, .attack = 0.01, .decay = 0.18, .decay_curve = 1.2, .cutoff_from = 3000, .cutoff_to = 600, .seed = 11},
                  {.wave = W::Triangle, .from_hz = 600, .to_hz = 200, .decay = 0.12, .volume = 0.4}}},
        {"Splash", K::Move, {{.wave = W::Noise, .from_hz = 5000, .to_hz = 800, .decay = 0.4, .cutoff_from = 6000, .cutoff_to = 800, .pitched = true, .seed = 12},
                    {.wave = W::Sine, .from_hz = 900, .to_hz = 300, .decay = 0.2, .volume = 0.4, .vibrato = 2, .vibrato_hz = 30}}},
        // The shield taking a hit: a metallic ping of two detuned partials.
        {"ShieldHit", K::Move, {{.wave = W::Sine, .from_hz = 1400, .to_hz = 1300, .decay = 0.3, .volume = 0.6},
                       {.wave = W::Sine, .from_hz = 2150, .to_hz = 2100, .decay = 0.25, .volume = 0.4},
                       {.wave = W::Noise, .decay = 0.03, .volume = 0.4, .highpass = 4000, .seed = 13}}},
        {"ShieldBreak", K::Move, {{.wave = W::Noise, .decay = 0.6, .volume = 0.7, .highpass = 3000, .seed = 14},
                         {.wave = W::Square, .from_hz = 900, .to_hz = 150, .decay = 0.4, .volume = 0.5, .cutoff_from = 5000, .cutoff_to = 600},
                         Note(W::Sine, 3000, 0.05, 0.2, 0.3), Note(W::Sine, 3700, 0.12, 0.2, 0.25), Note(W::Sine, 2600, 0.2, 0.25, 0.2)}},
        {"Spear", K::Move, {{.wave = W::Saw, .from_hz = 300, .to_hz = 2400, .sweep_curve = 0.5, .attack = 0.01, .decay = 0.35, .volume = 0.7,
                    .cutoff_from = 2000, .cutoff_to = 8000},
                   {.wave = W::Noise, .decay = 0.3, .volume = 0.4, .highpass = 2500, .seed = 15}}},
        // The ruler's beam: a low, throbbing hum.
        {"Ruler", K::Move, {{.wave = W::Saw, .from_hz = 110, .to_hz = 110, .attack = 0.02, .hold = 0.4, .decay = 0.3, .volume = 0.5,
                    .cutoff_from = 1500, .cutoff_to = 1500, .vibrato = 0.2, .vibrato_hz = 6},
                   {.wave = W::Square, .from_hz = 220, .to_hz = 220, .attack = 0.02, .hold = 0.4, .decay = 0.3, .volume = 0.5,
                    .cutoff_from = 1500, .cutoff_to = 1500},
                   {.wave = W::Sine, .from_hz = 55, .to_hz = 55, .attack = 0.02, .hold = 0.4, .decay = 0.3, .volume = 0.3}}},
        {"ItemGet", K::Hit, {Note(W::Square, 1319, 0.0, 0.06, 0.5), Note(W::Square, 1760, 0.05, 0.08, 0.5)}},
        // An extra life: a rising major arpeggio.
        {"Extend", K::Hit, {Note(W::Square, 523, 0.0, 0.12, 0.5), Note(W::Square, 659, 0.08, 0.12, 0.5), Note(W::Square, 784, 0.16, 0.12, 0.5),
                    Note(W::Square, 1047, 0.24, 0.4, 0.5), Note(W::Triangle, 262, 0.0, 0.6, 0.5)}},
        // A boss is near: a siren swinging up and down twice.
        {"Warning", K::Blast, {{.wave = W::Saw, .from_hz = 750, .to_hz = 750, .attack = 0.05, .hold = 1.2, .decay = 0.3, .volume = 0.6,
                      .cutoff_from = 2500, .cutoff_to = 2500, .vibrato = 4, .vibrato_hz = 1.5},
                     {.wave = W::Square, .from_hz = 375, .to_hz = 375, .attack = 0.05, .hold = 1.2, .decay = 0.3, .volume = 0.3,
                      .cutoff_from = 1500, .cutoff_to = 1500, .vibrato = 4, .vibrato_hz = 1.5}}},
        {"BossAppear", K::Blast, {{.wave = W::Noise, .from_hz = 200, .to_hz = 80, .attack = 0.3, .hold = 0.6, .decay = 0.8, .volume = 0.5, .cutoff_from = 900,
                         .cutoff_to = 400, .pitched = true, .seed = 16},
                        {.wave = W::Saw, .from_hz = 55, .to_hz = 65, .attack = 0.2, .hold = 0.8, .decay = 0.8, .volume = 0.7,
                         .cutoff_from = 400, .cutoff_to = 1200},
                        {.wave = W::Square, .from_hz = 220, .to_hz = 260, .attack = 0.2, .hold = 0.8, .decay = 0.8, .volume = 0.6,
                         .cutoff_from = 900, .cutoff_to = 900},
                        {.wave = W::Sine, .from_hz = 40, .to_hz = 40, .attack = 0.2, .hold = 0.8, .decay = 0.8, .volume = 0.4}}},
        {"Cursor", K::Menu, {Note(W::Square, 1200, 0.0, 0.03, 0.5)}},
        {"Decide", K::Menu, {Note(W::Square, 880, 0.0, 0.05, 0.5), Note(W::Square, 1320, 0.04, 0.1, 0.5)}},
        {"Cancel", K::Menu, {{.wave = W::Square, .from_hz = 660, .to_hz = 440, .decay = 0.1, .volume = 0.5, .cutoff_from = 3000, .cutoff_to = 3000}}},
        {"Pause", K::Menu, {Note(W::Triangle, 988, 0.0, 0.08, 0.6), Note(W::Triangle, 659, 0.07, 0.12, 0.6)}},
        {"ResultTick", K::Menu, {{.wave = W::Pulse, .from_hz = 2000, .to_hz = 2000, .decay = 0.015, .volume = 0.5, .duty = 0.5}}},
        // A telop sliding in: a soft swoosh and a chime.
        {"Telop", K::Menu, {{.wave = W::Noise, .attack = 0.08, .decay = 0.3, .volume = 0.5, .cutoff_from = 400, .cutoff_to = 3000, .seed = 17},
                   Note(W::Sine, 1047, 0.1, 0.5, 0.4), Note(W::Sine, 1568, 0.1, 0.5, 0.25)}},
    };
    return effects;
}
