#pragma once

#include <string>
#include <vector>

#include "tools/atlas_maker/canvas.h"

// How a piece meets the border of its cell.
enum class Edge {
    // A sprite: its outermost rows and columns are clear, so a glow fades out inside the cell
    // instead of ending in a straight cut, and a filtered neighbour never shows at its border.
    kClear,
    // A tile that repeats, a slice that stretches, a bar or fill that joins its neighbours:
    // meant to cover its cell to the border.
    kFilled,
};

// One texture atlas: the picture and the pieces that address it, written as
// "<folder>/<Name>.png" and "<folder>/<Name>.xml". The XML holds the texture list and the
// piece list in the form data files read them (presentation/resource/resource_lists.h):
//   <Atlas> <Tex> <Name Path="Data/Texture/Name.png" /> </Tex> <Piece> ... </Piece> </Atlas>
// so a sprite-frame, effect, indicator or menu file copies the two lists it needs. Piece
// names and the texture's name are at most 7 characters, the length of a key, and every
// piece lies inside the picture on the style's grid; the maker fails on anything else.
// Every cell of a piece added as Edge::kClear must have alpha 0 (as written) on its border
// once painting is done; EdgeProblems lists the cells that do not.
class Atlas {
public:
    Atlas(std::string name, int width, int height, std::string about);

    Canvas& Picture() { return picture_; }
    void AddRect(const std::string& name, const Cell& cell, const std::string& about, Edge edge = Edge::kClear);
    // `count` cells of the first cell's size, `columns` to a row (index i at column i mod
    // columns, row i div columns).
    void AddPage(const std::string& name, const Cell& first, int count, int columns, const std::string& about,
                 Edge edge = Edge::kClear);
    // One line per cell of a clear piece whose border has alpha: the atlas, the piece, the
    // cell's index and the strongest pixel of that border.
    std::vector<std::string> EdgeProblems() const;
    bool Write(const std::string& folder) const;

private:
    struct Entry {
        std::string name;
        Cell cell;
        int count = 0;  // 0: a single rectangle
        int columns = 0;
        std::string about;
        Edge edge = Edge::kClear;
    };

    void Check(const Entry& entry) const;
    std::string Xml() const;

    std::string name_;
    Canvas picture_;
    std::string about_;
    std::vector<Entry> entries_;
};
