#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class NativeWindow;

// An OpenGL 3.3 core context on the game window.
class GlContext {
public:
    static std::unique_ptr<GlContext> Create(NativeWindow& window);
    ~GlContext();

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // Asks the display to pace presents by its retrace; false when that cannot be set.
    bool EnableVsync();
    void Clear(std::uint32_t argb);
    void Present();

private:
    GlContext(NativeWindow& window, void* context);

    NativeWindow& window_;
    void* context_;
};

}  // namespace platform
