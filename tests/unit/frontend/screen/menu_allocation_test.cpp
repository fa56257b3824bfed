// A menu screen whose menu controller cannot be made shows the out-of-memory message and
// carries on without a menu, instead of using the controller it did not get. This binary
// replaces the global operator new so that the allocation of a MenuController fails on
// demand.
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "presentation/menu/menu_controller.h"
#include "tests/support/replaced_allocation.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

std::atomic<bool> refuse_menu_controllers{false};

}  // namespace

void* TestAllocation(std::size_t size, bool nothrow)
{
    if (nothrow && refuse_menu_controllers && size == sizeof(MenuController))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

namespace {

namespace fs = std::filesystem;

TEST(MenuAllocation, AScreenWhoseMenuControllerCannotBeMadeShowsTheFatalMessageAndGoesOn)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Scene>()> make;
    };
    const Case cases[] = {
        {"the title", [] { return MakeTitleScene(ShortKey()); }},
        {"the stage select", [] { return MakeStageSelectScene(kWorldPath, 0, ShortKey()); }},
        {"the game-over screen", [] { return MakeGameoverScene(PlayRecord(), {}); }},
        {"the options screen", [] { return MakeConfigScene(); }},
        {"the record screen", [] { return MakeRecordScene(); }},
        {"the replay browser", [] { return MakeReplaySelectScene(kWorldPath, ""); }},
    };
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
    std::vector<std::string> boxes;
    SetErrorBoxPresenter([&](const std::string&, const std::string& text) { boxes.push_back(text); });
    CreateGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        GetGame()->GetSceneManager()->SetNext(c.make());
        refuse_menu_controllers = true;
        GetGame()->Update();  // the scene starts and runs its first frame
        refuse_menu_controllers = false;
        GetGame()->Update();
        ASSERT_NE(GetGame()->GetSceneManager()->GetCurrent(), nullptr);
        EXPECT_EQ(boxes, std::vector<std::string>{"メモリが不足しています。"});
    }
    DestroyGame();
    SetErrorBoxPresenter(nullptr);
}

}  // namespace
