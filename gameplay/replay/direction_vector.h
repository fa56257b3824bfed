#pragma once

#include "engine/core/vec2.h"

#include <cstdint>

// The unit direction of the direction bits of an input byte (Left 8, Up 16, Right 32,
// Down 64; up is -y): one direction or two neighbouring ones (diagonals of length 1).
// Nothing held, opposite directions, and three or four at once give (0, 0).
Vec2 DirectionVector(std::uint8_t bits);
