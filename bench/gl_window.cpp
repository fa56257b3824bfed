/*
 * Makes and shows the window with the title, then binds a GL device to its native window.
 */
#include "bench/gl_window.h"

bool GlWindow::Open(const std::string& title)
{
    SystemConfig config;
    config.title = title;
    if (!window.Create(config))
        return false;
    window.Show();
    device = platform::GlContext::Create(*window.GetNativeWindow());
    return device != nullptr;
}
