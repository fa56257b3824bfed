#pragma once

// STAND-IN for the title screen until it is built: it shows the test menu of Data/Menu and
// does only what runs of the whole program need, a normal play when "Start" is decided and
// the end of the program on the Exit key. It is not the title screen.

#include <memory>

#include "frontend/scene/scene.h"
#include "presentation/menu/menu_listener.h"

class MenuController;
class MenuResource;

class TitleStandIn final : public Scene, public MenuListener {
public:
    static constexpr const char* kMenuPath = "Data/Menu/Test.xml";

    // The cursor key of the scene being left is ignored.
    explicit TitleStandIn(const ShortKey& cursor_key);
    ~TitleStandIn() override;

    void Start() override;
    void Update() override;

    void OnMenuNotify(MenuController* menu, const ShortKey& key, float value) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;

private:
    MenuResource* menu_file_ = nullptr;
    std::unique_ptr<MenuController> menu_;
    std::unique_ptr<Scene> next_;
    bool quit_ = false;
};
