/*
 * Runs the pause each frame. The controller updates unless the page is hidden, and no key is
 * answered while the screen fades. The Pause key then either ends the play at once or opens the
 * page (or the replay menu during playback), and an open page follows Cancel and closes when idle.
 */
#include "gameplay/world/world_pause.h"

#include "engine/input/input_config.h"
#include "engine/input/input_query.h"
#include "gameplay/world/world_menu_host.h"
#include "presentation/menu/menu_controller.h"

namespace {

const ShortKey kExit = "Exit";

}  // namespace

WorldPause::WorldPause(WorldMenuHost& host) : WorldMenu(host) {}

WorldPause::~WorldPause() = default;

void WorldPause::Init(const MenuData* data, bool exit_at_once)
{
    exit_at_once_ = exit_at_once;
    InitController(data);
}

void WorldPause::Update()
{
    if (!hidden_)
        UpdateController();
    if (host_.IsFading())
        return;
    if (exit_at_once_) {
        if (MenuKey(MENU_KEY_PAUSE, INPUT_QUERY_PRESS))
            host_.Finish(kExit);
        return;
    }
    if (!open_ && MenuKey(MENU_KEY_PAUSE, INPUT_QUERY_PRESS))
        OpenPage();
    else if (open_)
        FollowOpenPage();
}

void WorldPause::OpenPage()
{
    if (host_.IsReplayPlayback())
        host_.OpenReplayMenu(true);
    else
        OpenLayer(kMainLayer);
}

void WorldPause::FollowOpenPage()
{
    // This is read again every frame, so releasing Cancel shows the page again at the next update.
    hidden_ = MenuKey(MENU_KEY_CANCEL, INPUT_QUERY_HOLD);
    if (!hidden_)
        CloseWhenIdle();
}

void WorldPause::Draw()
{
    if (!hidden_)
        WorldMenu::Draw();
}

void WorldPause::OnLayerNotify(MenuLayer*, const ShortKey& key, float)
{
    if (key == kExit)
        host_.Finish(kExit);
}
