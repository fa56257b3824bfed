#pragma once

#include "gameplay/world/world_menu.h"

class MenuData;
class WorldMenuHost;

// The pause of a play, opened by the Pause key of any player once the screen fade is over.
// While the page is open, holding Cancel hides it (neither updated nor drawn) so the player
// can look at the frozen play; the play stays paused throughout. The pause closes when its
// controller is idle and it is not hidden. "Exit" on the page ends the play "Exit".
//
// During replay playback the Pause key opens the replay menu (Cancel allowed) instead. With
// the World file's PauseExit the Pause key ends the play "Exit" at once and no page opens.
class WorldPause : public WorldMenu {
public:
    explicit WorldPause(WorldMenuHost& host);
    ~WorldPause() override;

    // Null data leaves the menu without a controller: a pause then lasts one frame.
    void Init(const MenuData* data, bool exit_at_once);
    void Update();
    void Draw();

    bool IsHidden() const { return hidden_; }
    bool ExitsAtOnce() const { return exit_at_once_; }

    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override;

private:
    void OpenPage();
    void FollowOpenPage();

    bool exit_at_once_ = false;
    bool hidden_ = false;
};
