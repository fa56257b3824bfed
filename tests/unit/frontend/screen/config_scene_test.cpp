// The options screen inside the game root, without a window or input devices.
#include "frontend/screen/config_scene.h"

#include "engine/core/log.h"
#include "engine/input/config.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_manager.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class ConfigSceneTest : public ::testing::Test {
protected:
    ConfigSceneTest() { Log::Open("Log.txt"); }
    ~ConfigSceneTest() override { DestroyGame(); }

    // The name of the scene the options screen asks for within `frames`, or "".
    std::string RunFrames(int frames)
    {
        CreateGame();
        SceneManager& scenes = *GetGame()->GetSceneManager();
        scenes.SetNext(std::make_unique<ConfigScene>());
        for (int frame = 0; frame < frames; ++frame) {
            GetGame()->Update();
            if (scenes.GetNext())
                return scenes.GetNext()->GetName().Text();
        }
        return "";
    }

    ScratchDirectory scratch_;
};

TEST_F(ConfigSceneTest, WithoutItsMenuTheScreenReturnsToTheTitleAndWritesNothing)
{
    EXPECT_EQ(RunFrames(5), "Title");
    EXPECT_FALSE(fs::exists("Config.xml")) << "nothing was edited";
}

TEST_F(ConfigSceneTest, WithItsMenuTheScreenStaysUntilTheMainPageCloses)
{
    fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
    EXPECT_EQ(RunFrames(60), "");
    EXPECT_FALSE(fs::exists("Config.xml"));
}

}  // namespace
