/*
 * Connects the input manager to its sample sources and drives each frame's sampling.
 * SystemInputSources binds the platform's key, cursor and pad readers, and a test can pass its own
 * InputSources instead. Update reads the key states once and gives them to both the keyboard and
 * the mouse before it updates the pads.
 */
#include "engine/input/input_manager.h"

#include "engine/core/log.h"

InputSources SystemInputSources()
{
    InputSources sources;
    sources.read_keys = [](platform::VirtualKeyStates& states) {
        // The asynchronous key state is read after present, when the frame has been shown.
        platform::RefreshInputState();
        platform::ReadVirtualKeyStates(states);
    };
    sources.read_cursor = [] {
        int x = 0;
        int y = 0;
        platform::ReadCursorPosition(x, y);
        return Vec2{static_cast<float>(x), static_cast<float>(y)};
    };
    sources.pads = platform::CreateSystemPads();
    return sources;
}

InputManager::InputManager() : InputManager(SystemInputSources())
{
}

InputManager::InputManager(InputSources sources)
    : read_keys_(std::move(sources.read_keys)),
      read_cursor_(std::move(sources.read_cursor)),
      pads_(std::move(sources.pads))
{
}

bool InputManager::Init()
{
    Log::Write("　□入力管理初期化開始");
    // A pad start-up failure fails the whole Init, and the completion lines are then not logged.
    if (!pads_.Init())
        return false;
    Log::Write("　○入力管理初期化完了");
    Log::Write("　----------------------------------------");
    return true;
}

bool InputManager::Update()
{
    platform::VirtualKeyStates states{};
    read_keys_(states);
    keyboard_.Update(states);
    // The mouse gets the same key states, so its buttons agree with the keyboard's sample of this
    // frame.
    mouse_.Update(states, read_cursor_());
    pads_.Update();
    return true;
}
