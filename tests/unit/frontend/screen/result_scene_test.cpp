// The play-result and record screens inside the game root, without a window: they stay while
// their page is open, close it on Ok or Cancel, and go back to the title at once when their
// menu file is missing (reported as fatal).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/input/config.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "tests/support/default_keys.h"
#include "tests/support/recorded_error_boxes.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_input.h"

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
        GetGame()->SetMenuInput(InputDevices{&config_, input_.manager.get()});
        GetGame()->Update();
    }
    ~ResultSceneTest() override { DestroyGame(); }

    // Runs the scene until it asks for another, at most `frames`: the name asked for or "".
    // The key is held in the frame after `press_at` frames (none: 0).
    std::string RunUntilItLeaves(std::unique_ptr<Scene> scene, int frames, int key = 0, int press_at = 0)
    {
        SceneManager& scenes = *GetGame()->GetSceneManager();
        scenes.SetNext(std::move(scene));
        for (int frame = 0; frame < frames; ++frame) {
            input_.keys = {};
            if (key != 0 && frame == press_at)
                input_.keys[static_cast<std::size_t>(key)] = true;
            input_.Step();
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
    Config config_;
    ScriptedInput input_;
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

TEST_F(ResultSceneTest, OkOrCancelClosesThePageAndGoesBackToTheTitle)
{
    StartGame(true);
    const struct {
        int key;
        const char* next;
    } keys[] = {{kKeyOk, "Title"}, {kKeyCancel, "Title"}, {kKeyPause, ""}};
    for (const char* which : {"PlayResult", "Record"}) {
        for (const auto& c : keys)
            EXPECT_EQ(RunUntilItLeaves(MakeScreen(which), 90, c.key, 40), c.next) << which << ", key " << c.key;
    }
}

TEST_F(ResultSceneTest, AScreenWithoutItsMenuFileLogsItAndGoesBackToTheTitle)
{
    RecordedErrorBoxes boxes;
    StartGame(false);
    const struct {
        const char* which;
        const char* path;
    } cases[] = {{"PlayResult", "Data/Menu/PlayResult.xml"}, {"Record", "Data/Menu/Record.xml"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RunUntilItLeaves(MakeScreen(c.which), 3), "Title") << c.which;
        EXPECT_NE(LogText().find(std::string("\"") + c.path + "\" could not be loaded"), std::string::npos) << c.which;
    }
    ASSERT_EQ(boxes.texts.size(), 3u) << "one fatal report each, the first one the title's";
    EXPECT_NE(boxes.texts[1].find("PlayResult.xml"), std::string::npos);
    EXPECT_NE(boxes.texts[2].find("Record.xml"), std::string::npos);
}

}  // namespace
