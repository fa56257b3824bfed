/*
 * Wraps the platform draw device for the game window. At Init it picks the windowed and
 * full-screen formats; after that it sends blend and texture state only when that state changes,
 * presents each frame and writes screenshots as BMP files. Init takes ownership of the platform
 * device and drops it on any failure, so HasDevice stays false and the device calls do nothing.
 * When Present reports the device lost, EndFrame polls it and then goes through
 * Graphics::ResetDevice, which calls Reset here between the listeners' notices.
 */
#include "engine/graphics/graphics_device.h"

#include "engine/graphics/bmp_file.h"
#include "engine/graphics/device_window.h"
#include "engine/graphics/graphics.h"
#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/graphics/texture.h"
#include "platform/file_system.h"
#include "platform/frame_clock.h"
#include "platform/local_time.h"

#include <array>
#include <utility>

namespace {

using platform::BlendFactor;

struct BlendFactors {
    BlendFactor source;
    BlendFactor destination;
};

// Rows are indexed by BLEND_MODE value, so their order must follow the enum as labelled at the end
// of each row.
constexpr std::array<BlendFactors, kBlendModeCount> kBlendFactors = {{
    {BlendFactor::One, BlendFactor::InvSrcAlpha},           // NONE
    {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},      // ALPHA
    {BlendFactor::SrcAlpha, BlendFactor::One},              // ADD
    {BlendFactor::Zero, BlendFactor::InvSrcColor},          // SUB
    {BlendFactor::Zero, BlendFactor::SrcColor},             // MUL
    {BlendFactor::InvDestColor, BlendFactor::InvSrcColor},  // REV
}};

void LogFormat(bool full_screen, const platform::ScreenFormat& format)
{
    Log::Write(full_screen ? "　　　○フルスクリーンモード・フォーマット取得[Back = %d /Depth = %d / Tex = %d / %dHz]"
                           : "　　　○ウィンドウモード・フォーマット取得[Back = %d /Depth = %d / Tex = %d / %dHz]",
               format.back_format, format.depth_format, format.texture_format, format.refresh_hz);
}

// Putting milliseconds in the name keeps two snapshots taken in the same second apart.
std::string SnapshotPathNow()
{
    platform::MakeDirectory("Snapshot");
    platform::LocalTime now = platform::CurrentLocalTime();
    char path[256];
    FormatTextCut(path, sizeof path, "Snapshot/[%04d_%02d_%02d]%02d_%02d_%02d_%03d.bmp", now.year,
                  now.month, now.day, now.hour, now.minute, now.second, now.millisecond);
    return path;
}

// The given path, at most 255 bytes of it, or a new one under "Snapshot/".
std::string SnapshotFile(const char* path)
{
    if (!path)
        return SnapshotPathNow();
    std::string file = path;
    file.resize(Utf8CutLength(file.c_str(), std::min<std::size_t>(file.size(), 255)));
    return file;
}

}  // namespace

GraphicsDevice::GraphicsDevice(Graphics& owner, platform::FrameClock& clock) : owner_(owner), clock_(clock)
{
}

GraphicsDevice::~GraphicsDevice() = default;

bool GraphicsDevice::Init(Tov::DeviceWindow& window, std::unique_ptr<platform::DrawDevice> device)
{
    Log::Write("　　□デバイス初期化開始");
    // window_ is stored before anything can fail, because ChooseFormats may call ForceWindowed on
    // it.
    window_ = &window;
    device_ = std::move(device);
    if (!device_) {
        Log::Write("　　×D3DCreate 初期化失敗");
        return false;
    }
    if (!ChooseFormats() || !CreateDevice()) {
        // Dropping the device on failure makes HasDevice false, and Graphics then reports no
        // device.
        device_.reset();
        return false;
    }
    Log::Write("　　○デバイス初期化完了");
    Log::Write("　　----------------------------------------");
    return true;
}

bool GraphicsDevice::ChooseFormats()
{
    Log::Write("　　　□スクリーンフォーマット取得");
    if (!device_->QueryWindowedFormat(windowed_mode_)) {
        Log::Write("　　　×ウィンドウモード・フォーマット取得失敗");
        return false;
    }
    LogFormat(false, windowed_mode_);
    if (!device_->QueryFullScreenFormat(full_screen_mode_)) {
        Log::Write("　　　×フルスクリーンモード・フォーマット取得失敗");
        return false;
    }
    LogFormat(true, full_screen_mode_);
    // A zero back-buffer format means no full-screen mode was found, and the window is then kept
    // windowed.
    full_screen_available_ = full_screen_mode_.back_format != 0;
    if (!full_screen_available_) {
        window_->ForceWindowed();
        Log::Write("　　　△フルスクリーン切り替え不可能・強制ウィンドウモード");
    }
    Log::Write("　　　○スクリーンフォーマット取得完了");
    Log::Write("　　　----------------------------------------");
    return true;
}

bool GraphicsDevice::CreateDevice()
{
    Log::Write("　　　□描画デバイス初期化");
    // Vertices are transformed by the shaders of the GL renderer named here.
    Log::Write("　　　▽GLレンダラ[%s]", device_->RendererName().c_str());
    if (!device_->IsVsyncActive())
        Log::Write("　　　△垂直同期設定不可・16msタイマー併用");
    // Clearing the remembered states makes the first SetBlendMode and SetTexture calls reach the
    // device.
    ForgetStates();
    device_->BeginFrame(clear_color_);
    Log::Write("　　　○描画デバイス初期化完了");
    Log::Write("　　　----------------------------------------");
    return true;
}

void GraphicsDevice::ForgetStates()
{
    blend_mode_ = kNoBlendMode;
    bound_texture_ = nullptr;
}

bool GraphicsDevice::BeginFrame()
{
    return device_ && device_->BeginFrame(clear_color_);
}

bool GraphicsDevice::EndFrame()
{
    if (!device_)
        return false;
    WriteWaitingSnapshots();
    switch (device_->Present()) {
    case platform::PresentResult::Presented:
        return true;
    case platform::PresentResult::Lost:
        return RecoverLostDevice();
    case platform::PresentResult::Failed:
        break;
    }
    return false;
}

bool GraphicsDevice::RecoverLostDevice()
{
    // At most 100 tries 100 ms apart, about ten seconds of waiting, before the frame is reported
    // as failed. A successful reset reports true even though this frame was not shown.
    for (int attempt = 0; attempt < kLostTries; ++attempt) {
        if (device_->IsReadyForReset()) {
            owner_.ResetDevice();
            return true;
        }
        clock_.Sleep(kLostSleepMilliseconds);
    }
    return false;
}

void GraphicsDevice::Reset()
{
    if (!device_)
        return;
    device_->Reset();
    ForgetStates();
}

void GraphicsDevice::SendBlendMode(BLEND_MODE mode)
{
    // Out-of-range modes are still remembered, so repeating one sends nothing, while a later valid
    // mode differs and is sent.
    if (mode >= 0 && mode < kBlendModeCount)
        device_->SetBlend(kBlendFactors[mode].source, kBlendFactors[mode].destination);
    blend_mode_ = mode;
}

void GraphicsDevice::SendTexture(const Texture* texture)
{
    // A null texture binds id 0.
    device_->BindTexture(texture ? texture->GetId() : 0);
    bound_texture_ = texture;
}

const platform::ScreenFormat& GraphicsDevice::CurrentMode() const
{
    // Before Init, window_ is null and the windowed format is returned.
    return window_ && window_->IsFullScreen() ? full_screen_mode_ : windowed_mode_;
}

bool GraphicsDevice::Snapshot(const char* path)
{
    if (!device_)
        return false;
    platform::ScreenImage image;
    return ReadScreen(image) && WriteBmpFile(SnapshotFile(path), image);
}

bool GraphicsDevice::SnapshotPresented(const char* path)
{
    if (!device_)
        return false;
    // The file name is fixed now, so it carries the time of the request rather than the time of
    // the present.
    waiting_snapshots_.push_back(SnapshotFile(path));
    return true;
}

// The picture is complete and not yet presented.
void GraphicsDevice::WriteWaitingSnapshots()
{
    if (waiting_snapshots_.empty())
        return;
    platform::ScreenImage image;
    if (ReadScreen(image)) {
        for (const std::string& file : waiting_snapshots_)
            WriteBmpFile(file, image);
    }
    // The queue is cleared even when the screen could not be read, so those requests are dropped
    // rather than retried.
    waiting_snapshots_.clear();
}

bool GraphicsDevice::ReadScreen(platform::ScreenImage& image)
{
    return device_ && device_->ReadScreen(image);
}

platform::TextureId GraphicsDevice::CreateTexture(int width, int height, const std::uint32_t* argb)
{
    return device_ ? device_->CreateTexture(width, height, argb) : 0;
}

void GraphicsDevice::DestroyTexture(platform::TextureId texture)
{
    if (device_)
        device_->DestroyTexture(texture);
}

void GraphicsDevice::ForgetTexture(const Texture* texture)
{
    // SetTexture compares addresses, so a new texture at the freed address would otherwise be
    // taken as already bound and never sent.
    if (texture == bound_texture_)
        bound_texture_ = nullptr;
}
