/*
 * Runs a menu from its MenuData. Layers that take keys sit on a stack where only the top handles
 * keys, and inactive layers run beside the stack as overlays. Commands from the file, from layers
 * and from objects all pass through RunCommand, which opens or closes layers, plays animations,
 * sounds, effects and music, or notifies the listener. Update keeps a fixed order each frame: time
 * events for the current frame, then any pending layer, the overlays, every stack layer, the top
 * layer's keys, and finally the file's key events. A layer opened while the stack is busy waits in
 * pending_ until the next update.
 */
#include "presentation/menu/menu_controller.h"

#include <algorithm>

#include "engine/core/float_math.h"
#include "engine/core/log.h"
#include "engine/input/input_config.h"
#include "engine/input/input_query.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_manager.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/menu/menu_data.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_listener.h"
#include "presentation/menu/menu_object.h"
#include "presentation/screen/bgm_player.h"
#include "presentation/sprite_frame/sprite_frame.h"

namespace {

// Every sound the menu plays goes to this group.
constexpr int kEffectsGroup = 1;

}  // namespace

MenuController::MenuController(MenuListener* listener, MenuServices services)
    : services_(services), listener_(listener)
{
}

MenuController::~MenuController()
{
    // The listener is cleared first, so the close actions run below reach no listener, because
    // every notify and open hook checks for null.
    listener_ = nullptr;
    if (data_ != nullptr)
        RunActions(data_->GetCloseActions());
    stack_.clear();
    overlays_.clear();
}

void MenuController::Init(const MenuData* data, const Matrix& root)
{
    data_ = data;
    root_ = root;
    frame_ = 0;
    // With null data, Update and every lookup do nothing, so the controller stays idle.
    if (data_ == nullptr)
        return;
    // A file with no root layer still runs its InitActions.
    if (!data_->GetRoot().IsZero())
        PushLayer(data_->GetRoot());
    RunActions(data_->GetInitActions());
}

void MenuController::Update()
{
    if (data_ == nullptr)
        return;
    const std::vector<MenuTimeEvent>& events = data_->GetTimeEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].frame == frame_)
            RunAction(events[i].action);
    }
    // pending_ is cleared before PushLayer because the new layer's InitAction may itself set
    // pending_. Clearing it afterwards would drop that name, which would otherwise wait for the
    // next update.
    if (!pending_.IsZero()) {
        const ShortKey name = pending_;
        pending_ = ShortKey();
        PushLayer(name);
    }
    UpdateOverlays();
    for (std::size_t i = 0; i < stack_.size(); ++i)
        stack_[i]->Update();
    HandleTopLayer();
    RunFileKeyEvents();
    ++frame_;
}

void MenuController::UpdateOverlays()
{
    // The index advances only when the overlay stays, since RemoveLayer shifts the later overlays
    // down by one.
    for (std::size_t i = 0; i < overlays_.size();) {
        MenuLayer* overlay = overlays_[i].get();
        overlay->Update();
        if (overlay->IsFinished()) {
            if (listener_)
                listener_->OnLayerClose(overlay);
            RemoveLayer(overlays_, overlay);
        } else {
            ++i;
        }
    }
}

void MenuController::HandleTopLayer()
{
    if (stack_.empty())
        return;
    MenuLayer* top = stack_.back().get();
    top->HandleKeys();
    // Handling keys can run commands that change the stack. The top is removed only when it has
    // finished and is still the top layer.
    if (!top->IsFinished() || stack_.empty() || stack_.back().get() != top)
        return;
    if (listener_)
        listener_->OnLayerClose(top);
    RemoveLayer(stack_, top);
    // The layer now on top takes back the colour that PushLayer changed through ApplyBackColor.
    if (!stack_.empty())
        stack_.back()->RestoreColor();
}

void MenuController::RemoveLayer(LayerList& list, MenuLayer* layer)
{
    auto found = std::find_if(list.begin(), list.end(), [layer](const auto& held) { return held.get() == layer; });
    if (found != list.end())
        list.erase(found);
}

void MenuController::RunFileKeyEvents()
{
    const std::vector<MenuKeyEvent>& events = data_->GetKeyEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (KeyEventFires(events[i]))
            RunActions(events[i].actions);
    }
}

bool MenuController::KeyEventFires(const MenuKeyEvent& event) const
{
    // A number from MENU_KEY_OK up to MENU_KEY_COUNT asks for that key on any player, and ANY asks
    // for any menu key. NONE and every other number never fire.
    if (event.key >= MENU_KEY_OK && event.key < MENU_KEY_COUNT)
        return AnyPlayerMenuKey(event.key, INPUT_QUERY_PRESS, services_.input);
    return event.key == MENU_EVENT_KEY_ANY && AnyMenuKey(INPUT_QUERY_PRESS, services_.input);
}

void MenuController::Draw(const Matrix& outer)
{
    for (const auto& overlay : overlays_)
        overlay->Draw(outer);
    for (const auto& layer : stack_)
        layer->Draw(outer);
}

void MenuController::OpenLayer(const ShortKey& name)
{
    const MenuLayerData* layer = data_ ? data_->FindLayerData(name) : nullptr;
    if (layer == nullptr)
        return;
    // An inactive layer opens at once as an overlay. Any other layer opens at once only when the
    // stack is empty and nothing is pending; otherwise it becomes the pending name, so a second
    // Open in the same frame replaces the first.
    if (layer->inactive)
        AddOverlay(name);
    else if (!stack_.empty() || !pending_.IsZero())
        pending_ = name;
    else
        PushLayer(name);
}

const MenuLayerData* MenuController::LayerToOpen(const ShortKey& name) const
{
    // A name that is open, or that is still opening, is refused, so no name is ever open twice.
    if (name.IsZero() || data_ == nullptr || IsOpen(name))
        return nullptr;
    return data_->FindLayerData(name);
}

void MenuController::PushLayer(const ShortKey& name)
{
    const MenuLayerData* data = LayerToOpen(name);
    if (data == nullptr)
        return;
    if (!stack_.empty())
        stack_.back()->ApplyBackColor();
    MenuLayer* layer = OpenNew(*data, true);
    if (listener_)
        listener_->OnLayerOpen(layer);
}

void MenuController::AddOverlay(const ShortKey& name)
{
    const MenuLayerData* data = LayerToOpen(name);
    if (data == nullptr)
        return;
    MenuLayer* layer = OpenNew(*data, false);
    if (listener_)
        listener_->OnLayerOpen(layer);
}

// A stack layer goes on the stack before it opens, so that its InitAction sees it on top; an
// overlay opens first and joins the overlays after. Either way the name counts as open while
// its InitAction runs, so two layers that open each other stop there.
MenuLayer* MenuController::OpenNew(const MenuLayerData& data, bool on_stack)
{
    auto owned = std::make_unique<MenuLayer>(this);
    MenuLayer* layer = owned.get();
    opening_.push_back(data.name);
    if (on_stack)
        stack_.push_back(std::move(owned));
    layer->Open(&data);
    // The name pushed above is still present here: nested opens erase only their own names, and
    // IsOpen keeps a name from being pushed twice.
    opening_.erase(std::find(opening_.begin(), opening_.end(), data.name));
    // On the stack path owned was already moved into stack_, so only an overlay is moved here.
    if (!on_stack)
        overlays_.push_back(std::move(owned));
    return layer;
}

void MenuController::CloseLayer(const ShortKey& name)
{
    if (MenuLayer* layer = FindLayer(name))
        layer->Close();
}

void MenuController::CloseTopLayer()
{
    if (MenuLayer* top = TopLayer())
        top->Close();
}

MenuLayer* MenuController::FindLayer(const ShortKey& name) const
{
    for (const LayerList* list : {&stack_, &overlays_}) {
        for (const auto& layer : *list) {
            if (layer->GetName() == name)
                return layer.get();
        }
    }
    return nullptr;
}

bool MenuController::IsOpen(const ShortKey& name) const
{
    return FindLayer(name) != nullptr || std::find(opening_.begin(), opening_.end(), name) != opening_.end();
}

MenuLayer* MenuController::TopLayer() const { return stack_.empty() ? nullptr : stack_.back().get(); }

MenuLayer* MenuController::GetOverlay(int index) const
{
    return index >= 0 && index < GetOverlayCount() ? overlays_[index].get() : nullptr;
}

// Overlays do not count toward being idle.
bool MenuController::IsIdle() const { return stack_.empty() && pending_.IsZero(); }

int MenuController::RunAction(const MenuAction& action)
{
    RunCommand(action, nullptr, nullptr);
    // Returns 1 even when the command was skipped or did nothing, so the count from RunActions
    // equals the length of the list.
    return 1;
}

int MenuController::RunActions(const MenuActionList& actions)
{
    int count = 0;
    for (std::size_t i = 0; i < actions.size(); ++i)
        count += RunAction(actions[i]);
    return count;
}

void MenuController::RunCommand(const MenuAction& action, MenuLayer* layer, MenuObject* object)
{
    // Layers whose InitActions open or close other layers make commands nest. Beyond
    // kMaxCommandDepth the deeper commands are skipped, and depth_logged_ is never reset, so the
    // warning is logged only once per controller.
    if (command_depth_ >= kMaxCommandDepth) {
        if (!depth_logged_)
            Log::Write("△ menu layers open or close each other more than %d deep; the deeper commands are skipped",
                       kMaxCommandDepth);
        depth_logged_ = true;
        return;
    }
    ++command_depth_;
    RunCommandNow(action, layer, object);
    --command_depth_;
}

void MenuController::RunCommandNow(const MenuAction& action, MenuLayer* layer, MenuObject* object)
{
    // Close, Anime and Select act on the object's layer, the layer itself, or the top layer.
    MenuLayer* target = object ? object->GetLayer() : layer ? layer : TopLayer();
    switch (action.type) {
    case MENU_ACTION_OPEN:
        OpenLayer(action.name);
        break;
    case MENU_ACTION_CLOSE:
        // A named Close finds that layer on the stack or among the overlays. An unnamed Close
        // closes the target.
        if (!action.name.IsZero())
            CloseLayer(action.name);
        else if (target)
            target->Close();
        break;
    case MENU_ACTION_ANIME:
        if (target)
            target->PlayAnime(action.name, SaturateToInt(action.param));
        break;
    case MENU_ACTION_NOTIFY:
        // The notification goes to the most specific hook that applies: object first, then layer,
        // then the whole menu.
        if (object)
            NotifyObject(object, action.name, action.param);
        else if (layer)
            NotifyLayer(layer, action.name, action.param);
        else
            NotifyMenu(action.name, action.param);
        break;
    case MENU_ACTION_SELECT:
        if (target)
            target->SelectObject(action.name);
        break;
    case MENU_ACTION_EFFECT:
        // The effect is placed at the object's bone, else at the layer's sprite root, else at the
        // root matrix given to Init.
        PlayEffect(action.name, object ? object->GetBoneWorldMatrix() : layer ? layer->GetSpriteRoot() : root_);
        break;
    case MENU_ACTION_SOUND:
        PlaySound(action.name, action.param);
        break;
    case MENU_ACTION_PLAY_BGM:
        if (services_.music)
            services_.music->Play(action.text, action.param);
        break;
    case MENU_ACTION_STOP_BGM:
        if (services_.music)
            services_.music->Stop();
        break;
    case MENU_ACTION_FADE_BGM:
        if (services_.music)
            services_.music->FadeOut(SaturateToInt(action.param));
        break;
    default:
        break;
    }
}

Tov::Sound* MenuController::PlaySound(const ShortKey& name, float volume)
{
    const Tov::SoundFile* file = data_ ? data_->FindSound(name) : nullptr;
    // An unknown sound name or a missing sound manager plays nothing and returns null.
    if (file == nullptr || services_.sounds == nullptr)
        return nullptr;
    Tov::Sound* sound = services_.sounds->Play(file, kEffectsGroup, false, 1.0f);
    // The sound starts at 1.0 and is then given the command's Param as its volume.
    if (sound)
        sound->SetVolume(volume);
    return sound;
}

EffectInstance* MenuController::PlayEffect(const ShortKey& name, const Matrix& matrix)
{
    // An unknown effect name or a missing effect manager creates nothing and returns null.
    const EffectFile* file = data_ ? data_->FindEffect(name) : nullptr;
    if (file == nullptr || services_.effects == nullptr)
        return nullptr;
    return services_.effects->Create(file, matrix);
}

void MenuController::NotifyMenu(const ShortKey& key, float value)
{
    if (listener_)
        listener_->OnMenuNotify(this, key, value);
}

void MenuController::NotifyLayer(MenuLayer* layer, const ShortKey& key, float value)
{
    if (listener_)
        listener_->OnLayerNotify(layer, key, value);
}

void MenuController::NotifyObject(MenuObject* object, const ShortKey& key, float value)
{
    if (listener_)
        listener_->OnObjectNotify(object, key, value);
}

void MenuController::NotifyValueChanged(MenuObject* object)
{
    if (listener_)
        listener_->OnValueChanged(object);
}

void MenuController::NotifyCursorMoved(MenuObject* now, MenuObject* before)
{
    if (listener_)
        listener_->OnCursorMoved(now, before);
}
