/*
 * Reads an indicator file into IndicateData. Load parses the XML file and hands it to Read, which
 * finds the root element and reads several parts from it: the Indicate element's sprite,
 * animations, position and opening state; the marker, spin and line-graph lists; and the texture
 * and piece lists. Entries are kept in maps by bone, and each Find method looks its key up in one
 * of those maps. The sprite frames and textures are acquired through the resource manager while
 * reading and released again in the destructor.
 */
#include "presentation/hud/indicate_data.h"

#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"
#include "presentation/resource/resource_manager.h"

namespace {

// The root is the first child whose name is empty or does not start with '?', so a leading "<?xml
// ...?>" declaration is skipped. The result is null when there are no children or every child is a
// declaration, and Read then leaves every field at its default.
const XmlElement* DocumentRoot(const XmlElement& document)
{
    for (const auto& child : document.Children())
        if (child->Name().empty() || child->Name()[0] != '?')
            return child.get();
    return nullptr;
}

// Every child of the list, whatever its name, is one entry, kept by its bone.
template <typename Entry, typename ReadEntry>
void ReadEntries(const XmlElement* list, std::map<ShortKey, Entry>& entries, ReadEntry read)
{
    // A list that FindChild did not find adds no entries.
    if (!list)
        return;
    for (const auto& child : list->Children()) {
        Entry entry = read(*child);
        // emplace never replaces a key already present, so when two entries name the same bone the
        // one read first stays.
        entries.emplace(entry.bone, entry);
    }
}

template <typename Entry>
const Entry* FindEntry(const std::map<ShortKey, Entry>& entries, const ShortKey& bone)
{
    auto found = entries.find(bone);
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace

// Gives back the sprite frames and textures acquired through the manager while reading.
IndicateData::~IndicateData()
{
    ReleaseAllInMap(sprite_frames_);
    ReleaseAllInMap(textures_);
}

bool IndicateData::Load(const std::string& path, ResourceManager& manager)
{
    XmlElement document;
    // A file that does not load reports false and leaves the data as it was. Read has no failure
    // result, so a file that loads but lacks every element still gives true.
    if (!document.Load(path))
        return false;
    Read(document, manager);
    return true;
}

void IndicateData::Read(const XmlElement& document, ResourceManager& manager)
{
    const XmlElement* root = DocumentRoot(document);
    if (!root)
        return;
    // Without an Indicate element sprite_ stays empty and init_open_ stays true.
    if (const XmlElement* indicate = root->FindChild("Indicate"))
        ReadIndicate(*indicate, manager);
    ReadEntries(root->FindChild("Marker"), markers_, ReadIndicateMarker);
    ReadEntries(root->FindChild("Spin"), spins_, ReadIndicateSpin);
    ReadEntries(root->FindChild("LineGraph"), line_graphs_, ReadIndicateLineGraph);
    if (const XmlElement* list = root->FindChild("Tex"))
        LoadTextureList(textures_, manager, *list);
    if (const XmlElement* list = root->FindChild("Piece"))
        LoadPieceList(pieces_, *list);
}

void IndicateData::ReadIndicate(const XmlElement& element, ResourceManager& manager)
{
    if (const std::string* path = element.Attribute("Sprite"))
        sprite_ = AcquireIntoMap(sprite_frames_, *path, manager);
    open_anime_ = ParseShortKey(element.AttributeOr("OpenAnime", ""));
    close_anime_ = ParseShortKey(element.AttributeOr("CloseAnime", ""));
    pos_ = ParseVec2(element.AttributeOr("Pos", ""));
    init_open_ = ParseBool(element.AttributeOr("InitOpen", "true"));
}

const SpriteFrameFile* IndicateData::FindSpriteFrame(const ShortKey& key) const
{
    return FindByKey(sprite_frames_, key);
}

const Texture* IndicateData::FindTexture(const ShortKey& key) const
{
    return FindByKey(textures_, key);
}

const Tov::Piece* IndicateData::FindPiece(const ShortKey& key) const
{
    auto found = pieces_.find(key);
    // PieceMap holds its pieces by pointer, so the result is the held piece rather than the map's
    // value.
    return found == pieces_.end() ? nullptr : found->second.get();
}

const IndicateMarkerData* IndicateData::FindMarker(const ShortKey& bone) const
{
    return FindEntry(markers_, bone);
}

const IndicateSpinData* IndicateData::FindSpin(const ShortKey& bone) const
{
    return FindEntry(spins_, bone);
}

const IndicateLineGraphData* IndicateData::FindLineGraph(const ShortKey& bone) const
{
    return FindEntry(line_graphs_, bone);
}
