#pragma once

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
class XmlReader {
public:
    explicit XmlReader(XmlElement& document);

    // False when an element could not be allocated (reported as a fatal error).
    bool Feed(std::string_view bytes);

    // Builds one element from the text between '<' and '>'.
    static void ParseTag(std::string_view tag, XmlElement& element);

private:
    enum class Mode { kOutside, kTag, kComment };

    bool EndTag();

    std::vector<XmlElement*> open_;
    Mode mode_ = Mode::kOutside;
    char quote_ = 0;
    bool first_after_open_ = false;
    char previous_ = 0;
    std::string tag_;
};
