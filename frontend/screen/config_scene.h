#pragma once

#include "engine/core/short_key.h"
#include "frontend/scene/scene.h"
#include "frontend/screen/config_edit.h"
#include "presentation/menu/menu_listener.h"

#include <memory>

class MenuController;
class MenuLayer;
class MenuResource;
class Pad;

// The options screen. It edits a copy of the configuration: the volumes are heard at once,
// player 0's bindings reach the configuration when their page closes, and the screen mode
// and "Config.xml" only change when the screen is left, back to the title. A binding is
// assigned on the waiting page by the next key, pad button or lever direction pressed.
class ConfigScene final : public Scene, public MenuListener {
public:
    static constexpr const char* kMenuPath = "Data/Menu/Config.xml";

    ConfigScene();
    ~ConfigScene() override;

    void Start() override;
    void Update() override;

    void OnLayerOpen(MenuLayer* layer) override;
    void OnLayerClose(MenuLayer* layer) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;
    void OnValueChanged(MenuObject* object) override;

    const ConfigEdit& GetEdit() const { return edit_; }

private:
    void FillMain(MenuLayer& page) const;
    void FillKeyConfig(MenuLayer& page) const;
    void FillPadConfig(MenuLayer& page) const;
    void ShowPrompt(MenuLayer& page);
    void Capture();
    bool CaptureKey();
    bool CapturePad(const Pad& pad);
    void ConfirmReset();
    void ShowPadAvailability();
    void StoreBindings() const;
    void Leave();
    // The waiting page when it is on top, or null.
    MenuLayer* TopWaitPage() const;

    MenuResource* menu_file_ = nullptr;
    std::unique_ptr<MenuController> menu_;
    ConfigEdit edit_;
    ShortKey capture_page_;
    ShortKey capture_object_;
    bool reset_requested_ = false;
    bool changed_ = false;
    bool left_ = false;
};
