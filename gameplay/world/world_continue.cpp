/*
 * Runs the continue page each frame: Init clamps the continue count and builds the controller, and
 * Open shows the main page. Update first takes any continue that AutoContinue left pending, then
 * runs the controller, writes the count left on the page and closes once the controller is idle.
 * Notifications from the menu file take a continue or end the play.
 */
#include "gameplay/world/world_continue.h"

#include <algorithm>

#include "gameplay/world/world_menu_host.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"

namespace {

const ShortKey kCreditBone = "Credit";
const ShortKey kDecide = "Decide";
const ShortKey kExit = "Exit";
const ShortKey kDead = "Dead";

}  // namespace

WorldContinue::WorldContinue(WorldMenuHost& host) : WorldMenu(host) {}

WorldContinue::~WorldContinue() = default;

void WorldContinue::Init(const MenuData* data, int continues)
{
    // A negative count is read as 0, and initial_ keeps the clamped value, so GetTaken starts at
    // 0.
    remaining_ = std::max(continues, 0);
    initial_ = remaining_;
    InitController(data);
}

void WorldContinue::Open()
{
    OpenLayer(kMainLayer);
}

void WorldContinue::AutoContinue()
{
    open_ = true;
    pending_ = true;
    SetEffectsUpdate(false);
}

void WorldContinue::Update()
{
    if (pending_) {
        pending_ = false;
        TakeContinue();
    }
    UpdateController();
    if (open_)
        ShowRest();
    CloseWhenIdle();
}

void WorldContinue::ShowRest()
{
    // The count is written only while the main page is on top, so 3 left shows as "Rest:03".
    if (MenuLayer* page = TopLayerNamed(kMainLayer))
        page->SetTextF(kCreditBone, "Rest:%02d", remaining_);
}

void WorldContinue::TakeContinue()
{
    // The count never goes below 0, and the host's revival runs whatever the count was.
    remaining_ = std::max(remaining_ - 1, 0);
    host_.RevivePlayer();
}

void WorldContinue::OnLayerNotify(MenuLayer*, const ShortKey& key, float)
{
    if (key == kExit)
        host_.Finish(kDead);
}

void WorldContinue::OnObjectNotify(MenuObject*, const ShortKey& key, float)
{
    if (key == kDecide)
        TakeContinue();
    else if (key == kExit)
        host_.Finish(kDead);
}
