#pragma once

#include <map>
#include <memory>

#include "engine/graphics/piece.h"
#include "engine/core/short_key.h"
#include "presentation/resource/font_resource.h"
#include "presentation/resource/resource_map.h"
#include "presentation/resource/texture_resource.h"

class XmlElement;

// The texture and font lists that sprite-frame, effect, indicator and menu files share.
//
// Texture list: <Tex Trans="r,g,b[,a]"> <AnyName Path="file" Trans="r,g,b[,a]" />... </Tex>
//   Each child's own non-empty Trans, else the list's, else none (0), becomes the graphics
//   device's colour key before that child loads, and the key stays at the last value set.
//   A texture already cached keeps the key of its first load. Trans is red, green, blue
//   and alpha, alpha 255 unless given, so "0,0,0" keys opaque black.
// Font list: <Font> <AnyName Path="file" />... </Font>
// In both, a child without a Path is skipped, and a key the owner's map already holds is
// ignored and takes no second reference; when it names another file than the one held (two
// names sharing their first 7 characters), the log says so and the first file stays.
// Piece list: children with a Name (cut to 7 characters) and a Tex key, by element name:
//   <Rect Name= Tex= Rect="l,t,r,b" />
//   <Page Name= Tex= Rect="l,t,r,b" Stride="x,y" Line="columns" Max="last index" />
//   <Array Name= Tex=> <AnyName Rect="l,t,r,b" />... </Array>
// Missing numbers read as 0. A child without a Name, an Array without any non-empty Rect,
// and any other element name make no piece; a name already present keeps its first piece.
void LoadTextureList(ResourceMap<TextureResource>& map, ResourceManager& manager, const XmlElement& list);
void LoadFontList(ResourceMap<FontResource>& map, ResourceManager& manager, const XmlElement& list);

using PieceMap = std::map<ShortKey, std::unique_ptr<Tov::Piece>>;
void LoadPieceList(PieceMap& pieces, const XmlElement& list);

// The first "Tex", "Font" and "Piece" children of a data file's root, in this order, each
// when present.
void LoadResourceLists(const XmlElement& root, ResourceMap<TextureResource>& textures,
                       ResourceMap<FontResource>& fonts, PieceMap& pieces, ResourceManager& manager);
