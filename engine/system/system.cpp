#include "engine/system/system.h"

#include "engine/graphics/graphics.h"
#include "engine/input/input_manager.h"
#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/window.h"
#include "platform/crash_signals.h"
#include "platform/sdl_runtime.h"

#include <memory>
#include <new>

namespace {

struct EngineObjects {
    std::unique_ptr<Window> window;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<SoundManager> sound_manager;
    std::unique_ptr<InputManager> input_manager;
};

// Only Shutdown ends the engine's objects. When the process ends another way (the display
// went away and the system library called exit), they are left to the system: tearing a
// window down on a lost display never returns. So their storage has no destructor.
EngineObjects& Objects()
{
    alignas(EngineObjects) static unsigned char storage[sizeof(EngineObjects)];
    static EngineObjects* objects = ::new (storage) EngineObjects();
    return *objects;
}

auto& window = Objects().window;
auto& graphics = Objects().graphics;
auto& sound_manager = Objects().sound_manager;
auto& input_manager = Objects().input_manager;

template <typename T>
std::unique_ptr<T> MakeReal()
{
    return std::unique_ptr<T>(new (std::nothrow) T());
}

}  // namespace

namespace System {

namespace {

Parts RealParts()
{
    return {MakeReal<Window>, MakeReal<Graphics>, MakeReal<SoundManager>, MakeReal<InputManager>};
}

}  // namespace

bool Init(const SystemConfig& config)
{
    return Init(config, RealParts());
}

bool Init(const SystemConfig& config, const Parts& parts)
{
    Log::Write("□システム初期化開始");
    platform::StartRuntime();
    if (!(window = parts.window()))
        return false;
    SetFatalErrorWindow({[] { return window->GetTitle(); }, [] { window->RequestClose(); }});
    if (!window->Create(config))
        return false;
    if (!(graphics = parts.graphics()) || !graphics->Init(*window))
        return false;
    window->Show();
    if (!(sound_manager = parts.sound_manager()))
        return false;
    sound_manager->Init();
    if (!(input_manager = parts.input_manager()) || !input_manager->Init())
        return false;
    Log::Write("○システム初期化完了");
    Log::Write("----------------------------------------");
    return true;
}

bool Frame()
{
    // Between frames nothing holds a lock, so a crash signal sent from outside is reported
    // here rather than wherever it landed.
    platform::ReportPendingCrash();
    if (!window || !graphics)
        return false;
    if (!window->Step())
        return false;
    if (!graphics->EndFrame())
        return false;
    if (!sound_manager)
        return false;
    sound_manager->Update();
    if (!input_manager)
        return false;
    input_manager->Update();
    return true;
}

void Shutdown()
{
    input_manager.reset();
    sound_manager.reset();
    graphics.reset();
    SetFatalErrorWindow({});
    window.reset();
    platform::StopRuntime();
}

Window* GetWindow()
{
    return window.get();
}

Graphics* GetGraphics()
{
    return graphics.get();
}

SoundManager* GetSoundManager()
{
    return sound_manager.get();
}

InputManager* GetInputManager()
{
    return input_manager.get();
}

}  // namespace System
