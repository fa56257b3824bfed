// Opens the real window and GL device, presents a frame, closes them and the display as the
// game does at its end, and then leaks one block of its own on purpose. Its CTest passes
// only when LeakSanitizer reports that block alone, named by our function, and no stack
// ends in a module whose name is gone: the GL driver's own leaks stay suppressed by the
// driver's name however early the driver is unloaded, and a leak of ours is still reported.
#include "engine/graphics/graphics.h"
#include "engine/system/window.h"
#include "platform/sdl_runtime.h"

#include <cstddef>
#include <cstdio>
#include <memory>

namespace {

// A size no other block has, so that the report's summary names this block alone.
constexpr std::size_t kLeakedBytes = 4099;

[[gnu::noinline]] void LeakOneBlockOnPurpose()
{
    static_cast<void>(std::make_unique<char[]>(kLeakedBytes).release());
}

bool PresentOneFrame()
{
    SystemConfig config;
    config.title = "Quillomant leak report check";
    Window window;
    if (!window.Create(config))
        return false;
    Graphics graphics;
    return graphics.Init(window) && graphics.EndFrame();
}

}  // namespace

int main()
{
    const bool presented = platform::StartRuntime() && PresentOneFrame();
    const std::string error = platform::LastRuntimeError();
    platform::StopRuntime();
    if (!presented) {
        std::fprintf(stderr, "no frame was presented: %s\n", error.c_str());
        return 1;
    }
    LeakOneBlockOnPurpose();
    return 0;
}
