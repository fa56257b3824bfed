#include "engine/core/xml_writer.h"

#include "engine/core/xml_element.h"

#include <vector>

namespace {

constexpr std::size_t kWrapLength = 80;

void WriteIndent(std::size_t depth, std::string& out)
{
    out.append(depth, '\t');
}

// "<Name a = "1"" with its line breaks, up to where the tag closes.
void WriteOpening(const XmlElement& element, std::size_t depth, std::string& out)
{
    WriteIndent(depth, out);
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
            WriteIndent(depth + 1, out);
            counted = 0;
        }
    }
}

void WriteClosing(const XmlElement& element, std::size_t depth, std::string& out)
{
    WriteIndent(depth, out);
    out += "</";
    out += element.Name();
    out += ">\n";
}

// An element being written and the next of its children to write.
struct OpenElement {
    const XmlElement* element;
    std::size_t next_child;
};

}  // namespace

std::string WriteXmlText(const XmlElement& document)
{
    // A stack of open elements instead of recursion, so a deep tree (which the reader takes
    // without limit) cannot exhaust the call stack.
    std::string out;
    std::vector<OpenElement> open{{&document, 0}};
    while (!open.empty()) {
        OpenElement& top = open.back();
        const auto& children = top.element->Children();
        if (top.next_child == children.size()) {
            if (open.size() > 1)
                WriteClosing(*top.element, open.size() - 2, out);
            open.pop_back();
            continue;
        }
        const XmlElement& child = *children[top.next_child++];
        const std::size_t depth = open.size() - 1;
        WriteOpening(child, depth, out);
        if (child.Children().empty()) {
            out += " />\n";
            continue;
        }
        out += ">\n";
        open.push_back({&child, 0});
    }
    return out;
}
