/*
 * Runs the game window: Create takes the configuration and opens the platform window, and each
 * Step pumps events, then acts on hot keys. Events set the active flag, which pauses sound output
 * and makes the pump poll or block. They also feed wheel steps to the mouse and mark keys pressed
 * since the last sample. HandleHotKeys reads those marks with the held keys, then clears them.
 */
#include "engine/system/window.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input_manager.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "platform/native_window.h"
#include "platform/quit_flag.h"
#include "platform/sdl_runtime.h"

namespace {

constexpr int kVkReturn = 0x0D;
constexpr int kVkMenu = 0x12;
constexpr int kVkLeftMenu = 0xA4;
constexpr int kVkRightMenu = 0xA5;
constexpr int kVkSnapshot = 0x2C;
constexpr std::size_t kTitleLimit = 255;

}  // namespace

// The second constructor lets another event source and key reader be given.
Window::Window() : Window(platform::CreateSystemEventSource(), platform::ReadVirtualKeyStates)
{
}

Window::Window(std::unique_ptr<platform::EventSource> events, KeyStateReader read_keys)
    : events_(std::move(events)), read_keys_(std::move(read_keys))
{
}

Window::~Window() = default;

bool Window::Create(const SystemConfig& config)
{
    Log::Write("　□ウィンドウ作成");
    TakeConfig(config);
    // native_ stays null when video does not start, so both failures reach the same log line and
    // false.
    if (platform::StartVideo())
        native_ = platform::NativeWindow::Create(title_, static_cast<int>(width_), static_cast<int>(height_));
    if (!native_) {
        Log::Write("　×ウィンドウ作成失敗");
        return false;
    }
    if (!config.icon_path.empty())
        SetIcon(config.icon_path);
    Log::Write("　○ウィンドウ作成完了");
    Log::Write("　----------------------------------------");
    return true;
}

void Window::TakeConfig(const SystemConfig& config)
{
    // Longer titles keep their first kTitleLimit characters.
    title_ = config.title.substr(0, kTitleLimit);
    width_ = config.width;
    height_ = config.height;
    full_screen_ = config.full_screen;
}

void Window::SetIcon(const std::string& path)
{
    const platform::ImageLoad loaded = native_->SetIcon(path);
    if (loaded != platform::ImageLoad::kDecoded)
        Log::Write("　　△アイコン読込失敗・アイコンなしで続行 [%s]: %s", path.c_str(),
                   platform::DescribeImageLoad(loaded));
}

void Window::Show()
{
    if (native_)
        native_->Show(full_screen_);
    active_ = true;
}

bool Window::Step()
{
    if (!PumpMessages())
        return false;
    HandleHotKeys();
    return true;
}

bool Window::PumpMessages()
{
    for (;;) {
        // The quit flag is checked on every pass, so a posted quit ends the loop before another
        // event is taken.
        if (platform::IsQuitPosted())
            return false;
        platform::WindowEvent event;
        if (active_) {
            // While active the loop drains the queue and returns true once it is empty; while
            // inactive it blocks in Wait, and a failed wait ends the game like a quit.
            if (!events_->Poll(event))
                return true;
        } else if (!events_->Wait(event)) {
            return false;
        }
        if (event.type == platform::WindowEvent::Type::Quit)
            return false;
        Handle(event);
    }
}

void Window::Handle(const platform::WindowEvent& event)
{
    using Type = platform::WindowEvent::Type;
    switch (event.type) {
    case Type::Activated:
    case Type::Deactivated:
        active_ = event.type == Type::Activated;
        // The game stands still while inactive; so does its sound, or streams would loop.
        if (SoundManager* sound = System::GetSoundManager())
            sound->SetOutputPaused(!active_);
        break;
    case Type::Wheel:
        if (active_) {
            if (InputManager* input = System::GetInputManager())
                input->GetMouse().AddWheelSteps(event.wheel_steps > 0 ? 1 : -1);
        }
        break;
    case Type::KeyDown:
        // Only keys 1 to 255 are marked.
        if (event.virtual_key > 0 && event.virtual_key < 256)
            pressed_since_sample_[event.virtual_key] = true;
        break;
    default:
        break;
    }
}

void Window::HandleHotKeys()
{
    platform::VirtualKeyStates held{};
    read_keys_(held);
    // Enter counts only when it went down since the last sample, so holding it toggles once; Alt
    // counts when held or when either Alt key went down.
    bool enter_pressed = pressed_since_sample_[kVkReturn];
    bool alt_down = held[kVkMenu] || pressed_since_sample_[kVkLeftMenu] ||
                    pressed_since_sample_[kVkRightMenu];
    bool snapshot_down = held[kVkSnapshot] || pressed_since_sample_[kVkSnapshot];
    // Clearing after each sample means every press is seen by one step only.
    pressed_since_sample_.fill(false);

    if (toggle_request_ || (alt_down && enter_pressed)) {
        ToggleFullScreen();
        // The request is dropped even when the toggle does nothing.
        toggle_request_ = false;
    }
    if (snapshot_down) {
        if (Graphics* graphics = System::GetGraphics())
            graphics->Snapshot();
    }
}

void Window::ToggleFullScreen()
{
    Graphics* graphics = ModeGraphics();
    // Without graphics or a full-screen mode, the mode stays as it is and nothing is reset.
    if (!graphics || !graphics->HasFullScreenMode())
        return;
    full_screen_ = !full_screen_;
    // Show applies the new mode to the platform window before the device is reset for it.
    Show();
    graphics->ResetDevice();
}

Graphics* Window::ModeGraphics() const
{
    return System::GetGraphics();
}

void Window::RequestClose()
{
    // The posted quit is seen by PumpMessages at its next pass.
    platform::PostQuit();
}
