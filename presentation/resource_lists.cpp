/*
 * Reads texture and font list elements and takes each named file into the owner's map through the
 * resource manager; texture children first set the device colour key.
 */
#include "presentation/resource_lists.h"

#include "engine/color.h"
#include "engine/graphics_device.h"
#include "engine/xml_element.h"

namespace {

// The element's Trans parsed as a colour, or the fallback when the attribute is absent or empty.
std::uint32_t ColorKeyOr(const XmlElement& element, std::uint32_t fallback)
{
    const std::string* trans = element.Attribute("Trans");
    return trans && !trans->empty() ? ParseColor(*trans).Argb() : fallback;
}

}  // namespace

void LoadTextureList(ResourceMap<TextureResource>& map, ResourceManager& manager, const XmlElement& list)
{
    const std::uint32_t list_key = ColorKeyOr(list, 0);
    for (const auto& child : list.Children()) {
        // Set before the child's load so a newly loaded texture takes it; it is set even for a
        // child without a Path, and skipped when there is no device.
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
