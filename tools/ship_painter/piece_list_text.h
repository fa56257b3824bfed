#pragma once

#include <string>

#include "tools/ship_painter/ship_checks.h"

// A piece's line in a piece list, as data files read it (presentation/resource/resource_lists.h):
// a Rect, or a Page with its stride, its line of frames and its last index.
std::string PieceListLine(const PieceCell& piece, const std::string& texture);
