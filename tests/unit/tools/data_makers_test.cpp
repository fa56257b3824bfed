/*
 * Runs the data-making CMake script, with each maker tool and the contact-sheet tool passed in as
 * -D definitions, and has it write into a scratch folder. Every file it makes must exist in the
 * source tree with the same bytes. Each PNG directly under Data/Texture and Data/Font must also
 * have a contact sheet of the same name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Bytes are read unchanged in binary mode, so line endings are compared as well.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(DataMakers, ReproduceTheCommittedFiles)
{
    const TemporaryFolder scratch;
    const fs::path out = scratch / "made";
    const fs::path contact = scratch / "contact";
    // Each definition is quoted so a path with spaces stays one argument.
    auto define = [](const char* name, const std::string& value) { return std::string(" \"-D") + name + "=" + value + "\""; };
    const std::string command = std::string("\"") + QUILL_CMAKE + "\"" + define("FONT_MAKER", QUILL_FONT_MAKER) +
                                define("TEXTURE_MAKER", QUILL_TEXTURE_MAKER) + define("SOUND_MAKER", QUILL_SOUND_MAKER) +
                                define("ATLAS_MAKER", QUILL_ATLAS_MAKER) + define("SFX_MAKER", QUILL_SFX_MAKER) +
                                define("MUSIC_MAKER", QUILL_MUSIC_MAKER) + define("SHIP_PAINTER", QUILL_SHIP_PAINTER) +
                                define("EFFECT_MAKER", QUILL_EFFECT_MAKER) +
                                define("CONTACT_SHEET", QUILL_CONTACT_SHEET) +
                                define("SOURCE_DIR", QUILL_SOURCE_DIR) + define("OUT", out.string()) +
                                define("CONTACT", contact.string()) + " -P \"" + QUILL_MAKE_DATA_SCRIPT + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    // Only made files are compared; a committed file the script does not make is not looked at.
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path committed = fs::path(QUILL_SOURCE_DIR) / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative << " is made but not committed";
        EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(committed)) << relative << " differs from the committed file";
        ++compared;
    }
    // Requires at least ten, so a run that makes almost nothing does not pass.
    EXPECT_GE(compared, 10);

    for (const char* kind : {"Texture", "Font"}) {
        int sheets = 0;
        for (const auto& entry : fs::directory_iterator(out / "Data" / kind)) {
            if (entry.path().extension() != ".png")
                continue;
            EXPECT_TRUE(fs::is_regular_file(contact / kind / entry.path().filename()))
                << entry.path().filename() << " has no contact sheet";
            ++sheets;
        }
        EXPECT_GT(sheets, 0) << kind;
    }
}
