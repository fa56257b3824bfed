#pragma once

#include "engine/core/matrix.h"

class Indicate;
class OverdriveFighter;

// The HUD ring "RingRuler" of the fighter's ruler: opened at the wind-up, spun by the live
// ruler and closed with removal when the ruler ends or its wind-up is given up.
namespace RulerRing {

inline constexpr const char* kName = "RingRuler";

// Null when the play has no HUD or the ring is not open.
Indicate* Find(OverdriveFighter& fighter);
void Open(OverdriveFighter& fighter, const Matrix& at);
void Close(OverdriveFighter& fighter);
// Taken away without a close animation: the fighter that owns it is going.
void Remove(OverdriveFighter& fighter);

}  // namespace RulerRing
