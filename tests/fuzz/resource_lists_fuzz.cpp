// Texture, font and piece lists from any bytes: every top-level element of the input is read
// as each kind of list, into one owner's maps on the resource cache, then given back.
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "presentation/resource/resource_lists.h"
#include "tests/support/graphics_test_support.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FakeGraphics fake;
    XmlElement document;
    XmlReader reader(document);
    if (!reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    {
        ResourceManager manager(&fake.Device());
        ResourceMap<TextureResource> textures;
        ResourceMap<FontResource> fonts;
        PieceMap pieces;
        for (const auto& list : document.Children()) {
            LoadTextureList(textures, manager, *list);
            LoadFontList(fonts, manager, *list);
            LoadPieceList(pieces, *list);
        }
        ReleaseAllInMap(textures);
        ReleaseAllInMap(fonts);
    }
    fake.device->records.clear();
    fake.device->textures.clear();
    return 0;
}
