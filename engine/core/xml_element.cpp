/*
 * Holds one element of an XML tree, with its attributes and the children it owns, and loads and
 * saves whole documents. Loading clears the children, reads the file through
 * platform::ReadRegularFile and feeds the bytes to an XmlReader that builds the tree under this
 * element. Saving renders the tree with WriteXmlText and passes the text to WriteFileSafely. Each
 * child records its index in its parent, which lets FindChild resume after a given child.
 */
#include "engine/core/xml_element.h"

#include "engine/core/log.h"
#include "engine/core/safe_file_write.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_reader.h"
#include "engine/core/xml_writer.h"
#include "platform/regular_file.h"

#include <new>

namespace {

// Counts the name comparisons made by FindChild; each thread keeps its own count.
thread_local std::uint64_t children_compared = 0;

}  // namespace

XmlElement::~XmlElement()
{
    DeleteChildren();
}

void XmlElement::AddAttribute(std::string name, std::string value)
{
    attributes_.push_back(XmlAttribute{std::move(name), std::move(value)});
}

XmlElement* XmlElement::AddChild(std::unique_ptr<XmlElement> child)
{
    if (child == nullptr)
        return nullptr;
    // The child's index is kept so that FindChild can continue after it without a search.
    child->position_ = children_.size();
    children_.push_back(std::move(child));
    return children_.back().get();
}

void XmlElement::DeleteChildren()
{
    // Children are freed from an explicit stack instead of by recursion, so a very deep tree
    // cannot exhaust the call stack. Each element's children move to the stack before it dies, so
    // its own destructor finds nothing left to free.
    std::vector<std::unique_ptr<XmlElement>> pending = std::move(children_);
    children_.clear();
    while (!pending.empty()) {
        std::unique_ptr<XmlElement> element = std::move(pending.back());
        pending.pop_back();
        for (auto& child : element->children_)
            pending.push_back(std::move(child));
        element->children_.clear();
    }
}

XmlElement* XmlElement::FindChild(std::string_view name, const XmlElement* after) const
{
    auto it = children_.begin();
    if (after != nullptr) {
        // Found from its own position, not by a search: a walk over all children of a name
        // stays linear in the number of children.
        const std::size_t position = after->position_;
        // A child of another element, or one no longer at its recorded index, gives nullptr.
        if (position >= children_.size() || children_[position].get() != after)
            return nullptr;
        it += static_cast<std::ptrdiff_t>(position + 1);
    }
    for (; it != children_.end(); ++it) {
        ++children_compared;
        if (EqualsIgnoreCase((*it)->name_, name))
            return it->get();
    }
    return nullptr;
}

std::uint64_t XmlElement::ChildrenCompared()
{
    return children_compared;
}

const XmlElement* XmlElement::RootElement() const
{
    for (const auto& child : children_) {
        // Children whose name starts with '?' are skipped; a child with an empty name counts as
        // the root.
        if (child->name_.empty() || child->name_[0] != '?')
            return child.get();
    }
    return nullptr;
}

const std::string* XmlElement::Attribute(std::string_view name) const
{
    // When names repeat, the first matching attribute wins.
    for (const XmlAttribute& attribute : attributes_)
        if (EqualsIgnoreCase(attribute.name, name))
            return &attribute.value;
    return nullptr;
}

std::string XmlElement::AttributeOr(std::string_view name, std::string_view fallback) const
{
    const std::string* value = Attribute(name);
    return value != nullptr ? *value : std::string(fallback);
}

bool XmlElement::Load(const std::string& path)
{
    const XmlLoad load = LoadDocument(path);
    // A file cut short still counts as loaded, because what came before the cut was read; the cut
    // is only logged.
    if (load == XmlLoad::kCutShort)
        LogCutShort(path);
    return load != XmlLoad::kUnreadable;
}

void XmlElement::LogCutShort(const std::string& path)
{
    Log::Write("△ \"%s\" ends inside a tag, a comment or an open element: it is cut short, and what comes "
               "before the cut is read",
               path.c_str());
}

XmlLoad XmlElement::LoadDocument(const std::string& path)
{
    // The children are cleared first, so a failed load leaves the element with none.
    DeleteChildren();
    std::string bytes;
    if (platform::ReadRegularFile(path, bytes) != platform::FileRead::kRead)
        return XmlLoad::kUnreadable;
    XmlReader reader(*this, path);
    if (!reader.Feed(bytes))
        return XmlLoad::kUnreadable;
    return reader.EndsCutShort() ? XmlLoad::kCutShort : XmlLoad::kWhole;
}

bool XmlElement::Save(const std::string& path) const
{
    std::string text;
    try {
        text = WriteXmlText(*this);
    } catch (const std::bad_alloc&) {
        // Indentation grows with the square of the depth: a tree nested deep enough has no
        // text that fits in memory.
        Log::Write("File not written, too large to hold: %s", path.c_str());
        return false;
    }
    return WriteFileSafely(path, text);
}
