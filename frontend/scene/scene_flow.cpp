/*
 * Holds one maker per scene. Each builds its scene through NewOrFatal under a fixed flow name and
 * passes its arguments through, so a failed construction yields null. A null result handed to
 * ChangeScene or SetNext becomes the pending scene like any other, and the switch then leaves no
 * current scene.
 */
#include "frontend/scene/scene_flow.h"

#include "engine/core/fatal_error.h"
#include "frontend/scene/practice_scene.h"
#include "frontend/scene/replay_scene.h"
#include "frontend/scene/tutorial_scene.h"
#include "frontend/scene/world_scene.h"
#include "frontend/screen/gameover_scene.h"
#include "frontend/screen/stage_select_scene.h"
#include "frontend/screen/title_scene.h"
#include "frontend/screen/play_result_scene.h"
#include "frontend/screen/record_scene.h"
#include "frontend/screen/replay_select_scene.h"
#include "frontend/screen/config_scene.h"

std::unique_ptr<Scene> MakeTitleScene(const ShortKey& cursor_key)
{
    // These names are what later scenes read through GetName. The tutorial and world scenes pass
    // their own names, "Tutorial" and "World", as the title's cursor key.
    return NewOrFatal<TitleScene>("Title", cursor_key);
}

std::unique_ptr<Scene> MakeWorldScene(const std::string& world_path)
{
    // The world path is passed through as given; the title passes kWorldPath.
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

std::unique_ptr<Scene> MakeStageSelectScene(const std::string& world_path, int stage, const ShortKey& start_key)
{
    return NewOrFatal<StageSelectScene>("StageSelect", world_path, stage, start_key);
}

std::unique_ptr<Scene> MakeReplaySelectScene(const std::string& world_path, const std::string& replay_path)
{
    return NewOrFatal<ReplaySelectScene>("ReplaySelect", world_path, replay_path);
}

std::unique_ptr<Scene> MakeGameoverScene(const PlayRecord& record, const std::vector<AreaResult>& results)
{
    return NewOrFatal<GameoverScene>("Gameover", record, results);
}

std::unique_ptr<Scene> MakePlayResultScene(const PlayRecord& record, const std::vector<AreaResult>& results)
{
    return NewOrFatal<PlayResultScene>("PlayResult", record, results);
}

std::unique_ptr<Scene> MakeRecordScene()
{
    return NewOrFatal<RecordScene>("Record");
}

std::unique_ptr<Scene> MakeConfigScene()
{
    // Unlike every other maker, this one passes no name.
    return NewOrFatal<ConfigScene>();
}
