/*
 * Turns an atlas's piece list or a font's description into the rectangles that a contact sheet
 * outlines. Both public functions collect cells through CellList. CellList refuses a cell whose
 * top-left corner lies off the picture or whose width or height is not positive, and it stops
 * accepting once kMostCells are held. Numbers are read from attributes by NumbersOf, and any value
 * that is not read stays 0.
 */
#include "tools/contact_sheet/sheet_cells.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/text_parse.h"
#include "engine/core/utf8.h"
#include "engine/core/xml_element.h"
#include "platform/regular_file.h"

namespace {

// More cells than any picture of ours holds; a Page claiming more stops there.
constexpr int kMostCells = 1 << 16;

// Holds up to four integers, zeroed so that missing attribute values read as 0.
struct Numbers {
    int v[4] = {};
};

// A missing attribute gives all zeros. `count` must be at most 4, the size of v.
Numbers NumbersOf(const XmlElement& element, const char* attribute, int count)
{
    Numbers numbers;
    if (const std::string* text = element.Attribute(attribute))
        ScanIntList(text->c_str(), numbers.v, count);
    return numbers;
}

class CellList {
public:
    CellList(int width, int height) : width_(width), height_(height) {}

    bool Add(const SheetCell& cell)
    {
        // Only the top-left corner is checked, so a cell may reach past the picture; Outline
        // clamps it. AddPage relies on the false result to stop a page.
        const bool starts_inside = cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
        if (!starts_inside || cell.w <= 0 || cell.h <= 0 || static_cast<int>(cells_.size()) >= kMostCells)
            return false;
        cells_.push_back(cell);
        return true;
    }

    // Moves the cells out, leaving the list with nothing to rely on, so it is called once per
    // list.
    std::vector<SheetCell> Take() { return std::move(cells_); }

private:
    int width_;
    int height_;
    std::vector<SheetCell> cells_;
};

// Rect holds left, top, right and bottom, turned here into a width and a height. For example,
// "16,0,48,32" gives x 16, y 0, w 32, h 32. A missing Rect gives an empty box, which Add refuses.
SheetCell BoxOf(const XmlElement& element)
{
    const Numbers r = NumbersOf(element, "Rect", 4);
    return {r.v[0], r.v[1], r.v[2] - r.v[0], r.v[3] - r.v[1]};
}

void AddPage(CellList& cells, const XmlElement& page)
{
    const SheetCell first = BoxOf(page);
    const Numbers stride = NumbersOf(page, "Stride", 2);
    const int line = std::max(1, NumbersOf(page, "Line", 1).v[0]);
    // Max is the last index, inclusive, so Max 3 yields four cells and a missing Max yields one.
    const int last = std::min(NumbersOf(page, "Max", 1).v[0], kMostCells);
    for (int i = 0; i <= last; ++i) {
        const SheetCell cell = {first.x + (i % line) * stride.v[0], first.y + (i / line) * stride.v[1], first.w, first.h};
        // The first refused cell ends the page, even if later cells would fit.
        if (!cells.Add(cell))
            return;
    }
}

}  // namespace

std::vector<SheetCell> AtlasCells(const XmlElement& document, int width, int height)
{
    CellList cells(width, height);
    const XmlElement* atlas = document.FindChild("Atlas");
    const XmlElement* pieces = atlas ? atlas->FindChild("Piece") : nullptr;
    if (!pieces)
        return {};
    // Child names are compared ignoring case, and children other than Rect, Page or Array are
    // skipped.
    for (const auto& piece : pieces->Children()) {
        if (EqualsIgnoreCase(piece->Name(), "Rect")) {
            cells.Add(BoxOf(*piece));
        } else if (EqualsIgnoreCase(piece->Name(), "Page")) {
            AddPage(cells, *piece);
        } else if (EqualsIgnoreCase(piece->Name(), "Array")) {
            // Every child of an Array is read as a Rect box, whatever its name.
            for (const auto& box : piece->Children())
                cells.Add(BoxOf(*box));
        }
    }
    return cells.Take();
}

std::vector<SheetCell> FontCells(const XmlElement& document, const std::string& root, int width, int height)
{
    CellList cells(width, height);
    const XmlElement* header = document.FindChild("Header");
    if (!header)
        return {};
    // Visits each Letter child of Header in order, resuming the search after the previous one.
    for (const XmlElement* letter = header->FindChild("Letter"); letter; letter = header->FindChild("Letter", letter)) {
        const Numbers size = NumbersOf(*letter, "Size", 2);
        const Numbers offset = NumbersOf(*letter, "Offset", 2);
        std::string text;
        const std::string* path = letter->Attribute("Path");
        // A letter whose Path is missing or cannot be read adds no cells but does not fail the
        // call.
        if (!path || platform::ReadRegularFile(root + "/" + *path, text) != platform::FileRead::kRead)
            continue;
        int column = 0, row = 0;
        // Each character fills the next column, and a newline starts the next row at column 0.
        // Carriage returns, tabs and NULs take no cell. For example, Size 16,24 with Offset 0,0
        // and the text "AB\nC" gives cells at (0,0), (16,0) and (0,24).
        for (std::size_t at = 0; at < text.size();) {
            const Utf8Char c = ReadUtf8Char(text, at);
            // A read of length zero stops this letter's text at once.
            if (c.length == 0)
                break;
            at += c.length;
            if (c.code == '\n') {
                ++row;
                column = 0;
            } else if (c.code != '\r' && c.code != '\t' && c.code != '\0') {
                cells.Add({offset.v[0] + column * size.v[0], offset.v[1] + row * size.v[1], size.v[0], size.v[1]});
                ++column;
            }
        }
    }
    return cells.Take();
}
