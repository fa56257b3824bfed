#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class XmlElement;

// The tolerant reader behind XmlElement::Load. It scans bytes one at a time:
// - Outside a tag everything but '<' is ignored (text content, white space).
// - A tag runs to the first '>' outside quotes ('…' or "…"); "<!" starts a comment instead,
//   which ends at the first '>' right after a '-' (so a DOCTYPE swallows the file up to the
//   next "->").
// - "</…>" closes the innermost open element whatever name it gives; one at document level
//   is ignored. "<…/>" and declarations "<?…?>" close themselves; every other element stays
//   open until closed or the end of the file.
// - Inside a tag: the name runs to white space or '/'; attributes are name, '=' and a value,
//   quoted or not, with white space allowed around '='. A quoted value ends only at its own
//   quote character and may be empty; an attribute name without a value is dropped; "<>"
//   makes an element with an empty name. There are no entities and no escapes.
// Bytes of UTF-8 characters are never markup, so they pass into names and values unchanged.
//
// What a file can make is bounded by what it costs: an element costs one, each attribute one
// and every 64 bytes of its tag one more. Once a file would cost more than kMaxCost the rest
// of it is dropped; a tag longer than kMaxTagBytes keeps its place in the tree as an element
// without a name or attributes, so the elements around it read as written. Each of the two
// is logged once for the file, with the name the reader was given.
//
// Bytes that stop inside a tag, a comment or an element never closed are a file cut short:
// the tree holds what came before the cut, and EndsCutShort tells the caller, who decides
// what that means for its file (the reader does not log it).
class XmlReader {
public:
    // Over fifty times the elements of the largest file of the game's own data.
    static constexpr std::size_t kMaxCost = std::size_t{1} << 20;
    // Over a thousand times the longest tag of the game's own data.
    static constexpr std::size_t kMaxTagBytes = std::size_t{1} << 20;

    explicit XmlReader(XmlElement& document, std::string source = "");

    // False when an element could not be allocated (reported as a fatal error).
    bool Feed(std::string_view bytes);

    // True when the bytes fed so far end inside a tag, a comment or an open element. A file
    // whose rest was dropped for its cost is not reported again here.
    bool EndsCutShort() const;

    // Builds one element from the text between '<' and '>'.
    static void ParseTag(std::string_view tag, XmlElement& element);

private:
    enum class Mode { kOutside, kTag, kComment };

    bool EndTag();
    void AppendToTag(char c);
    // Takes the element's cost when the file's budget holds it.
    bool Spend(const XmlElement& element);

    std::vector<XmlElement*> open_;
    Mode mode_ = Mode::kOutside;
    char quote_ = 0;
    bool first_after_open_ = false;
    char previous_ = 0;
    std::string tag_;
    bool tag_cut_ = false;  // the current tag passed kMaxTagBytes
    std::string source_;
    std::size_t cost_ = 0;
    bool dropped_ = false;
    bool tag_cut_logged_ = false;
};
