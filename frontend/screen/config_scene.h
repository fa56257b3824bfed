#pragma once

#include "engine/core/short_key.h"
#include "engine/input/menu_queries.h"
#include "frontend/scene/scene.h"
#include "frontend/screen/config_edit.h"
#include "presentation/menu/menu_listener.h"

#include <memory>
#include <optional>

class Config;
class MenuController;
class MenuLayer;
class MenuResource;
class Pad;
class SoundManager;
class Window;

// The options screen. It edits a copy of the configuration: the volumes are heard at once,
// player 0's bindings reach the configuration when their page closes, and the screen mode
// and "Config.xml" only change when the screen is left, back to the title. A binding is
// assigned on the waiting page by the next key, pad button or lever direction pressed; the
// capture and the reset's confirmation read the same keys and pads as the screen's menu.
class ConfigScene final : public Scene, public MenuListener {
public:
    static constexpr const char* kMenuPath = "Data/Menu/Config.xml";

    // The screen switches the system's window and sets its sound manager's volumes.
    ConfigScene();
    // The screen switches that window and sets that sound manager's volumes instead (null:
    // none).
    ConfigScene(Window* window, SoundManager* sound);
    ~ConfigScene() override;

    void Start() override;
    void Update() override;

    void OnLayerOpen(MenuLayer* layer) override;
    void OnLayerClose(MenuLayer* layer) override;
    void OnObjectNotify(MenuObject* object, const ShortKey& key, float value) override;
    void OnValueChanged(MenuObject* object) override;

    const ConfigEdit& GetEdit() const { return edit_; }
    // Null without its menu file.
    MenuController* GetMenu() const { return menu_.get(); }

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
    const Pad* PadZero() const;
    Window* TargetWindow() const;
    SoundManager* TargetSound() const;
    // The configuration's volumes to the screen's sound manager, its dead zones to the pads.
    void Apply(const Config& config) const;

    MenuResource* menu_file_ = nullptr;
    std::unique_ptr<MenuController> menu_;
    InputDevices input_;
    // The window and sound manager the screen was given; none: the system's.
    struct Outputs {
        Window* window;
        SoundManager* sound;
    };
    std::optional<Outputs> outputs_;
    ConfigEdit edit_;
    ShortKey capture_page_;
    ShortKey capture_object_;
    bool reset_requested_ = false;
    bool changed_ = false;
    bool left_ = false;
};
