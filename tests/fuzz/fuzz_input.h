#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class XmlElement;

// What the fuzz targets share. A target runs in a process of its own with its working
// directory in the build tree (the runner links "Data" there), so paths written into seed
// files, such as a font's "Data/Font/Main.png", resolve as they do in the game.
namespace fuzz {

// Writes the input as a file of that name into a folder of this process under the system's
// temporary directory (removed at exit) and returns its path, for readers that take a path.
// The log goes nowhere, so millions of refused inputs cost no disk.
std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name);

// Reads the input as the text of an XML file into the document; false when the reader
// refuses it. The log goes nowhere here too.
bool ReadXmlInput(const std::uint8_t* data, std::size_t size, XmlElement& document);

// An invariant of the target: a broken one ends the run as a finding.
void Check(bool condition);

}  // namespace fuzz
