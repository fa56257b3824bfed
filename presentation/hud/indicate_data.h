#pragma once

#include <map>
#include <string>

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/hud/indicate_entries.h"
#include "presentation/resource/resource_lists.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/texture_resource.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

class ResourceManager;
class SpriteFrameFile;
class XmlElement;

// An indicator file: the sprite frame a HUD indicator shows, where, how it opens and closes,
// and the entries that steer its bones. Read once and shared; read-only after loading.
//
// Layout (the root may have any name; of each child below only the first is read, names
// without regard to case):
//   <Indicate Sprite="path" OpenAnime= CloseAnime= Pos="x,y" InitOpen="true" />
//   <Marker> <AnyName .../>... </Marker>     each child one marker entry (indicate_entries.h)
//   <Spin> <AnyName .../>... </Spin>
//   <LineGraph> <AnyName .../>... </LineGraph>
//   <Tex>, <Piece>                           the shared resource lists
// Animation names are their first seven characters. An absent InitOpen reads as "true"; any
// other text, the empty one included, starts the indicator closed. Without an Indicate
// element the indicator has no sprite and starts open. Entries are kept by bone; of two of one kind for one bone the
// first stays.
class IndicateData {
public:
    IndicateData() = default;
    ~IndicateData();

    IndicateData(const IndicateData&) = delete;
    IndicateData& operator=(const IndicateData&) = delete;

    // False when the file cannot be read.
    bool Load(const std::string& path, ResourceManager& manager);
    // The document's first element that is no "<?...?>" declaration is the root.
    void Read(const XmlElement& document, ResourceManager& manager);

    const ShortKey& GetSprite() const { return sprite_; }
    const ShortKey& GetOpenAnime() const { return open_anime_; }
    const ShortKey& GetCloseAnime() const { return close_anime_; }
    const Vec2& GetPos() const { return pos_; }
    bool IsInitOpen() const { return init_open_; }

    // Null for a key the file does not hold (or whose file did not load).
    const SpriteFrameFile* FindSpriteFrame(const ShortKey& key) const;
    const Texture* FindTexture(const ShortKey& key) const;
    const Tov::Piece* FindPiece(const ShortKey& key) const;
    const IndicateMarkerData* FindMarker(const ShortKey& bone) const;
    const IndicateSpinData* FindSpin(const ShortKey& bone) const;
    const IndicateLineGraphData* FindLineGraph(const ShortKey& bone) const;

    const std::map<ShortKey, IndicateMarkerData>& Markers() const { return markers_; }
    const std::map<ShortKey, IndicateSpinData>& Spins() const { return spins_; }
    const std::map<ShortKey, IndicateLineGraphData>& LineGraphs() const { return line_graphs_; }

private:
    void ReadIndicate(const XmlElement& element, ResourceManager& manager);

    ShortKey sprite_;
    ShortKey open_anime_;
    ShortKey close_anime_;
    Vec2 pos_;
    bool init_open_ = true;
    ResourceMap<SpriteFrameResource> sprite_frames_;
    ResourceMap<TextureResource> textures_;
    PieceMap pieces_;
    std::map<ShortKey, IndicateMarkerData> markers_;
    std::map<ShortKey, IndicateSpinData> spins_;
    std::map<ShortKey, IndicateLineGraphData> line_graphs_;
};
