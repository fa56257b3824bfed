// The play-result and record screens inside the game root, without a window: they stay while
// their page is open, and go back to the title at once when their menu file is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// A game root in a scratch folder; with_data links the project's Data/ into it.
class ResultSceneTest : public ::testing::Test {
protected:
    void StartGame(bool with_data)
    {
        Log::Open("Log.txt");
        if (with_data)
            fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
        CreateGame();
        GetGame()->Update();
    }
    ~ResultSceneTest() override { DestroyGame(); }

    // Runs the scene until it asks for another, at most `frames`: the name asked for or "".
    std::string RunUntilItLeaves(std::unique_ptr<Scene> scene, int frames)
    {
        SceneManager& scenes = *GetGame()->GetSceneManager();
        scenes.SetNext(std::move(scene));
        for (int frame = 0; frame < frames; ++frame) {
            GetGame()->Update();
            if (scenes.GetNext())
                return scenes.GetNext()->GetName().Text();
        }
        return "";
    }

    static std::string LogText()
    {
        std::ifstream file(Log::Path());
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    ScratchDirectory scratch_;
};

std::unique_ptr<Scene> MakeScreen(const std::string& which)
{
    if (which == "PlayResult")
        return MakePlayResultScene(PlayRecord(), {AreaResult()});
    return MakeRecordScene();
}

TEST_F(ResultSceneTest, AScreenStaysWhileItsPageIsOpen)
{
    StartGame(true);
    for (const char* which : {"PlayResult", "Record"}) {
        EXPECT_EQ(RunUntilItLeaves(MakeScreen(which), 120), "") << which;
        EXPECT_EQ(GetGame()->GetSceneManager()->GetCurrent()->GetName(), ShortKey(which)) << which;
    }
}

TEST_F(ResultSceneTest, AScreenWithoutItsMenuFileLogsItAndGoesBackToTheTitle)
{
    StartGame(false);
    const struct {
        const char* which;
        const char* path;
    } cases[] = {{"PlayResult", "Data/Menu/PlayResult.xml"}, {"Record", "Data/Menu/Record.xml"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunUntilItLeaves(MakeScreen(c.which), 3), "Title") << c.which;
        EXPECT_NE(LogText().find(std::string("\"") + c.path + "\" could not be loaded"), std::string::npos) << c.which;
    }
}

}  // namespace
