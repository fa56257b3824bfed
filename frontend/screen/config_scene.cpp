/*
 * Runs the options screen over a menu controller that calls back into this scene. Opening a page
 * fills it from edit_. Value changes update edit_, and some of them reach the configuration at
 * once. An "Input" notification records which page and object to capture, and Update then feeds
 * the next key, pad button or lever movement into the binding rules until the waiting page closes.
 * Once the menu is idle, Leave stores everything, saves the file and returns to the title.
 */
#include "frontend/screen/config_scene.h"

#include "engine/core/color.h"
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/core/matrix.h"
#include "engine/input/config.h"
#include "engine/input/input_manager.h"
#include "engine/input/input_names.h"
#include "engine/input/input_query.h"
#include "engine/input/keyboard.h"
#include "engine/input/menu_queries.h"
#include "engine/input/pad.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "engine/system/window.h"
#include "frontend/scene/game.h"
#include "frontend/scene/scene_flow.h"
#include "frontend/screen/config_bindings.h"
#include "frontend/screen/screen_menu.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/menu/menu_object.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

// Names of the pages, objects, bones and notifications that the menu file is expected to use.
const ShortKey kOptionsMainPage = "Main";
const ShortKey kOptionsWaitPage = "InputWait";
const ShortKey kOptionsScreen = "Screen";
const ShortKey kOptionsFull = "Full";
const ShortKey kOptionsWindow = "Window";
const ShortKey kOptionsBgm = "BGM";
const ShortKey kOptionsSound = "Sound";
const ShortKey kOptionsBgmText = "BGMVol";
const ShortKey kOptionsSoundText = "SoundVol";
const ShortKey kOptionsDeadZone = "DeadZone";
const ShortKey kOptionsDeadZoneText = "DeadV";
const ShortKey kOptionsPadItem = "Pad";
const ShortKey kOptionsAxisX = "AxisX";
const ShortKey kOptionsAxisY = "AxisY";
const ShortKey kOptionsMessage = "Message";
const ShortKey kOptionsInputNotify = "Input";
const ShortKey kOptionsDefaultNotify = "Default";

// Sound group indices passed to SetGroupVolume for music and effects.
constexpr int kOptionsMusicGroup = 0;
constexpr int kOptionsEffectGroup = 1;

constexpr Color kOptionsAvailableColor(255, 255, 255, 255);
constexpr Color kOptionsUnavailableColor(128, 128, 128, 255);

// A reversed axis gets " REV" after its name.
std::string OptionsAxisText(int axis, bool reverse)
{
    return AxisName(axis) + (reverse ? " REV" : "");
}

}  // namespace

ConfigScene::ConfigScene() : Scene("Config")
{
    // Until Start copies the configuration, edit_ holds the defaults, so the screen still has
    // values when no configuration exists.
    edit_.RestoreDefaults();
}

ConfigScene::ConfigScene(Window* window, SoundManager* sound) : ConfigScene()
{
    // Once outputs_ is set, the given pointers are used even when null, and then no window or
    // sound manager is touched.
    outputs_ = Outputs{window, sound};
}

ConfigScene::~ConfigScene()
{
    // The controller is destroyed before the resource it was initialised from is released.
    menu_.reset();
    if (menu_file_)
        menu_file_->Release();
}

void ConfigScene::Start()
{
    // Without a configuration, edit_ keeps the defaults from the constructor.
    if (const Config* config = Config::Get())
        edit_ = ConfigEdit::From(*config);
    SetBlackClearColor();
    menu_file_ = LoadScreenMenuFile(kMenuPath);
    if (menu_file_ == nullptr) {
        ChangeScene(MakeTitleScene(GetName()));
        return;
    }
    const MenuServices services = GetGame()->GetMenuServices();
    input_ = services.input;
    menu_ = NewOrFatal<MenuController>(this, services);
    // NewOrFatal failing leaves menu_ empty, and Update then does nothing.
    if (!menu_)
        return;
    menu_->Init(menu_file_->Get(), Matrix());
    // A menu file without its page is treated like a missing file: back to the title.
    if (!RequireScreenPage(*menu_, kMenuPath)) {
        menu_.reset();
        ChangeScene(MakeTitleScene(GetName()));
    }
}

void ConfigScene::Update()
{
    // left_ keeps Leave from running twice after the scene change has been requested.
    if (!menu_ || left_)
        return;
    // Both keys must be set. OnLayerClose clears them when the waiting page closes, which ends the
    // capture.
    if (!capture_page_.IsZero() && !capture_object_.IsZero())
        Capture();
    if (reset_requested_)
        ConfirmReset();
    ShowPadAvailability();
    menu_->Update();
    // The menu is drawn only while it is still active. An idle menu means every page has closed,
    // and the screen is left.
    if (!menu_->IsIdle()) {
        menu_->Draw(Matrix());
        return;
    }
    Leave();
}

void ConfigScene::Leave()
{
    left_ = true;
    Window* window = TargetWindow();
    // The window is switched only when the mode was changed on this screen and differs from the
    // window's current mode.
    if (changed_ && window && edit_.full_screen != window->IsFullScreen())
        window->RequestFullScreenToggle();
    if (Config* config = Config::Get()) {
        edit_.StoreIn(*config);
        Apply(*config);
        // A failed save is only logged, and the screen still returns to the title.
        if (!config->Save())
            Log::Write("× the configuration was not written to %s", config->GetPath().c_str());
    }
    ChangeScene(MakeTitleScene(GetName()));
}

void ConfigScene::ShowPadAvailability()
{
    MenuLayer* top = menu_->TopLayer();
    if (top && top->GetName() == kOptionsMainPage)
        top->SetBoneColor(kOptionsPadItem, PadZero() ? kOptionsAvailableColor : kOptionsUnavailableColor);
}

void ConfigScene::OnLayerOpen(MenuLayer* layer)
{
    const ShortKey& name = layer->GetName();
    if (name == kOptionsMainPage)
        FillMain(*layer);
    else if (name == kKeyConfigPage)
        FillKeyConfig(*layer);
    else if (name == kPadConfigPage)
        FillPadConfig(*layer);
    else if (name == kOptionsWaitPage)
        ShowPrompt(*layer);
}

void ConfigScene::OnLayerClose(MenuLayer* layer)
{
    const ShortKey& name = layer->GetName();
    if (name == kKeyConfigPage || name == kPadConfigPage) {
        // Player 0's bindings, including the dead zone set on the pad page, reach the
        // configuration only here or at a reset or on leaving.
        StoreBindings();
    } else if (name == kOptionsWaitPage) {
        capture_page_ = ShortKey();
        capture_object_ = ShortKey();
        reset_requested_ = false;
    }
}

void ConfigScene::StoreBindings() const
{
    if (Config* config = Config::Get()) {
        // Only the bindings are written here. The volumes and mode are written by OnValueChanged
        // and Leave.
        config->SetInputConfig(0, edit_.input);
        Apply(*config);
    }
}

void ConfigScene::OnObjectNotify(MenuObject* object, const ShortKey& key, float)
{
    // Records where the capture happens. Update starts reading input once both keys are set. The
    // notification's value is ignored.
    if (key == kOptionsInputNotify) {
        capture_page_ = object->GetLayer()->GetName();
        capture_object_ = object->GetKey();
    } else if (key == kOptionsDefaultNotify) {
        reset_requested_ = true;
    }
}

// The screen mode and the volumes go to the configuration at once. The dead zone stays in edit_
// until its page closes.
void ConfigScene::OnValueChanged(MenuObject* object)
{
    const ShortKey& key = object->GetKey();
    MenuLayer& page = *object->GetLayer();
    Config* config = Config::Get();
    if (key == kOptionsScreen) {
        edit_.full_screen = object->GetSelectedKey() == kOptionsFull;
        if (config)
            edit_.StoreSystemIn(*config);
        changed_ = true;
    } else if (key == kOptionsBgm || key == kOptionsSound) {
        const bool music = key == kOptionsBgm;
        float& volume = music ? edit_.bgm_volume : edit_.sound_volume;
        // The slider runs in percent, so a value of 75 stores 0.75 and shows "75".
        volume = object->GetValue() / 100.0f;
        page.SetText(music ? kOptionsBgmText : kOptionsSoundText, VolumeText(volume));
        if (config)
            edit_.StoreSystemIn(*config);
        // The new volume is heard at once through the target sound manager, not only after the
        // configuration is applied.
        if (SoundManager* sound = TargetSound())
            sound->SetGroupVolume(music ? kOptionsMusicGroup : kOptionsEffectGroup, volume);
    } else if (key == kOptionsDeadZone) {
        edit_.input.dead_zone = static_cast<int>(object->GetValue());
        page.SetTextF(kOptionsDeadZoneText, "%d", edit_.input.dead_zone);
    }
}

void ConfigScene::FillMain(MenuLayer& page) const
{
    page.SelectObjectKey(kOptionsScreen, edit_.full_screen ? kOptionsFull : kOptionsWindow);
    // Volumes are scaled back to the slider's percent range.
    page.SetObjectValue(kOptionsBgm, edit_.bgm_volume * 100.0f);
    page.SetObjectValue(kOptionsSound, edit_.sound_volume * 100.0f);
    page.SetText(kOptionsBgmText, VolumeText(edit_.bgm_volume));
    page.SetText(kOptionsSoundText, VolumeText(edit_.sound_volume));
    // Without pad 0 the pad page cannot be chosen.
    page.SetObjectEnabled(kOptionsPadItem, PadZero() != nullptr);
}

void ConfigScene::FillKeyConfig(MenuLayer& page) const
{
    for (const BindingRow& row : BindingRows()) {
        const int key = BoundKey(edit_.input, row);
        // A negative result is a concurrent row with no matching key, and its bone keeps whatever
        // text it had.
        if (key >= 0)
            page.SetText(row.bone, KeyNameFromCode(key));
    }
}

void ConfigScene::FillPadConfig(MenuLayer& page) const
{
    page.SetText("KeyX", OptionsAxisText(edit_.input.x_axis, edit_.input.x_reverse));
    page.SetText("KeyY", OptionsAxisText(edit_.input.y_axis, edit_.input.y_reverse));
    page.SetObjectValue(kOptionsDeadZone, static_cast<float>(edit_.input.dead_zone));
    page.SetTextF(kOptionsDeadZoneText, "%d", edit_.input.dead_zone);
    for (const BindingRow& row : BindingRows()) {
        const int button = BoundPadButton(edit_.input, row);
        if (button >= 0)
            page.SetTextF(row.bone, "%d", button + 1);
    }
}

void ConfigScene::ShowPrompt(MenuLayer& page)
{
    // A pad capture without pad 0 closes the waiting page at once, which through OnLayerClose also
    // clears the capture.
    if (capture_page_ == kPadConfigPage && PadZero() == nullptr) {
        page.Close();
        return;
    }
    const auto prompt = PromptFor(capture_page_, capture_object_, reset_requested_);
    if (!prompt)
        return;
    page.SetText(kOptionsMessage, prompt->message);
    page.SetHelpText(prompt->help);
}

const Pad* ConfigScene::PadZero() const
{
    // Null when there is no input manager or it has no pad 0.
    return input_.input ? input_.input->GetPad(0) : nullptr;
}

Window* ConfigScene::TargetWindow() const
{
    return outputs_ ? outputs_->window : System::GetWindow();
}

SoundManager* ConfigScene::TargetSound() const
{
    return outputs_ ? outputs_->sound : System::GetSoundManager();
}

void ConfigScene::Apply(const Config& config) const
{
    // Volumes go to the chosen sound manager, but the dead zones always go to the system's input
    // manager.
    config.ApplyTo(TargetSound(), System::GetInputManager());
}

MenuLayer* ConfigScene::TopWaitPage() const
{
    MenuLayer* top = menu_->TopLayer();
    return top && top->GetName() == kOptionsWaitPage ? top : nullptr;
}

void ConfigScene::Capture()
{
    MenuLayer* wait = TopWaitPage();
    MenuLayer* captured = menu_->FindLayer(capture_page_);
    // Input is taken only while the waiting page is on top and fully open, so presses during its
    // opening are ignored.
    if (!wait || wait->GetState() != MENU_LAYER_OPEN || !captured)
        return;
    bool assigned = false;
    if (capture_page_ == kKeyConfigPage) {
        assigned = CaptureKey();
        // The whole page is refilled, so rows changed by a swap show their new key too.
        if (assigned)
            FillKeyConfig(*captured);
    } else if (capture_page_ == kPadConfigPage) {
        const Pad* pad = PadZero();
        assigned = pad && CapturePad(*pad);
        if (assigned)
            FillPadConfig(*captured);
    }
    // Without an assignment the page stays open and the capture is tried again next frame.
    if (assigned)
        wait->Close();
}

bool ConfigScene::CaptureKey()
{
    const InputManager* input = input_.input;
    const BindingRow* row = FindBindingRow(capture_object_);
    if (!input || !row)
        return false;
    const std::uint8_t key = input->GetKeyboard().FirstKey(INPUT_QUERY_PRESS);
    // A result of 0 counts as nothing pressed. A key refused by CanAssignKey is ignored, and the
    // prompt waits for another.
    if (key == 0 || !CanAssignKey(edit_.input, *row, key))
        return false;
    AssignKey(edit_.input, *row, key);
    return true;
}

bool ConfigScene::CapturePad(const Pad& pad)
{
    if (capture_object_ == kOptionsAxisX || capture_object_ == kOptionsAxisY) {
        // Each axis's press value is collected, and AssignAxis decides which one moved. With
        // nothing moved it returns false, and the capture waits.
        std::array<float, kPadAxisCount> moved{};
        for (int axis = 0; axis < kPadAxisCount; ++axis)
            moved[static_cast<std::size_t>(axis)] = pad.GetAxis(axis, INPUT_QUERY_PRESS);
        return AssignAxis(edit_.input, capture_object_ == kOptionsAxisX, moved);
    }
    const BindingRow* row = FindBindingRow(capture_object_);
    const std::uint8_t button = pad.FirstButton(INPUT_QUERY_PRESS);
    // A returned 255 counts as no button pressed, and the capture waits.
    if (!row || button == 255)
        return false;
    AssignPadButton(edit_.input, *row, button);
    return true;
}

void ConfigScene::ConfirmReset()
{
    MenuLayer* wait = TopWaitPage();
    if (wait == nullptr)
        return;
    // Ok is checked before Cancel, so pressing both in the same frame resets.
    if (AnyPlayerMenuKey(MENU_KEY_OK, INPUT_QUERY_PRESS, input_)) {
        edit_.RestoreDefaults();
        if (Config* config = Config::Get()) {
            // A reset writes the bindings and system values at once, so leaving without further
            // changes keeps the defaults.
            edit_.StoreIn(*config);
            Apply(*config);
        }
        // Only the main page is refilled. The binding pages are refilled from edit_ the next time
        // they open.
        if (MenuLayer* main = menu_->FindLayer(kOptionsMainPage))
            FillMain(*main);
        wait->Close();
        // changed_ makes Leave switch the window to the default mode if it differs.
        changed_ = true;
        reset_requested_ = false;
    } else if (AnyPlayerMenuKey(MENU_KEY_CANCEL, INPUT_QUERY_PRESS, input_)) {
        wait->Close();
        reset_requested_ = false;
    }
}
