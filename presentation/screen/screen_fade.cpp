/*
 * Drives a full-window rectangle sprite whose alpha follows the fade state. Start records the
 * mode, colour and length. Update derives the alpha for the current frame through Progress and
 * Cover and then advances the frame. Draw queues the rectangle whenever the mode is not idle. A
 * fade-in returns to idle after its last frame, while a fade-out keeps its mode and stays drawn.
 */
#include "presentation/screen/screen_fade.h"

#include <algorithm>

#include "engine/core/fatal_error.h"
#include "engine/graphics/rect_sprite.h"
#include "engine/system/system.h"
#include "engine/system/window.h"

ScreenFade::ScreenFade(int draw_priority) : quad_(NewOrFatal<Tov::RectSprite>())
{
    if (quad_)
        quad_->SetPriority(draw_priority);
}

ScreenFade::~ScreenFade() = default;

void ScreenFade::FadeIn(int frames, const Color& color)
{
    Start(kFadeIn, frames, color);
}

void ScreenFade::FadeOut(int frames, const Color& color)
{
    Start(kFadeOut, frames, color);
}

void ScreenFade::Start(Mode mode, int frames, const Color& color)
{
    color_ = color;
    mode_ = mode;
    frame_ = 0;
    duration_ = frames;
}

bool ScreenFade::InStep() const
{
    // A fade of no frames still takes its one update.
    return frame_ <= duration_ || (duration_ <= 0 && frame_ == 0);
}

int ScreenFade::Progress() const
{
    if (duration_ <= 0)
        return 0;
    const float share = static_cast<float>(frame_) / static_cast<float>(duration_) * 255.0f;
    return std::clamp(static_cast<int>(share), 0, 255);
}

void ScreenFade::Update()
{
    if (mode_ == kIdle)
        return;
    if (mode_ == kFadeIn) {
        // A fade-in counts down. With 4 frames, updates 0 to 4 give alpha 255, 192, 128, 64 and 0.
        Cover(duration_ <= 0 ? 0 : 255 - Progress());
        ++frame_;
        if (frame_ > duration_)
            frame_ = duration_ = 0, mode_ = kIdle;
        return;
    }
    if (InStep()) {
        Cover(Progress());
        ++frame_;
    } else {
        // After its last step a fade-out settles at the colour's own alpha, not at 255.
        Cover(color_.a);
    }
}

void ScreenFade::Cover(int alpha)
{
    if (!quad_)
        return;
    Color cover = color_;
    cover.a = static_cast<std::uint8_t>(alpha);
    quad_->SetColor(cover);
}

void ScreenFade::Draw()
{
    if (mode_ == kIdle || !quad_)
        return;
    // This size is used when no window is reported.
    float width = 640.0f;
    float height = 480.0f;
    if (const Window* window = System::GetWindow())
        width = window->GetWidth(), height = window->GetHeight();
    quad_->QueueRect(Rect(-1.0f, -1.0f, width, height));
}

bool ScreenFade::IsComplete() const
{
    return mode_ == kIdle || frame_ > duration_;
}

Color ScreenFade::GetCoverColor() const
{
    return quad_ ? quad_->GetVertices()[0].diffuse : Color();
}
