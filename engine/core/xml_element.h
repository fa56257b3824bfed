#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How a file came into a document: not at all, whole, or cut short (it ends inside a tag, a
// comment or an element never closed; the document holds what came before the cut).
enum class XmlLoad { kUnreadable, kWhole, kCutShort };

struct XmlAttribute {
    std::string name;
    std::string value;
};

// One element of the game's XML tree: a name, attributes in file order and owned children in
// file order. Names of elements and attributes are looked up ignoring ASCII case; an
// attribute may appear twice, and lookups find the first. A document is an element with an
// empty name whose children are the top-level elements of a file; Load and Save are called
// on it, and the document element itself is never written. Text content, entities and
// namespaces mean nothing here; values are kept verbatim.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(std::string name) : name_(std::move(name)) {}
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<XmlAttribute>& Attributes() const { return attributes_; }
    const std::vector<std::unique_ptr<XmlElement>>& Children() const { return children_; }

    // Appends without looking for an attribute of the same name.
    void AddAttribute(std::string name, std::string value);
    // Appends the child at the end and returns it.
    XmlElement* AddChild(std::unique_ptr<XmlElement> child);
    // Deletes the whole subtree without recursion, so deep nesting cannot exhaust the stack.
    void DeleteChildren();

    // The first child of that name; with after given, the first one that follows after
    // (null when after is not a child of this element). Walk all children of a name with
    // FindChild(name, previous) until it gives null: each step starts at previous, so the
    // walk costs one pass over the children.
    XmlElement* FindChild(std::string_view name, const XmlElement* after = nullptr) const;
    // How many children FindChild has compared by name on this thread so far: the cost of a
    // walk, which a test can measure without a clock.
    static std::uint64_t ChildrenCompared();
    // In a document, the root: the first child that is no "<?...?>" declaration; null when
    // there is none.
    const XmlElement* RootElement() const;
    // The value of the first attribute of that name, or null.
    const std::string* Attribute(std::string_view name) const;
    // A copy of that value, or fallback when there is no such attribute (an empty value
    // stays empty).
    std::string AttributeOr(std::string_view name, std::string_view fallback) const;

    // Replaces the children with the elements of the file. False (and no children) when the
    // file cannot be read (it is missing, no regular file, or its path holds a NUL byte);
    // malformed content is never an error. A file cut short keeps what came before the cut
    // and is named in the log.
    bool Load(const std::string& path);
    // Load for a reader that decides itself what a file cut short is worth: it is told
    // apart, and not logged.
    XmlLoad LoadDocument(const std::string& path);
    // The log line of a file read cut short, for readers that feed the bytes themselves.
    static void LogCutShort(const std::string& path);
    // Writes the children, tab-indented, replacing the file only when all of it was written.
    bool Save(const std::string& path) const;

private:
    std::string name_;
    std::vector<XmlAttribute> attributes_;
    std::vector<std::unique_ptr<XmlElement>> children_;
    std::size_t position_ = 0;  // among its parent's children
};
