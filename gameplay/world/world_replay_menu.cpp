/*
 * Runs the replay menu. Open shows the main page and sets up its Cancel entry. Each Update runs
 * the controller, closes the menu when idle, doubles the fast-forward speed on a Cancel press
 * during playback and passes the resulting divisor to the host. The page's notifications close it,
 * hand the replay over to the player or end the play.
 */
#include "gameplay/world/world_replay_menu.h"

#include "engine/core/color.h"
#include "engine/input/input_config.h"
#include "engine/input/input_query.h"
#include "gameplay/world/world_menu_host.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"

namespace {

const ShortKey kSkipLayer = "Skip";
const ShortKey kMultiBone = "Multi";
const ShortKey kCancel = "Cancel";
const ShortKey kExit = "Exit";
const ShortKey kManual = "Manual";
const ShortKey kDead = "Dead";

constexpr Color kAllowedColor(255, 255, 255, 255);
constexpr Color kRefusedColor(128, 128, 128, 255);

}  // namespace

WorldReplayMenu::WorldReplayMenu(WorldMenuHost& host) : WorldMenu(host) {}

WorldReplayMenu::~WorldReplayMenu()
{
    // Drawing goes back to every frame even when the menu is destroyed during fast-forward.
    host_.SetFrameSkipDivisor(0);
}

void WorldReplayMenu::Init(const MenuData* data)
{
    InitController(data);
}

void WorldReplayMenu::Open(bool cancel_allowed)
{
    // The early return keeps an open page's Cancel setting and cursor from being reset.
    if (open_)
        return;
    cancel_allowed_ = cancel_allowed;
    OpenLayer(kMainLayer);
    PrepareMainPage();
}

void WorldReplayMenu::PrepareMainPage()
{
    MenuLayer* page = TopLayerNamed(kMainLayer);
    if (page == nullptr)
        return;
    page->SetObjectEnabled(kCancel, cancel_allowed_);
    page->SetBoneColor(kCancel, cancel_allowed_ ? kAllowedColor : kRefusedColor);
    if (!cancel_allowed_)
        page->SelectObject(kExit);
}

void WorldReplayMenu::Update()
{
    UpdateController();
    CloseWhenIdle();
    const bool playback = host_.IsReplayPlayback();
    if (playback && MenuKey(MENU_KEY_CANCEL, INPUT_QUERY_PRESS))
        StepSpeed();
    // This runs after CloseWhenIdle, so the frame on which the page closes already gets the speed
    // back: speed 4 with the page closed passes a divisor of 4.
    host_.SetFrameSkipDivisor(playback && !open_ ? speed_ : 0);
}

void WorldReplayMenu::StepSpeed()
{
    // Doubling 256 gives 512, which is past kMaxSpeed, so the speed wraps to 1.
    speed_ *= 2;
    if (speed_ > kMaxSpeed)
        speed_ = 1;
    if (controller_ == nullptr)
        return;
    controller_->OpenLayer(kSkipLayer);
    if (MenuLayer* overlay = controller_->FindLayer(kSkipLayer))
        overlay->SetTextF(kMultiBone, "x %d", speed_);
}

void WorldReplayMenu::OnLayerNotify(MenuLayer*, const ShortKey& key, float)
{
    if (key == kCancel && cancel_allowed_)
        controller_->CloseTopLayer();
    else if (key == kExit)
        host_.Finish(kDead);
}

void WorldReplayMenu::OnObjectNotify(MenuObject*, const ShortKey& key, float)
{
    // Cancel is ignored when not allowed, so the page shown at the end of a replay stays until
    // Manual or Exit.
    if (key == kCancel && cancel_allowed_) {
        controller_->CloseTopLayer();
    } else if (key == kManual) {
        // The take-over comes before the page closes, so from the next Update on the host reports
        // no playback and the divisor is 0.
        host_.TakeOver();
        controller_->CloseTopLayer();
    } else if (key == kExit) {
        host_.Finish(kDead);
    }
}
