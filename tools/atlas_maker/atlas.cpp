/*
 * Collects the named pieces of one texture picture, checking each one as it is added, and writes
 * the picture as a PNG with an XML index of the pieces beside it. A piece is either a single Rect
 * or a Page, which is a grid of equal cells read left to right and top to bottom, `columns` to a
 * row. A bad name or placement ends the program at once with exit code 2. EdgeProblems, by
 * contrast, only returns messages for pieces painted onto their cells' outermost pixels, so every
 * offending piece can be reported together.
 */
#include "tools/atlas_maker/atlas.h"

#include "tools/atlas_maker/style.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

Atlas::Atlas(std::string name, int width, int height, std::string about)
    : name_(std::move(name)), picture_(width, height), about_(std::move(about))
{
    if (name_.empty() || name_.size() > 7 || width > 1024 || height > 1024) {
        std::fprintf(stderr, "atlas %s: names run to 7 characters and pictures to 1024x1024\n", name_.c_str());
        std::exit(2);
    }
}

void Atlas::AddRect(const std::string& name, const Cell& cell, const std::string& about, Edge edge)
{
    entries_.push_back({name, cell, 0, 0, about, edge});
    // Each piece is checked as soon as it is added, so the check compares it only with the pieces
    // added before it.
    Check(entries_.back());
}

void Atlas::AddPage(const std::string& name, const Cell& first, int count, int columns, const std::string& about,
                    Edge edge)
{
    entries_.push_back({name, first, count, columns, about, edge});
    Check(entries_.back());
}

void Atlas::Check(const Entry& entry) const
{
    const int columns = entry.count == 0 ? 1 : entry.columns;
    // A Rect counts as one cell, and a Page takes as many rows as its cells fill, rounded up: 10
    // cells at 4 to a row need 3 rows.
    const int rows = entry.count == 0 ? 1 : (entry.count + columns - 1) / columns;
    const bool inside = entry.cell.x >= 0 && entry.cell.y >= 0 && entry.cell.w > 0 && entry.cell.h > 0 &&
                        columns > 0 && entry.cell.x + entry.cell.w * columns <= picture_.Width() &&
                        entry.cell.y + entry.cell.h * rows <= picture_.Height();
    const bool on_grid = entry.cell.x % style::kGrid == 0 && entry.cell.y % style::kGrid == 0 &&
                         entry.cell.w % style::kGrid == 0 && entry.cell.h % style::kGrid == 0;
    bool unique = true;
    for (const Entry& other : entries_)
        unique = unique && (&other == &entry || other.name != entry.name);
    if (entry.name.empty() || entry.name.size() > 7 || !inside || !unique || !on_grid) {
        std::fprintf(stderr, "atlas %s: piece %s is unnamed, too long a name, a second one, off the grid or outside the picture\n",
                     name_.c_str(), entry.name.c_str());
        std::exit(2);
    }
}

namespace {

struct BorderPixel {
    int x = 0, y = 0;
    int alpha = 0;
};

// The pixel of the cell's outermost rows and columns with the most alpha.
BorderPixel StrongestOnBorder(const Canvas& picture, const Cell& cell)
{
    BorderPixel strongest{cell.x, cell.y, 0};
    auto visit = [&](int x, int y) {
        const int alpha = ChannelByte(picture.At(x, y).a);
        // Only a strictly larger alpha replaces the best so far, so ties keep the first pixel
        // found and a clear border returns alpha 0.
        if (alpha > strongest.alpha)
            strongest = {x, y, alpha};
    };
    // The top and bottom rows run the full width, and the side columns skip their end pixels
    // because the rows have already visited them.
    for (int x = cell.x; x < cell.x + cell.w; ++x) {
        visit(x, cell.y);
        visit(x, cell.y + cell.h - 1);
    }
    for (int y = cell.y + 1; y < cell.y + cell.h - 1; ++y) {
        visit(cell.x, y);
        visit(cell.x + cell.w - 1, y);
    }
    return strongest;
}

}  // namespace

std::vector<std::string> Atlas::EdgeProblems() const
{
    std::vector<std::string> problems;
    for (const Entry& e : entries_) {
        // Filled pieces are meant to reach their borders, so they are not checked.
        if (e.edge == Edge::kFilled)
            continue;
        const int cells = e.count == 0 ? 1 : e.count;
        const int columns = e.count == 0 ? 1 : e.columns;
        for (int i = 0; i < cells; ++i) {
            // Cell i sits at column i % columns and row i / columns: with 4 columns, cell 6 is at
            // x + 2w, y + h.
            const Cell cell = {e.cell.x + (i % columns) * e.cell.w, e.cell.y + (i / columns) * e.cell.h, e.cell.w, e.cell.h};
            const BorderPixel pixel = StrongestOnBorder(picture_, cell);
            if (pixel.alpha > 0) {
                problems.push_back("atlas " + name_ + ": piece " + e.name + " cell " + std::to_string(i) + " has alpha " +
                                   std::to_string(pixel.alpha) + " at pixel (" + std::to_string(pixel.x) + "," +
                                   std::to_string(pixel.y) + ") on its border; paint it inside or add it as Edge::kFilled");
            }
        }
    }
    return problems;
}

std::string Atlas::Xml() const
{
    auto number = [](int v) { return std::to_string(v); };
    auto rect = [&](const Cell& c) {
        // A Rect is written as left, top, right, bottom, with the far edges exclusive: a 64 px
        // cell at (64, 0) becomes 64,0,128,64.
        return number(c.x) + "," + number(c.y) + "," + number(c.x + c.w) + "," + number(c.y + c.h);
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<!-- " + about_ + "\n     Made by quill_atlas_maker; run the target quill_data to make it again. -->\n";
    xml += "<Atlas>\n\t<Tex>\n\t\t<" + name_ + " Path=\"Data/Texture/" + name_ + ".png\" />\n\t</Tex>\n\t<Piece>\n";
    for (const Entry& e : entries_) {
        xml += "\t\t<!-- " + e.about + " -->\n";
        if (e.count == 0) {
            xml += "\t\t<Rect Name=\"" + e.name + "\" Tex=\"" + name_ + "\" Rect=\"" + rect(e.cell) + "\" />\n";
        } else {
            // Max is the index of the page's last cell, count - 1.
            xml += "\t\t<Page Name=\"" + e.name + "\" Tex=\"" + name_ + "\" Rect=\"" + rect(e.cell) + "\" Stride=\"" +
                   number(e.cell.w) + "," + number(e.cell.h) + "\" Line=\"" + number(e.columns) + "\" Max=\"" +
                   number(e.count - 1) + "\" />\n";
        }
    }
    xml += "\t</Piece>\n</Atlas>\n";
    return xml;
}

bool Atlas::Write(const std::string& folder) const
{
    // If writing the PNG fails, no XML file is written.
    if (!picture_.WritePng(folder + "/" + name_ + ".png"))
        return false;
    std::ofstream out(folder + "/" + name_ + ".xml", std::ios::binary | std::ios::trunc);
    out << Xml();
    // The stream's state after writing shows whether opening or writing the XML failed.
    return static_cast<bool>(out);
}
