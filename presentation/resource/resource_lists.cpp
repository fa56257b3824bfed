/*
 * Reads the resource list elements shared by data files. Textures and fonts are loaded or shared
 * through the cache into the owner's maps, while pieces are built directly into the owner's piece
 * map. LoadResourceLists runs the three loaders in order, so the textures are requested before the
 * pieces that name them by key.
 */
#include "presentation/resource/resource_lists.h"

#include "engine/core/color.h"
#include "engine/graphics/graphics_device.h"
#include "engine/core/rect.h"
#include "engine/core/text_parse.h"
#include "engine/core/vec2.h"
#include "engine/core/xml_element.h"

namespace {

std::uint32_t ColorKeyOr(const XmlElement& element, std::uint32_t fallback)
{
    const std::string* trans = element.Attribute("Trans");
    // An absent or empty Trans yields the fallback, so a child inherits the list's key and the
    // list itself defaults to 0.
    return trans && !trans->empty() ? ParseColor(*trans).Argb() : fallback;
}

std::unique_ptr<Tov::Piece> MakePiece(const XmlElement& entry, const ShortKey& texture)
{
    const std::string& kind = entry.Name();
    // Element names are compared without case, so rect, RECT and Rect all make a rectangle piece.
    if (EqualsIgnoreCase(kind, "Rect"))
        return std::make_unique<Tov::RectPiece>(texture, ParseRect(entry.AttributeOr("Rect", "")));
    if (EqualsIgnoreCase(kind, "Page")) {
        return std::make_unique<Tov::PagePiece>(texture, ParseRect(entry.AttributeOr("Rect", "")),
                                                ParseVec2(entry.AttributeOr("Stride", "")),
                                                ParseInt(entry.AttributeOr("Line", "")),
                                                ParseInt(entry.AttributeOr("Max", "")));
    }
    if (EqualsIgnoreCase(kind, "Array")) {
        std::vector<Rect> rects;
        for (const auto& child : entry.Children()) {
            const std::string rect = child->AttributeOr("Rect", "");
            // Children without a Rect are skipped rather than read as an empty rectangle.
            if (!rect.empty())
                rects.push_back(ParseRect(rect));
        }
        // An Array with no usable rectangles falls through and makes no piece.
        if (!rects.empty())
            return std::make_unique<Tov::ArrayPiece>(texture, std::move(rects));
    }
    return nullptr;
}

}  // namespace

void LoadTextureList(ResourceMap<TextureResource>& map, ResourceManager& manager, const XmlElement& list)
{
    const std::uint32_t list_key = ColorKeyOr(list, 0);
    for (const auto& child : list.Children()) {
        // The key is set on the device before each child loads, so that texture's load sees it;
        // with no device nothing is set.
        if (GraphicsDevice* device = manager.Device())
            device->SetColorKey(ColorKeyOr(*child, list_key));
        const std::string path = child->AttributeOr("Path", "");
        if (!path.empty())
            AcquireIntoMap(map, path, manager);
    }
}

void LoadFontList(ResourceMap<FontResource>& map, ResourceManager& manager, const XmlElement& list)
{
    for (const auto& child : list.Children()) {
        const std::string path = child->AttributeOr("Path", "");
        if (!path.empty())
            AcquireIntoMap(map, path, manager);
    }
}

void LoadPieceList(PieceMap& pieces, const XmlElement& list)
{
    for (const auto& child : list.Children()) {
        const ShortKey name = ParseShortKey(child->AttributeOr("Name", ""));
        // The duplicate check runs before MakePiece, so a repeated name builds nothing and the
        // first piece stays.
        if (name.IsZero() || pieces.count(name) != 0)
            continue;
        if (auto piece = MakePiece(*child, ParseShortKey(child->AttributeOr("Tex", ""))))
            pieces.emplace(name, std::move(piece));
    }
}

void LoadResourceLists(const XmlElement& root, ResourceMap<TextureResource>& textures,
                       ResourceMap<FontResource>& fonts, PieceMap& pieces, ResourceManager& manager)
{
    if (const XmlElement* list = root.FindChild("Tex"))
        LoadTextureList(textures, manager, *list);
    if (const XmlElement* list = root.FindChild("Font"))
        LoadFontList(fonts, manager, *list);
    if (const XmlElement* list = root.FindChild("Piece"))
        LoadPieceList(pieces, *list);
}
