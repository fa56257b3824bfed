#include "frontend/scene/scene_flow.h"

#include "engine/core/fatal_error.h"
#include "frontend/scene/practice_scene.h"
#include "frontend/scene/replay_scene.h"
#include "frontend/scene/title_stand_in.h"
#include "frontend/scene/tutorial_scene.h"
#include "frontend/scene/world_scene.h"
#include "frontend/screen/config_scene.h"

std::unique_ptr<Scene> MakeTitleScene(const ShortKey& cursor_key)
{
    return NewOrFatal<TitleStandIn>(cursor_key);
}

std::unique_ptr<Scene> MakeWorldScene(const std::string& world_path)
{
    return NewOrFatal<WorldScene>("World", world_path);
}

std::unique_ptr<Scene> MakeTutorialScene()
{
    return NewOrFatal<TutorialScene>("Tutorial");
}

std::unique_ptr<Scene> MakePracticeScene(const std::string& world_path, int stage, const ShortKey& start_key)
{
    return NewOrFatal<PracticeScene>("Practice", world_path, stage, start_key);
}

std::unique_ptr<Scene> MakeReplayScene(const std::string& world_path, const std::string& replay_path, int stage)
{
    return NewOrFatal<ReplayScene>("Replay", world_path, replay_path, stage);
}

// STAND-IN until the stage select, the replay browser and the game-over screen are built:
// each goes back to the title, its cursor on the screen it stands for.
std::unique_ptr<Scene> MakeStageSelectScene(const std::string&, int, const ShortKey&)
{
    return MakeTitleScene("StageSelect");
}

std::unique_ptr<Scene> MakeReplaySelectScene(const std::string&, const std::string&)
{
    return MakeTitleScene("ReplaySelect");
}

std::unique_ptr<Scene> MakeGameoverScene(const PlayRecord&, const std::vector<AreaResult>&)
{
    return MakeTitleScene("Gameover");
}

std::unique_ptr<Scene> MakeConfigScene()
{
    return NewOrFatal<ConfigScene>();
}
