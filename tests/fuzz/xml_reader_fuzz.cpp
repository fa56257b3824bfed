// The XML reader on any bytes: it must build a tree (or stop at an allocation failure) and
// free it, whatever the nesting, quoting or encoding.
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlElement document;
    XmlReader reader(document);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Fed in two pieces, so a tag or comment split across reads is exercised as well.
    const std::size_t half = size / 2;
    if (reader.Feed(bytes.substr(0, half)))
        reader.Feed(bytes.substr(half));
    for (const XmlElement* child = document.FindChild("Header"); child; child = document.FindChild("Header", child))
        child->AttributeOr("Tex", "");
    document.DeleteChildren();
    return 0;
}
