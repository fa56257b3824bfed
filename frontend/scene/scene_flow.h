#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/short_key.h"
#include "gameplay/score/area_result.h"
#include "gameplay/score/play_record.h"

class Scene;

// The makers of every scene, so that a scene names the one it leaves to without including
// it. Each gives the scene under its flow name (cut to seven characters like every key).

// The world file of the normal play, the stage select and the replay browser.
inline constexpr const char* kWorldPath = "Data/World/World.xml";

// The title; the cursor key is the name of the scene being left (zero at start-up).
std::unique_ptr<Scene> MakeTitleScene(const ShortKey& cursor_key);
std::unique_ptr<Scene> MakeWorldScene(const std::string& world_path);
std::unique_ptr<Scene> MakeTutorialScene();
std::unique_ptr<Scene> MakePracticeScene(const std::string& world_path, int stage, const ShortKey& start_key);
std::unique_ptr<Scene> MakeReplayScene(const std::string& world_path, const std::string& replay_path, int stage);
std::unique_ptr<Scene> MakeStageSelectScene(const std::string& world_path, int stage, const ShortKey& start_key);
std::unique_ptr<Scene> MakeReplaySelectScene(const std::string& world_path, const std::string& replay_path);
std::unique_ptr<Scene> MakeGameoverScene(const PlayRecord& record, const std::vector<AreaResult>& results);
// The figures of a finished normal play; the title follows.
std::unique_ptr<Scene> MakePlayResultScene(const PlayRecord& record, const std::vector<AreaResult>& results);
// The player's totals and best plays; the title follows.
std::unique_ptr<Scene> MakeRecordScene();
// The options screen; it leaves to the title with the cursor on "Config".
std::unique_ptr<Scene> MakeConfigScene();
