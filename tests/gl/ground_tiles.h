/*
 * Loads an area's atlas file, builds its texture and piece lists, and points six sprites at the
 * piece keyed "Ground" and the texture that piece names. Queue then places the sprites as a
 * three-by-two grid of 256-pixel squares. A missing file, a missing Atlas, Tex or Piece child, or
 * no Ground piece leaves every tile untouched and IsReady false. The destructor releases the
 * textures the tiles draw from.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/xml_element.h"
#include "engine/graphics/piece.h"
#include "engine/graphics/rect_sprite.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_manager.h"

// The area atlas's ground piece over the whole screen, beneath everything else.
class GroundTiles {
public:
    GroundTiles(ResourceManager& manager, const std::string& area)
    {
        XmlElement document;
        // The Atlas child is looked up only when the file loaded, so a failed load and a missing
        // child both end in a null atlas.
        const XmlElement* atlas = document.Load("Data/Texture/" + area + ".xml") ? document.FindChild("Atlas") : nullptr;
        if (!atlas || !atlas->FindChild("Tex") || !atlas->FindChild("Piece"))
            return;
        LoadTextureList(textures_, manager, *atlas->FindChild("Tex"));
        LoadPieceList(pieces_, *atlas->FindChild("Piece"));
        const auto ground = pieces_.find(ParseShortKey("Ground"));
        if (ground == pieces_.end())
            return;
        const Tov::Piece* piece = ground->second.get();
        for (Tov::RectSprite& tile : tiles_) {
            tile.SetTexture(FindByKey(textures_, piece->GetTextureKey()));
            tile.SetPiece(piece, tile.GetTexture());
            tile.SetPriority(-1000);
        }
        // All six tiles get the same texture, so checking the first one tells whether the piece's
        // texture key was found.
        ready_ = tiles_[0].GetTexture() != nullptr;
    }
    ~GroundTiles() { ReleaseAllInMap(textures_); }

    bool IsReady() const { return ready_; }
    void Queue()
    {
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            // The tile's column is i % 3 and its row is i / 3, so tile 4 covers (256, 256) to
            // (512, 512) and the grid spans 768 by 512.
            const float left = static_cast<float>(i % 3) * 256.0f, top = static_cast<float>(i / 3) * 256.0f;
            tiles_[i].QueueRect({left, top, left + 256.0f, top + 256.0f});
        }
    }

private:
    ResourceMap<TextureResource> textures_;
    PieceMap pieces_;
    std::array<Tov::RectSprite, 6> tiles_;
    bool ready_ = false;
};
