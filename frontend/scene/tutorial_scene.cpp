/*
 * Starts the World in tutorial mode with the other start fields left at their defaults. Whatever
 * the result, it returns to the title with its own name as the cursor key.
 */
#include "frontend/scene/tutorial_scene.h"

#include "frontend/scene/scene_flow.h"

WorldStartParam TutorialScene::StartParam() const
{
    WorldStartParam start;
    start.mode = WorldStartParam::kTutorial;
    return start;
}

std::unique_ptr<Scene> TutorialScene::End()
{
    return MakeTitleScene(GetName());
}
