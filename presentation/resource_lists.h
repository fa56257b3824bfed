#pragma once

#include "presentation/font_resource.h"
#include "presentation/resource_map.h"
#include "presentation/texture_resource.h"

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
// ignored and takes no second reference.
void LoadTextureList(ResourceMap<TextureResource>& map, ResourceManager& manager, const XmlElement& list);
void LoadFontList(ResourceMap<FontResource>& map, ResourceManager& manager, const XmlElement& list);
