#pragma once

#include "engine/core/matrix.h"
#include "engine/core/vec2.h"

// The local transform of a bone or an attachment: points are scaled first, then turned by
// the rotation, then moved to the position.
Matrix BuildLocalMatrix(const Vec2& position, float rotation, const Vec2& scale);
