#pragma once

#include <memory>

#include "engine/core/short_key.h"
#include "presentation/menu/menu_listener.h"

class MenuData;
class WorldMenuHost;

// What the four in-stage menus share: a controller of their menu file placed at the middle
// of the play field, an open flag, and the rule that an open menu turns the effect
// runtime's update off (effects freeze with the play) until it closes, which it does once
// its controller is missing or idle. The destructor turns the effects' update back on.
class WorldMenu : public MenuListener {
public:
    ~WorldMenu() override;

    WorldMenu(const WorldMenu&) = delete;
    WorldMenu& operator=(const WorldMenu&) = delete;

    // Draws the open pages with the identity transform.
    void Draw();

    bool IsOpen() const { return open_; }
    MenuController* GetController() const { return controller_.get(); }

protected:
    // The page a play's menu opens.
    static constexpr ShortKey kMainLayer{"Main"};

    explicit WorldMenu(WorldMenuHost& host);

    // Null data leaves the menu without a controller.
    void InitController(const MenuData* data);
    // Open, the layer opened (when there is a controller), effects frozen.
    void OpenLayer(const ShortKey& layer);
    void UpdateController();
    void CloseWhenIdle();
    // The top layer when its name is name, else null.
    MenuLayer* TopLayerNamed(const ShortKey& name) const;
    bool MenuKey(int key, int query) const;
    void SetEffectsUpdate(bool enable);

    WorldMenuHost& host_;
    std::unique_ptr<MenuController> controller_;
    bool open_ = false;
};
