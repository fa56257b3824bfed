/*
 * Makes a GL context on the window's native window, then each frame clears, presents and sleeps 16
 * ms; ResetDevice has nothing to reset.
 */
#include "engine/graphics.h"

#include "engine/log.h"
#include "engine/window.h"
#include "platform/clock.h"
#include "platform/gl_context.h"

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

bool Graphics::Init(Window& window)
{
    Log::Write("　□グラフィックス初期化");
    if (window.GetNativeWindow())
        context_ = platform::GlContext::Create(*window.GetNativeWindow());
    if (!context_) {
        Log::Write("　　　×デバイス作成失敗");
        return false;
    }
    context_->EnableVsync();
    Log::Write("　○グラフィックス初期化完了");
    Log::Write("　----------------------------------------");
    return true;
}

bool Graphics::EndFrame()
{
    // context_ must exist, so EndFrame is only valid after Init succeeded.
    context_->Clear(0xFF000000);
    context_->Present();
    platform::SleepMilliseconds(16);
    return true;
}

bool Graphics::ResetDevice()
{
    return true;
}
