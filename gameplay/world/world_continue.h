#pragma once

#include "gameplay/world/world_menu.h"

class MenuData;
class WorldMenuHost;

// The page offered when the fighter has died with continues left. "Decide" on the page
// takes one (remaining - 1, then the play revives the fighter); "Exit" ends the play "Dead".
// The menu file closes its own page; the menu closes once its controller is idle.
//
// During replay playback a continue is taken without the page: AutoContinue only opens the
// menu and marks the continue pending, and the next Update takes it (remaining - 1 and the
// revival) before the controller runs, then closes, so the fighter comes back at the same
// point of the frame order as after a chosen continue. Without a menu file an opened menu
// revives no one and closes at its next update.
class WorldContinue : public WorldMenu {
public:
    explicit WorldContinue(WorldMenuHost& host);
    ~WorldContinue() override;

    // Null data leaves the menu without a controller.
    void Init(const MenuData* data, int continues);
    void Open();
    void AutoContinue();
    void Update();

    int GetRemaining() const { return remaining_; }
    int GetInitial() const { return initial_; }
    // Continues taken in this play so far.
    int GetTaken() const { return initial_ - remaining_; }
    bool IsContinuePending() const { return pending_; }

    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;

private:
    void TakeContinue();
    void ShowRest();

    int remaining_ = 0;
    int initial_ = 0;
    bool pending_ = false;
};
