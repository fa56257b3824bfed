#pragma once

#include <map>
#include <string>

#include "tools/effect_maker/effect_spec.h"

// The texture pieces effects may show: those of the particle atlases, read from their piece
// lists so that an effect addresses each piece where the atlas put it, and the trail band.
// An effect copies the texture and piece entries of the pieces it uses.
struct ShelfPiece {
    XmlNode texture;  // the entry of its texture list
    XmlNode piece;    // the entry of its piece list
    int width = 0;
    int height = 0;
};

class PieceShelf {
public:
    // Every piece of "<data>/Texture/<atlas>.xml"; false when it does not read.
    bool LoadAtlas(const std::string& data_folder, const std::string& atlas);
    void Add(const std::string& name, ShelfPiece piece);

    // Null when the shelf has no piece of that name.
    const ShelfPiece* Find(const std::string& name) const;

private:
    std::map<std::string, ShelfPiece> pieces_;
};
