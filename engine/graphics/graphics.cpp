/*
 * Owns the drawing device, the draw list and the frame timer, and runs the end of each frame. Init
 * builds the GraphicsDevice first and makes the draw list and timer only if that succeeds, so
 * EndFrame does nothing until both exist. EndFrame either discards a skipped frame, or draws,
 * presents and waits when vsync cannot pace the frame. ResetDevice brackets a device reset with
 * calls to the registered listeners.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/device_reset_listener.h"
#include "engine/graphics/device_window.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/frame_timer.h"
#include "engine/graphics/graphics_device.h"
#include "engine/core/log.h"
#include "platform/frame_clock.h"
#include "platform/gl_context.h"

#include <algorithm>

namespace {

constexpr int kPacedRefreshHz = 60;

std::unique_ptr<platform::DrawDevice> MakeGlDevice(platform::NativeWindow* window)
{
    if (!window)
        return nullptr;
    return platform::GlContext::Create(*window);
}

}  // namespace

// With no native window the default factory makes no device, so Init fails.
Graphics::Graphics() : Graphics(MakeGlDevice, platform::FrameClock::CreateSystem())
{
}

Graphics::Graphics(DeviceFactory make_device, std::unique_ptr<platform::FrameClock> clock)
    : make_device_(std::move(make_device)), clock_(std::move(clock))
{
}

// The timer and the list go before the device; the device before the listener storage.
Graphics::~Graphics()
{
    frame_timer_.reset();
    draw_list_.reset();
    device_.reset();
}

bool Graphics::Init(Tov::DeviceWindow& window)
{
    Log::Write("　□グラフィックス初期化");
    device_ = std::make_unique<GraphicsDevice>(*this, *clock_);
    if (!device_->Init(window, make_device_(window.GetNativeWindow())))
        return false;
    draw_list_ = std::make_unique<DrawList>();
    frame_timer_ = std::make_unique<FrameTimer>(*clock_);
    Log::Write("　○グラフィックス初期化完了");
    Log::Write("　----------------------------------------");
    return true;
}

bool Graphics::EndFrame()
{
    if (!HasDevice() || !draw_list_)
        return false;
    if (IsFrameSkipped()) {
        draw_list_->Clear();
        AdvanceFrameSkip();
        return true;
    }
    if (device_->BeginFrame())
        draw_list_->Flush(*device_);
    else
        draw_list_->Clear();
    bool presented = device_->EndFrame();
    // The timer is made together with the draw list, so it exists whenever the check at the top
    // passed.
    if (NeedsFrameTimer())
        frame_timer_->Wait();
    AdvanceFrameSkip();
    return presented;
}

bool Graphics::NeedsFrameTimer() const
{
    return device_->CurrentMode().refresh_hz != kPacedRefreshHz || !device_->IsVsyncActive();
}

void Graphics::AdvanceFrameSkip()
{
    // Example with divisor 3: counter 0 draws, 1 and 2 are skipped, and the third advance wraps it
    // back to 0. With divisor 0 or 1 the counter is left alone.
    if (frame_skip_divisor_ > 1 && ++frame_skip_counter_ >= frame_skip_divisor_)
        frame_skip_counter_ = 0;
}

void Graphics::AddResetListener(Tov::DeviceResetListener* listener)
{
    // Null is ignored. The same listener may be added twice and is then told twice.
    if (listener)
        reset_listeners_.push_back(listener);
}

void Graphics::RemoveResetListener(Tov::DeviceResetListener* listener)
{
    auto found = std::find(reset_listeners_.begin(), reset_listeners_.end(), listener);
    if (found != reset_listeners_.end())
        reset_listeners_.erase(found);
}

void Graphics::ResetDevice()
{
    for (Tov::DeviceResetListener* listener : reset_listeners_)
        listener->OnDeviceLost();
    if (device_)
        device_->Reset();
    for (Tov::DeviceResetListener* listener : reset_listeners_)
        listener->OnDeviceReset();
}

bool Graphics::HasDevice() const
{
    return device_ && device_->HasDevice();
}

bool Graphics::HasFullScreenMode() const
{
    return HasDevice() && device_->HasFullScreenMode();
}

bool Graphics::Snapshot()
{
    // Null asks for a new file under Snapshot/ named by the local time.
    return HasDevice() && device_->SnapshotPresented(nullptr);
}

bool Graphics::WriteSnapshot(const std::string& path)
{
    return HasDevice() && device_->Snapshot(path.c_str());
}
