#pragma once

#include <memory>
#include <string>

class Window;

namespace platform {
class GlContext;
}

// STAND-IN until the graphics device and draw list are built: it creates the GL context,
// clears and presents, and paces frames with a plain 16 ms sleep. It draws nothing, writes
// no snapshots and has no reset listeners.
class Graphics {
public:
    Graphics();
    ~Graphics();

    bool Init(Window& window);
    bool EndFrame();
    bool ResetDevice();
    bool HasDevice() const { return context_ != nullptr; }
    bool HasFullScreenMode() const { return context_ != nullptr; }
    void Snapshot() {}
    bool WriteSnapshot(const std::string&) { return false; }

private:
    std::unique_ptr<platform::GlContext> context_;
};
