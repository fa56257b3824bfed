#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/ship_painter/ship.h"
#include "tools/ship_painter/ship_checks.h"

// The parts of an atlas's ships packed in rows of its width, tallest first, each Page's
// frames side by side, and painted. Packing only places; whether the result keeps the rules
// is for CheckAtlas to say, before anything is written.
class PackedAtlas {
public:
    explicit PackedAtlas(const ShipAtlas& plan);
    PackedAtlas(const PackedAtlas&) = delete;
    PackedAtlas& operator=(const PackedAtlas&) = delete;

    const ShipAtlas& Plan() const { return plan_; }
    const Canvas& Picture() const { return picture_; }
    const std::vector<PieceCell>& Cells() const { return cells_; }
    // Null when no part has that piece name.
    const PieceCell* Find(const std::string& piece) const;
    std::vector<std::string> Check() const { return CheckAtlas(picture_, cells_); }
    // Writes "<folder>/<name>.png" and "<folder>/<name>.xml", the texture and piece lists that
    // data files copy:
    //   <Atlas> <Tex> <Name Path="Data/Texture/Name.png" /> </Tex> <Piece> ... </Piece> </Atlas>
    // Call once Check() is clean.
    bool Write(const std::string& folder) const;

private:
    void Pack();
    void PaintParts();

    ShipAtlas plan_;
    std::vector<const ShipPart*> parts_;  // in the order of cells_
    std::vector<PieceCell> cells_;
    std::map<std::string, std::size_t> by_name_;
    Canvas picture_{1, 1};
};
