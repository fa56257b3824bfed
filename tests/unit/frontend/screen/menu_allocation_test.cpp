// A menu screen whose menu controller cannot be made shows the out-of-memory message and
// carries on without a menu, instead of using the controller it did not get. This binary
// replaces the global operator new so that the allocation of a MenuController fails on
// demand, so it runs in a process of its own.
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/scene/scene_manager.h"
#include "presentation/menu/menu_controller.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<bool> refuse_menu_controllers{false};

void* Allocate(std::size_t size)
{
    if (refuse_menu_controllers && size == sizeof(MenuController))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// The replaced operators below allocate with malloc, so their deletes free with free; GCC sees
// only the names and warns of a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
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
