// Files that do not load, asked for again and again through the cache with the real
// loaders: each is read once and its cause logged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "presentation/resource/font_resource.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/resource/texture_resource.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/log_lines.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// Keeps the first half of the bytes: a 100-byte file becomes its first 50, a file cut short in the
// middle of its data.
std::string Half(const fs::path& file)
{
    const std::string whole = ReadFile(file);
    return whole.substr(0, whole.size() / 2);
}

TEST(FailedLoads, EachFileIsLoggedOnceHoweverOftenItIsAskedFor)
{
    ScratchDirectory scratch;
    const fs::path data = fs::path(QUILL_SOURCE_DIR) / "tests/fixtures/data";
    // HalfTex.png and HalfSnd.wav are genuine files cut in half. HalfFnt.xml stops before its tag
    // closes. TexFont.xml is well formed but names the cut texture.
    WriteFile("HalfTex.png", Half(GraphicsFixture("odd_size.png")));
    WriteFile("HalfSnd.wav", Half(data / "Sound/Beep.wav"));
    WriteFile("HalfFnt.xml", "<Header Tex=\"HalfTex.png\" Size=\"8,8\"");
    WriteFile("TexFont.xml", "<Header Tex=\"HalfTex.png\" Size=\"8,8\" />");
    FakeGraphics fake;
    struct Case {
        const char* path;
        std::vector<const char*> lines;  // the starts of its log lines, one per cause
        std::function<Resource*(ResourceManager&, const char*)> load;
    };
    const auto texture = [](ResourceManager& cache, const char* path) -> Resource* {
        return cache.LoadOrShare<TextureResource>(path);
    };
    const auto sound = [](ResourceManager& cache, const char* path) -> Resource* {
        return cache.LoadOrShare<SoundResource>(path);
    };
    const auto font = [](ResourceManager& cache, const char* path) -> Resource* {
        return cache.LoadOrShare<FontResource>(path);
    };
    // Each case names a file and the start of every log line it must cause. HalfFnt.xml causes two
    // lines: the parser's warning and the font's failure.
    const Case cases[] = {
        {"Missing.png", {"×テクスチャ読み込み失敗 [Missing.png]: missing"}, texture},
        {"HalfTex.png", {"×テクスチャ読み込み失敗 [HalfTex.png]: cut short"}, texture},
        {"Missing.wav", {"×サウンドファイル読み込み失敗 [Missing.wav]: "}, sound},
        {"HalfSnd.wav", {"×サウンドファイル読み込み失敗 [HalfSnd.wav]: "}, sound},
        {"Missing.xml", {"×フォント読み込み失敗 [Missing.xml]: missing"}, font},
        {"HalfFnt.xml",
         {"△ \"HalfFnt.xml\" ends inside a tag, a comment or an open element", "×フォント読み込み失敗 [HalfFnt.xml]: no Header"},
         font},
        {"TexFont.xml", {"×フォント読み込み失敗 [TexFont.xml]: its texture did not load [HalfTex.png]"}, font},
    };
    for (const Case& c : cases) {
        Log::Open("Log.txt");
        // Each case gets a new cache, so a failure one case leaves in the cache does not hide a
        // load in the next. TexFont.xml reads HalfTex.png afresh.
        ResourceManager cache(&fake.Device());
        // Ten requests must all fail. The log check below then shows how many times the file was
        // read and reported.
        for (int request = 0; request < 10; ++request)
            EXPECT_EQ(c.load(cache, c.path), nullptr) << c.path;
        // Only lines containing this case's path are counted. The cut texture's own line in the
        // TexFont.xml case names just HalfTex.png, so it is not counted.
        const auto lines = LogLinesWith("Log.txt", c.path);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.path << ":\n" << ReadFile("Log.txt");
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
    }
    Log::Open("");
}

}  // namespace
