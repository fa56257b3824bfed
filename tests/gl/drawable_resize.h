#pragma once

#include "engine/system/window.h"
#include "platform/native_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

// The window's drawable made width x height; the GL device takes it up at its next frame.
inline void ResizeDrawable(Window& window, int width, int height)
{
    SDL_SetWindowSize(static_cast<SDL_Window*>(window.GetNativeWindow()->SystemHandle()), width, height);
    int drawn_width = 0;
    int drawn_height = 0;
    window.GetNativeWindow()->DrawableSize(drawn_width, drawn_height);
    ASSERT_EQ(drawn_width, width);
    ASSERT_EQ(drawn_height, height);
}
