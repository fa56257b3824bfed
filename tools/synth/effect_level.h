#pragma once

#include <vector>

// How loud each kind of short sound is made, so that what matters to the player is heard
// first: blasts, a boss's arrival and warnings loudest, hits and items next, so that a
// strike that lands stands out of the fight's music and of the fighter's own moves, which
// come below them (they sound all through a fight), menu sounds quietest. Loudness is read as the loudest
// kEffectWindow of the K-weighted signal (loudness.h); peaks never pass kEffectCeiling, so
// that the busiest moments of a fight (a blade or a spear landing on every frame, each hit
// starting its cut again, with the items it frees and the blasts) stay below full scale over
// the loudest music at the default volumes.
namespace synth {

enum class SoundKind {
    Blast,  // blasts, a boss's arrival, warnings
    Move,   // the fighter's shot, blade, dash, splash, spear, ruler, charge and shield
    Hit,    // hits, grazes and items, louder than the moves
    Menu,   // cursor, decide, cancel, pause, result ticks, telops
};

// Seconds. The meter steps by 100 ms, so a burst of up to 100 ms lies whole in one window,
// and a shorter one counts the quieter the shorter it is, as the ear hears it.
constexpr double kEffectWindow = 0.2;
constexpr double kEffectCeiling = 0.175;  // of full scale
constexpr double kEffectKnee = 0.6 * kEffectCeiling;

// LUFS over kEffectWindow.
double TargetLoudness(SoundKind kind);
double EffectLoudness(const std::vector<float>& samples);

// Linear up to kEffectKnee, then a tanh curve that approaches kEffectCeiling without a corner.
double SoftLimit(double sample);

// The mix scaled (and limited) to its kind's loudness (raised by `louder_by` LU), without an offset, its last 2 ms
// faded out so it ends without a click. The offset is taken out by lowering one side of the
// wave a little against the other, so silence, even between two parts of a sound, stays
// exactly silent.
std::vector<float> LevelSound(const std::vector<double>& mix, SoundKind kind, double louder_by = 0.0);

}  // namespace synth
