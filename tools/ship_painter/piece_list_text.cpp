/*
 * Formats a piece as one piece-list line, giving the first cell as left,top,right,bottom. A
 * single-cell piece becomes a Rect; otherwise it becomes a Page whose stride is the cell size,
 * whose Line is the number of columns and whose Max is the last frame index.
 */
#include "tools/ship_painter/piece_list_text.h"

std::string PieceListLine(const PieceCell& piece, const std::string& texture)
{
    const Cell& c = piece.first;
    const std::string rect = std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.x + c.w) + "," +
                             std::to_string(c.y + c.h);
    if (piece.count == 1)
        return "<Rect Name=\"" + piece.name + "\" Tex=\"" + texture + "\" Rect=\"" + rect + "\" />\n";
    // For example, 4 frames of 24x32 in 4 columns at (0,64) give Rect "0,64,24,96", Stride
    // "24,32", Line "4" and Max "3".
    return "<Page Name=\"" + piece.name + "\" Tex=\"" + texture + "\" Rect=\"" + rect + "\" Stride=\"" + std::to_string(c.w) +
           "," + std::to_string(c.h) + "\" Line=\"" + std::to_string(piece.columns) + "\" Max=\"" +
           std::to_string(piece.count - 1) + "\" />\n";
}
