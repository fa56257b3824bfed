/*
 * Creates the single SDL window hidden, asking for a double-buffered OpenGL 3.3 core context, and
 * keeps it as an opaque handle that every method casts back to SDL_Window. Create must come first
 * and is the only way to build one; Show then picks desktop full screen or the remembered windowed
 * size and maps the window, and the destructor destroys it.
 */
#include "platform/native_window.h"

#include "platform/image_file.h"
#include "platform/loaded_modules.h"

#include <SDL.h>

namespace platform {

namespace {

SDL_Window* AsSdl(void* handle)
{
    return static_cast<SDL_Window*>(handle);
}

// Set before SDL_CreateWindow so that the window and the context made for it later are asked for
// as GL 3.3 core with double buffering.
void RequestCoreProfile()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<NativeWindow> NativeWindow::Create(const std::string& title, int width, int height)
{
    RequestCoreProfile();
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // On failure nothing else is touched: no modules are pinned and no cursor is set.
    if (!window)
        return nullptr;
    // The GL library and the display's driver are loaded by now.
    KeepLoadedModulesResident();
    // When the crosshair cannot be made, the system's default cursor stays.
    if (SDL_Cursor* cross = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR))
        SDL_SetCursor(cross);
    return std::unique_ptr<NativeWindow>(new NativeWindow(window, width, height));
}

NativeWindow::NativeWindow(void* handle, int width, int height)
    : handle_(handle), width_(width), height_(height)
{
}

NativeWindow::~NativeWindow()
{
    SDL_DestroyWindow(AsSdl(handle_));
}

void NativeWindow::Show(bool full_screen)
{
    SDL_Window* window = AsSdl(handle_);
    if (full_screen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Full screen is left before the size is set, so the window returns to the width and
        // height given to Create rather than keeping the desktop's size.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, width_, height_);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Mapped only after the mode is applied, so the window first appears in its final mode.
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
}

ImageLoad NativeWindow::SetIcon(const std::string& png_path)
{
    ImageArgb image;
    const ImageLoad loaded = LoadImageFile(png_path, kMaxIconSide, image);
    // Any load failure is returned unchanged and the window keeps the icon it had.
    if (loaded != ImageLoad::kDecoded)
        return loaded;
    // The surface borrows image's pixels without copying them, with 4 bytes per pixel: a 256-wide
    // icon has a pitch of 1024. It is freed before image goes out of scope.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return ImageLoad::kBroken;
    SDL_SetWindowIcon(AsSdl(handle_), icon);
    SDL_FreeSurface(icon);
    return ImageLoad::kDecoded;
}

void NativeWindow::DrawableSize(int& width, int& height) const
{
    // May differ from width_ and height_, as in full screen.
    SDL_GL_GetDrawableSize(AsSdl(handle_), &width, &height);
}

}  // namespace platform
