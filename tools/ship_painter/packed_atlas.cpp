/*
 * Builds one atlas picture from a ShipAtlas plan. The constructor copies the plan, then Pack
 * places the parts of every ship in shelf rows and sizes the picture, and PaintParts paints each
 * frame into its cell. parts_ holds pointers into plan_'s own copy of the ships, and copying is
 * deleted, so those pointers stay valid for the object's life. Find looks a placed piece up by
 * name through by_name_. Write saves the PNG and an XML piece list that follows the plan's ship
 * order rather than the packing order.
 */
#include "tools/ship_painter/packed_atlas.h"

#include <algorithm>
#include <fstream>

#include "tools/atlas_maker/style.h"
#include "tools/ship_painter/piece_list_text.h"
#include "tools/ship_painter/ship_strokes.h"

PackedAtlas::PackedAtlas(const ShipAtlas& plan) : plan_(plan)
{
    // Pack must run first: it fills parts_ and cells_ and gives picture_ its size, and PaintParts
    // reads all three.
    Pack();
    PaintParts();
}

void PackedAtlas::Pack()
{
    for (const Ship& ship : plan_.ships)
        for (const ShipPart& part : ship.parts)
            parts_.push_back(&part);
    // The sort is stable, so parts of equal height keep their ship-by-ship order.
    std::stable_sort(parts_.begin(), parts_.end(), [](const ShipPart* a, const ShipPart* b) { return a->height > b->height; });
    int x = 0, y = 0, row_height = 0;
    for (const ShipPart* part : parts_) {
        const int count = std::max(static_cast<int>(part->frames.size()), 1);
        // Each part gets as many columns as fit across the atlas, at least 1 and at most its frame
        // count. For example, width 256, part width 24 and 4 frames give 256/24 = 10, clamped to 4
        // columns and 1 row.
        const int columns = std::clamp(plan_.width / std::max(part->width, 1), 1, count);
        const int rows = (count + columns - 1) / columns;
        // A block that won't fit starts a new shelf. A block wider than the atlas still goes at x
        // 0 and runs past the edge, and CheckAtlas reports it.
        if (x + part->width * columns > plan_.width) {
            x = 0;
            y += row_height;
            row_height = 0;
        }
        // On a repeated name, emplace keeps the first cell's index; CheckAtlas reports the
        // duplicate.
        by_name_.emplace(part->piece, cells_.size());
        cells_.push_back({part->piece, {x, y, part->width, part->height}, count, columns});
        x += part->width * columns;
        row_height = std::max(row_height, part->height * rows);
    }
    // Rounds the used height up to a multiple of the grid. With a grid of 8, a used height of 61
    // becomes 64; the max below keeps an empty atlas one grid high.
    const int height = (y + row_height + style::kGrid - 1) / style::kGrid * style::kGrid;
    picture_ = Canvas(plan_.width, std::max(height, style::kGrid));
}

void PackedAtlas::PaintParts()
{
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const PieceCell& piece = cells_[i];
        // cells_[i] belongs to parts_[i] because Pack pushed both in the same order.
        for (int frame = 0; frame < piece.count && frame < static_cast<int>(parts_[i]->frames.size()); ++frame) {
            const Cell cell = {piece.first.x + piece.first.w * (frame % piece.columns),
                               piece.first.y + piece.first.h * (frame / piece.columns), piece.first.w, piece.first.h};
            // A cell that runs past the picture is left unpainted rather than clipped.
            if (cell.x + cell.w <= picture_.Width() && cell.y + cell.h <= picture_.Height())
                PaintStrokes(picture_, cell, parts_[i]->frames[static_cast<std::size_t>(frame)]);
        }
    }
}

const PieceCell* PackedAtlas::Find(const std::string& piece) const
{
    const auto at = by_name_.find(piece);
    return at == by_name_.end() ? nullptr : &cells_[at->second];
}

bool PackedAtlas::Write(const std::string& folder) const
{
    // If the PNG can't be written, no XML is written either.
    if (!picture_.WritePng(folder + "/" + plan_.name + ".png"))
        return false;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + plan_.about +
                      "\n     Made by quill_ship_painter; run the target quill_data to make it again. -->\n";
    xml += "<Atlas>\n\t<Tex>\n\t\t<" + plan_.name + " Path=\"Data/Texture/" + plan_.name + ".png\" />\n\t</Tex>\n\t<Piece>\n";
    for (const Ship& ship : plan_.ships) {
        xml += "\t\t<!-- " + ship.name + " -->\n";
        for (const ShipPart& part : ship.parts)
            if (const PieceCell* piece = Find(part.piece))
                xml += "\t\t" + PieceListLine(*piece, plan_.name);
    }
    xml += "\t</Piece>\n</Atlas>\n";
    std::ofstream out(folder + "/" + plan_.name + ".xml", std::ios::binary | std::ios::trunc);
    out << xml;
    // True only if the stream is still good after the whole text was written.
    return static_cast<bool>(out);
}
