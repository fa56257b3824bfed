// Runs under a file size limit of a few kilobytes (see CMakeLists.txt), which stands in for a
// full disk: a write past the limit fails the way a write to a full disk does.
#include "engine/core/xml_element.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(XmlElement, SaveOnAFullDiskFailsAndKeepsTheOldFile)
{
    TemporaryFolder folder;
    const fs::path path = folder / "SaveData.xml";
    WriteFile(path, "<Old />\n");

    {
        std::ofstream probe(folder / "probe", std::ios::binary);
        probe << std::string(64 * 1024, 'p') << std::flush;
        ASSERT_FALSE(probe.good()) << "the file size limit is not in effect";
    }

    XmlElement document;
    XmlElement* save = document.AddChild(std::make_unique<XmlElement>("SaveData"));
    for (int i = 0; i < 2000; ++i)
        save->AddChild(std::make_unique<XmlElement>("Record"))->AddAttribute("Score", "1234567890");
    EXPECT_FALSE(document.Save(path.string()));

    EXPECT_EQ(ReadFile(path), "<Old />\n");
    EXPECT_FALSE(fs::exists(folder / "SaveData.xml.tmp"));
}
