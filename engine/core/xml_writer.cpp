#include "engine/core/xml_writer.h"

#include "engine/core/xml_element.h"

namespace {

constexpr std::size_t kWrapLength = 80;

void WriteElement(const XmlElement& element, int depth, std::string& out)
{
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    out += indent;
    out += '<';
    out += element.Name();
    std::size_t counted = 0;
    for (const XmlAttribute& attribute : element.Attributes()) {
        out += ' ';
        out += attribute.name;
        out += " = \"";
        out += attribute.value;
        out += '"';
        counted += attribute.name.size() + attribute.value.size();
        if (counted >= kWrapLength) {
            out += '\n';
            out += indent;
            out += '\t';
            counted = 0;
        }
    }
    if (element.Children().empty()) {
        out += " />\n";
        return;
    }
    out += ">\n";
    for (const auto& child : element.Children())
        WriteElement(*child, depth + 1, out);
    out += indent;
    out += "</";
    out += element.Name();
    out += ">\n";
}

}  // namespace

std::string WriteXmlText(const XmlElement& document)
{
    std::string out;
    for (const auto& child : document.Children())
        WriteElement(*child, 0, out);
    return out;
}
