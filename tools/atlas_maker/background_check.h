#pragma once

#include <string>

#include "tools/atlas_maker/canvas.h"

// Scenery stays dim so that bullets, items and the fighter, the only things near white, read
// at once over it: every pixel of a ground, far layer, wall or decoration piece is at most
// kBackgroundLimit bright. A pixel's brightness is what it adds over black as it is written:
// its largest channel times its alpha, each rounded to the byte the PNG stores.
constexpr float kBackgroundLimit = 0.45f;

float Brightness(const Rgba& pixel);

// Empty when every pixel of the piece's cells (a page of `count` cells, `columns` to a row,
// like Atlas::AddPage) is within the limit; otherwise names the piece ("Atlas/Piece") and its
// first pixel over the limit.
std::string TooBrightFor(const Canvas& picture, const std::string& piece, const Cell& first, int count, int columns);

// Stops the maker with that message, as the atlas stops it on a bad piece.
void RequireDim(const Canvas& picture, const std::string& piece, const Cell& first, int count, int columns);
