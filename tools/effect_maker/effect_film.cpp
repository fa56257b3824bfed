/*
 * Plays an effect file in a local effect manager, with the resource manager and bone host it
 * needs. It steps the effect frame by frame and records the instance, particle and vertex counts
 * of each frame. Only the frames listed as shots are drawn, read back from the screen and counted
 * for lit pixels.
 */
#include "tools/effect_maker/effect_film.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/matrix.h"
#include "engine/core/tracking_ptr.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_manager.h"

namespace {

constexpr float kMiddleX = 320;
constexpr float kMiddleY = 240;

// Where the holder stands in frame `frame`: on the middle half way through the hold.
Matrix HolderAt(const FilmScript& script, int frame)
{
    // The offset from the middle runs from -hold/2 to +hold/2 and then stays. With hold 60 and
    // drift_x 2, frame 0 is 60 pixels left of the middle, frame 30 is on it, and frame 60 and
    // later are 60 pixels right. A hold of 0 keeps it on the middle.
    const int moved = std::min(frame, script.hold) - script.hold / 2;
    Matrix at;
    at.m[6] = kMiddleX + static_cast<float>(script.drift_x * moved);
    at.m[7] = kMiddleY + static_cast<float>(script.drift_y * moved);
    return at;
}

FilmFrame CountsOf(const EffectManager& effects)
{
    // lit stays 0 here and is filled in only for shot frames.
    return {effects.GetInstanceCount(), effects.GetUsed(EFFECT_COST_PARTICLE), effects.GetUsed(EFFECT_COST_VERTEX), 0};
}

}  // namespace

std::size_t CountLit(const platform::ScreenImage& picture, std::uint32_t background)
{
    // The alpha byte of the ARGB background is ignored; the picture stores its pixels as blue,
    // green, red.
    const std::uint8_t blue = background & 0xFF;
    const std::uint8_t green = (background >> 8) & 0xFF;
    const std::uint8_t red = (background >> 16) & 0xFF;
    std::size_t lit = 0;
    for (int y = 0; y < picture.height; ++y) {
        // Rows start row_bytes apart, which may be more than width * 3.
        const std::uint8_t* row = picture.bgr.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.row_bytes);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 3;
            lit += pixel[0] != blue || pixel[1] != green || pixel[2] != red;
        }
    }
    return lit;
}

Film PlayEffectFilm(Graphics& graphics, const std::string& path, const FilmScript& script)
{
    Film film;
    GraphicsDevice& device = *graphics.GetDevice();
    device.SetClearColor(script.background);
    ResourceManager resources(&device);
    EffectManager effects;
    EffectBoneHost bones(effects);
    effects.SetBoneEffectHost(&bones);
    EffectResource* file = resources.LoadOrShare<EffectResource>(path);
    TrackingPtr<EffectInstance> holder(effects.Create(file != nullptr ? file->Get() : nullptr, HolderAt(script, 0)));
    // When Create gives no holder, played is false and no frame is played.
    film.played = static_cast<bool>(holder);
    for (int frame = 0; film.played && frame < script.frames; ++frame) {
        // Resetting the holder lets the instance go at frame `hold`; with a hold of 0 nothing is
        // let go here.
        if (script.hold > 0 && frame == script.hold)
            holder.Reset();
        if (holder)
            holder->SetMatrix(HolderAt(script, frame));
        effects.Update();
        film.frames.push_back(CountsOf(effects));
        // ended is set once, on the first frame whose update leaves no instance; frames are still
        // recorded until script.frames.
        if (film.ended < 0 && effects.GetInstanceCount() == 0)
            film.ended = frame;
        // Only the frames shot are drawn: presenting every frame on a software renderer is
        // most of a film's time, and nothing an effect holds depends on its drawing.
        if (std::find(script.shots.begin(), script.shots.end(), frame) != script.shots.end()) {
            effects.Draw();
            // A failed EndFrame or ReadScreen sets played false, which ends the loop after this
            // frame's picture is stored.
            film.played = graphics.EndFrame();
            platform::ScreenImage picture;
            film.played = film.played && device.ReadScreen(picture);
            film.frames.back().lit = CountLit(picture, script.background);
            film.shots.push_back(std::move(picture));
        }
    }
    // Instances are cleared before the resource is released.
    effects.Clear();
    if (file != nullptr)
        file->Release();
    return film;
}
