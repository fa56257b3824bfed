#include "frontend/scene/scene_flow.h"

#include "engine/core/fatal_error.h"
#include "frontend/scene/title_stand_in.h"

std::unique_ptr<Scene> MakeTitleScene(const ShortKey& cursor_key)
{
    return NewOrFatal<TitleStandIn>(cursor_key);
}
