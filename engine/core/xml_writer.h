#pragma once

#include <string>

class XmlElement;

// The text XmlElement::Save writes: every child of the document at depth 0, each element on
// a line of its own after one tab per depth level, as
//   <Name a = "1" b = "2" />        (no children)
//   <Name a = "1">  …children…  </Name>
// Once the names and values of a tag's attributes reach 80 bytes in total, a line break and
// depth + 1 tabs follow that attribute and the count starts again. Lines end in LF; values
// are written verbatim, so one holding a double quote does not read back. Any depth is
// written without recursion.
std::string WriteXmlText(const XmlElement& document);
