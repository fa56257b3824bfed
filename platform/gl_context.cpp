#include "platform/gl_context.h"

#include "platform/native_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace platform {

std::unique_ptr<GlContext> GlContext::Create(NativeWindow& window)
{
    auto* sdl_window = static_cast<SDL_Window*>(window.SystemHandle());
    SDL_GLContext context = SDL_GL_CreateContext(sdl_window);
    if (!context)
        return nullptr;
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    return std::unique_ptr<GlContext>(new GlContext(window, context));
}

GlContext::GlContext(NativeWindow& window, void* context) : window_(window), context_(context)
{
}

GlContext::~GlContext()
{
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

bool GlContext::EnableVsync()
{
    return SDL_GL_SetSwapInterval(1) == 0;
}

void GlContext::Clear(std::uint32_t argb)
{
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    int width = 0;
    int height = 0;
    window_.DrawableSize(width, height);
    glViewport(0, 0, width, height);
    glClearColor(channel(16), channel(8), channel(0), channel(24));
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlContext::Present()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_.SystemHandle()));
}

}  // namespace platform
