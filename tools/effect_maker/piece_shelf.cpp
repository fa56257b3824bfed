/*
 * Reads an atlas's XML piece list into a map keyed by piece name. Each piece carries a copy of the
 * atlas's one texture entry, its own piece entry and a size taken from its Rect. Find then looks
 * pieces up by name. LoadAtlas fails unless the root has a Tex holding exactly one child and a
 * Piece list.
 */
#include "tools/effect_maker/piece_shelf.h"

#include <memory>

#include "engine/core/rect.h"
#include "engine/core/xml_element.h"

namespace {

// Only the element's name and attributes are copied.
XmlNode Copied(const XmlElement& element)
{
    XmlNode node{element.Name(), {}, {}};
    for (const XmlAttribute& attribute : element.Attributes())
        node.Set(attribute.name, attribute.value);
    return node;
}

}  // namespace

bool PieceShelf::LoadAtlas(const std::string& data_folder, const std::string& atlas)
{
    XmlElement document;
    if (!document.Load(data_folder + "/Texture/" + atlas + ".xml"))
        return false;
    const XmlElement* root = document.FindChild("Atlas");
    const XmlElement* textures = root ? root->FindChild("Tex") : nullptr;
    const XmlElement* pieces = root ? root->FindChild("Piece") : nullptr;
    if (textures == nullptr || pieces == nullptr || textures->Children().size() != 1)
        return false;
    const XmlNode texture = Copied(*textures->Children().front());
    for (const auto& entry : pieces->Children()) {
        // Width is right minus left and height bottom minus top.
        const Rect rect = ParseRect(entry->AttributeOr("Rect", ""));
        Add(entry->AttributeOr("Name", ""), {texture, Copied(*entry), static_cast<int>(rect.right - rect.left),
                                             static_cast<int>(rect.bottom - rect.top)});
    }
    // This counts pieces already on the shelf too, so a later atlas with an empty list still
    // returns true.
    return !pieces_.empty();
}

void PieceShelf::Add(const std::string& name, ShelfPiece piece)
{
    // emplace leaves an existing entry as it is, so when two pieces share a name the first one
    // added is kept.
    pieces_.emplace(name, std::move(piece));
}

const ShelfPiece* PieceShelf::Find(const std::string& name) const
{
    const auto found = pieces_.find(name);
    return found == pieces_.end() ? nullptr : &found->second;
}
