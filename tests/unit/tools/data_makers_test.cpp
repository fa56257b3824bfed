#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(DataMakers, ReproduceTheCommittedFiles)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path out = fs::temp_directory_path() / ("quill_data_makers_" + std::to_string(stamp));
    fs::remove_all(out);
    auto define = [](const char* name, const std::string& value) { return std::string(" \"-D") + name + "=" + value + "\""; };
    const std::string command = std::string("\"") + QUILL_CMAKE + "\"" + define("FONT_MAKER", QUILL_FONT_MAKER) +
                                define("TEXTURE_MAKER", QUILL_TEXTURE_MAKER) + define("SOUND_MAKER", QUILL_SOUND_MAKER) +
                                define("ATLAS_MAKER", QUILL_ATLAS_MAKER) + define("SFX_MAKER", QUILL_SFX_MAKER) +
                                define("MUSIC_MAKER", QUILL_MUSIC_MAKER) + define("EFFECT_MAKER", QUILL_EFFECT_MAKER) +
                                define("SOURCE_DIR", QUILL_SOURCE_DIR) + define("OUT", out.string()) + " -P \"" +
                                QUILL_MAKE_DATA_SCRIPT + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path committed = fs::path(QUILL_SOURCE_DIR) / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative << " is made but not committed";
        EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(committed)) << relative << " differs from the committed file";
        ++compared;
    }
    EXPECT_GE(compared, 10);
    fs::remove_all(out);
}
