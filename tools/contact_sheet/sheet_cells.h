#pragma once

#include <string>
#include <vector>

class XmlElement;

// A box of pixels of a picture that a contact sheet outlines: left, top, width, height.
struct SheetCell {
    int x = 0, y = 0, w = 0, h = 0;
};

// The cells of an atlas's piece list (<Atlas><Piece>): each Rect's box, each cell of a Page
// (Stride, Line and Max as the game reads them) and each box of an Array. Cells that start
// outside a picture of width x height are left out, so a broken list cannot run away.
std::vector<SheetCell> AtlasCells(const XmlElement& document, int width, int height);

// The glyph cells of a font description (<Header><Letter Size= Offset= Path=>): one per
// character of each page's grid text, read from root/Path, line by line.
std::vector<SheetCell> FontCells(const XmlElement& document, const std::string& root, int width, int height);
