#pragma once

#include "engine/core/color.h"
#include "frontend/scene/scene.h"
#include "frontend/screen/screen_menu.h"
#include "presentation/menu/menu_listener.h"

// The title menu: it opens on the page "Opening" at start-up, or on the page "Title" with the
// cursor on the item of the screen the player comes back from, and leads to every other
// screen. The stage select is offered only once a play has reached an area.
class TitleScene final : public Scene, public MenuListener {
public:
    static constexpr const char* kMenuPath = "Data/Menu/Title.xml";

    // A zero cursor key opens the page "Opening".
    TitleScene(const ShortKey& name, const ShortKey& cursor_key);

    void Start() override;
    void Update() override;

    // The choice of an item of the page. Only items decide: what the menu or a page tells
    // closes the page at most, and the page comes back, so nothing quits the game but the
    // item "Exit" (the menu file's Exit key leads to that item and its question).
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;

    // Null without its menu file.
    MenuController* GetMenu() const { return menu_.GetController(); }

private:
    void RefreshStageSelect() const;
    void LeaveFor(const ShortKey& decided);
    // A choice that names no screen brings the page back, so the player can choose again.
    void ReopenTitlePage();

    ScreenMenu menu_;
    ShortKey decided_;
    ShortKey cursor_key_;
};

// The title item "StageSelect" by the save data's Arrival: chosen only after some progress,
// and grey until then.
bool IsStageSelectOffered(int arrival);
Color StageSelectItemColor(int arrival);
