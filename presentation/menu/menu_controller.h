#pragma once

#include <memory>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/core/short_key.h"
#include "presentation/menu/menu_action.h"
#include "presentation/menu/menu_services.h"

class EffectInstance;
class MenuData;
struct MenuLayerData;
class MenuLayer;
class MenuListener;
class MenuObject;

namespace Tov {
class Sound;
}  // namespace Tov

// Runs one menu file for one owner: a stack of open pages (only the top one takes keys)
// and overlays (layers marked Inactive: updated and drawn, never given keys).
//
// One Update: the file's time events of this frame, then the pending layer is pushed, the
// overlays are updated (a finished one is reported and deleted), the stack is updated from
// the bottom, the top layer handles its keys (and is reported, deleted and popped when
// finished; the one below turns white again), the file's key events fire, and the frame
// counter steps. An open request while a layer is on top waits for the next update, and
// only the top layer is ever removed, so listener calls that open or close layers never
// change the stack under a walk; overlays, which open at once, are walked by index.
//
// Commands run at three levels (the file's lists, a layer's, an object's); the level picks
// the layer a Close, Anime or Select acts on and the listener slot a Notify reaches.
//
// Opening an overlay runs its InitAction at once and closing a layer runs its CloseAction,
// so a file can chain layers that open or close each other without end: a command nested
// deeper than kMaxCommandDepth inside other commands is skipped, and the first such skip of
// a controller is logged.
class MenuController {
public:
    static constexpr int kMaxCommandDepth = 32;

    explicit MenuController(MenuListener* listener, MenuServices services = {});
    // Runs the file's CloseAction with the listener already cleared, then deletes every
    // layer without telling anyone and without their own CloseAction lists.
    ~MenuController();

    MenuController(const MenuController&) = delete;
    MenuController& operator=(const MenuController&) = delete;

    // The data stays the owner's and must outlive the controller.
    void Init(const MenuData* data, const Matrix& root);
    void Update();
    void Draw(const Matrix& outer);

    void OpenLayer(const ShortKey& name);
    void PushLayer(const ShortKey& name);
    void AddOverlay(const ShortKey& name);
    void CloseLayer(const ShortKey& name);
    void CloseTopLayer();
    MenuLayer* FindLayer(const ShortKey& name) const;
    MenuLayer* TopLayer() const;
    bool IsIdle() const;

    int RunAction(const MenuAction& action);
    int RunActions(const MenuActionList& actions);
    // A command of a layer's lists (object null) or of an object's key events.
    void RunCommand(const MenuAction& action, MenuLayer* layer, MenuObject* object);

    Tov::Sound* PlaySound(const ShortKey& name, float volume);
    EffectInstance* PlayEffect(const ShortKey& name, const Matrix& matrix);
    // Whether a key event fires this frame: its menu key (or any of them) pressed by any player.
    bool KeyEventFires(const MenuKeyEvent& event) const;

    void NotifyMenu(const ShortKey& key, float value);
    void NotifyLayer(MenuLayer* layer, const ShortKey& key, float value);
    void NotifyObject(MenuObject* object, const ShortKey& key, float value);
    void NotifyValueChanged(MenuObject* object);
    void NotifyCursorMoved(MenuObject* now, MenuObject* before);

    const MenuData* GetData() const { return data_; }
    const Matrix& GetRoot() const { return root_; }
    const MenuServices& GetServices() const { return services_; }
    int GetFrame() const { return frame_; }
    const ShortKey& GetPendingLayer() const { return pending_; }
    int GetStackSize() const { return static_cast<int>(stack_.size()); }
    int GetOverlayCount() const { return static_cast<int>(overlays_.size()); }
    MenuLayer* GetOverlay(int index) const;

private:
    using LayerList = std::vector<std::unique_ptr<MenuLayer>>;

    // Open, on the stack or among the overlays, or being opened right now.
    bool IsOpen(const ShortKey& name) const;
    const MenuLayerData* LayerToOpen(const ShortKey& name) const;
    MenuLayer* OpenNew(const MenuLayerData& data, bool on_stack);
    void UpdateOverlays();
    void HandleTopLayer();
    void RemoveLayer(LayerList& list, MenuLayer* layer);
    void RunFileKeyEvents();
    void RunCommandNow(const MenuAction& action, MenuLayer* layer, MenuObject* object);

    const MenuData* data_ = nullptr;
    MenuServices services_;
    Matrix root_;
    int frame_ = 0;
    LayerList stack_;
    LayerList overlays_;
    MenuListener* listener_;
    ShortKey pending_;
    std::vector<ShortKey> opening_;
    int command_depth_ = 0;
    bool depth_logged_ = false;
};
