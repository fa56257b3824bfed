/*
 * Starts the World in practice mode at the chosen stage and script state, and always returns to
 * the stage select with the same world, stage and state.
 */
#include "frontend/scene/practice_scene.h"

#include "frontend/scene/scene_flow.h"

WorldStartParam PracticeScene::StartParam() const
{
    WorldStartParam start;
    start.mode = WorldStartParam::kPractice;
    start.stage = stage_;
    start.start_state = start_key_;
    return start;
}

std::unique_ptr<Scene> PracticeScene::End()
{
    return MakeStageSelectScene(GetWorldPath(), stage_, start_key_);
}
