#pragma once

#include <string>
#include <vector>

#include "tools/ship_painter/ship_picture.h"

// A picture to look at, not game data: ships laid out in rows over a ground tile repeated
// under them, as the game shows them over their area.
class ContactSheet {
public:
    // False when the ground cannot be read: the area atlas's ground piece (its top-left
    // 256x256) from the PNG at that path.
    bool ReadGround(const std::string& area_png);
    // A plain ground, and every ship as a flat shape of ink where it is mostly opaque: its
    // silhouette, which alone should tell the designs apart.
    void ShowSilhouettes();
    // A plain ground of that colour.
    void ShowPlain(Rgba ground);
    // Every ship shrunk `times` over, as a thumbnail shows it.
    void ShrinkBy(int times) { shrink_ = times; }
    void Add(const ShipPicture& ship) { ships_.push_back(&ship); }
    bool Write(const std::string& path) const;

private:
    Canvas ground_{1, 1};
    std::vector<const ShipPicture*> ships_;
    bool silhouettes_ = false;
    int shrink_ = 1;
};
