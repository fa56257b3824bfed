#pragma once

#include "gameplay/world/world_menu.h"

class MenuData;
class WorldMenuHost;

// The menu of replay playback: on its page "Manual" hands the play over to the player,
// "Exit" ends it "Dead" and "Cancel" (when allowed) closes the page. At the end of a replay
// it opens without Cancel, the Cancel entry greyed and the cursor on "Exit".
//
// While a replay plays, each Cancel press of any player doubles the fast-forward speed
// (1, 2, 4 ... 256, then 1 again), also while the page is open, and shows it as "x N" on the
// overlay "Skip". The speed reaches the frame-skip divisor only in the updates of this menu:
// the speed while the replay plays with the page closed, 0 otherwise (page open, after a
// take-over). Where the play stops before this menu's update (another menu open, the play
// finished) the divisor keeps its last value; the destructor sets it back to 0.
class WorldReplayMenu : public WorldMenu {
public:
    static constexpr int kMaxSpeed = 256;

    explicit WorldReplayMenu(WorldMenuHost& host);
    ~WorldReplayMenu() override;

    // Null data leaves the menu without a controller.
    void Init(const MenuData* data);
    // Nothing when already open.
    void Open(bool cancel_allowed);
    void Update();

    bool IsCancelAllowed() const { return cancel_allowed_; }
    int GetSpeed() const { return speed_; }

    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;

private:
    void PrepareMainPage();
    void StepSpeed();

    bool cancel_allowed_ = false;
    int speed_ = 1;
};
