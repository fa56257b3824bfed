/*
 * Draws the workload's quads through SDL2's renderer as a reference figure. Create builds the
 * object and Open sets up the video subsystem, an OpenGL renderer, an off-screen target texture,
 * one static texture per workload texture filled from WorkloadTexels, and a shared index list.
 * Each DrawFrame rewrites every quad's vertices and issues one SDL_RenderGeometry per run into the
 * target. It then copies the target into the window and presents it, counting each geometry call
 * and the copy in draw_calls_. The SDL handles live in Parts, and the destructor releases
 * whichever of them Open managed to create, so a failed Open leaks none of them.
 */
#include "bench/sdl_geometry_frames.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

// Keeps the SDL types out of the header. vertices hold four corners per quad for the whole
// workload. indices hold six entries per quad for one run only; they are reused for every run,
// because each run passes its vertices starting from its own first corner.
struct SdlGeometryFrames::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    std::vector<SDL_Texture*> textures;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

namespace {

// The size of both the window and the target texture, so the final copy maps one texel to one
// pixel.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The quad's corners in strip order (left top, right top, left bottom, right bottom).
void FillQuad(SDL_Vertex* corners, int quad)
{
    constexpr float size = FrameWorkload::kQuadSize;
    constexpr float texture = FrameWorkload::kTextureSize;
    const float left = FrameWorkload::Left(quad);
    const float top = FrameWorkload::Top(quad);
    // Texture coordinates are normalised: the cell's top-left pixel is divided by the texture
    // size, and step spans one quad in texture space, so each quad samples a cell as large as
    // itself. With a quad size of 32 and a texture size of 256, for example, step would be 0.125.
    const float u = FrameWorkload::CellLeft(quad) / texture;
    const float v = FrameWorkload::CellTop(quad) / texture;
    const float step = size / texture;
    // SDL multiplies texels by the vertex colour, so opaque white leaves them unchanged.
    const SDL_Color white{255, 255, 255, 255};
    corners[0] = {{left, top}, white, {u, v}};
    corners[1] = {{left + size, top}, white, {u + step, v}};
    corners[2] = {{left, top + size}, white, {u, v + step}};
    corners[3] = {{left + size, top + size}, white, {u + step, v + step}};
}

}  // namespace

std::unique_ptr<SdlGeometryFrames> SdlGeometryFrames::Create(const FrameWorkload& workload)
{
    // new is used because the constructor is private. If Open fails, the unique_ptr deletes the
    // half-built object, and the destructor frees whatever was created.
    std::unique_ptr<SdlGeometryFrames> frames(new SdlGeometryFrames(workload));
    if (!frames->Open())
        return nullptr;
    return frames;
}

SdlGeometryFrames::SdlGeometryFrames(const FrameWorkload& workload)
    : workload_(workload), parts_(std::make_unique<Parts>())
{
}

SdlGeometryFrames::~SdlGeometryFrames()
{
    // Textures are destroyed before the renderer they belong to, and the renderer before its
    // window.
    for (SDL_Texture* texture : parts_->textures)
        SDL_DestroyTexture(texture);
    if (parts_->target)
        SDL_DestroyTexture(parts_->target);
    if (parts_->renderer)
        SDL_DestroyRenderer(parts_->renderer);
    if (parts_->window)
        SDL_DestroyWindow(parts_->window);
}

bool SdlGeometryFrames::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Both hints must be set before SDL_CreateRenderer to take effect. Batching lets SDL queue the
    // per-run geometry instead of flushing after each call.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    parts_->window = SDL_CreateWindow("SDL reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      kWidth, kHeight, SDL_WINDOW_SHOWN);
    if (!parts_->window)
        return false;
    parts_->renderer = SDL_CreateRenderer(parts_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!parts_->renderer)
        return false;
    // A texture with target access needs the SDL_RENDERER_TARGETTEXTURE flag requested just above.
    parts_->target = SDL_CreateTexture(parts_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       kWidth, kHeight);
    if (!parts_->target)
        return false;
    constexpr int size = FrameWorkload::kTextureSize;
    for (int i = 0; i < workload_.textures; ++i) {
        SDL_Texture* texture = SDL_CreateTexture(parts_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, size, size);
        if (!texture)
            return false;
        parts_->textures.push_back(texture);
        std::vector<std::uint32_t> texels = WorkloadTexels(i);
        // The pitch is size * 4 because ARGB8888 uses four bytes per texel and the rows are
        // packed.
        SDL_UpdateTexture(texture, nullptr, texels.data(), size * 4);
    }
    // Sized once for every quad; DrawFrame overwrites the vertices in place each frame.
    parts_->vertices.resize(static_cast<std::size_t>(workload_.quads) * 4);
    // Quad k owns corners 4k to 4k+3, split into triangles (0,1,2) and (1,2,3) to match FillQuad's
    // strip order. With a run_length of 2, the indices are 0,1,2,1,2,3,4,5,6,5,6,7.
    for (int quad = 0; quad < workload_.run_length; ++quad) {
        for (int corner : {0, 1, 2, 1, 2, 3})
            parts_->indices.push_back(quad * 4 + corner);
    }
    return true;
}

void SdlGeometryFrames::DrawFrame()
{
    SDL_Renderer* renderer = parts_->renderer;
    // Draws into the target first, cleared to opaque black each frame.
    SDL_SetRenderTarget(renderer, parts_->target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Rewriting every vertex is part of each measured frame.
    for (int quad = 0; quad < workload_.quads; ++quad)
        FillQuad(&parts_->vertices[static_cast<std::size_t>(quad) * 4], quad);
    for (int run = 0; run < workload_.RunCount(); ++run) {
        const int first = run * workload_.run_length;
        // The last run can be short. With 10 quads and a run_length of 4, the runs start at 0, 4
        // and 8, and the last one draws min(4, 2) = 2 quads.
        const int count = std::min(workload_.run_length, workload_.quads - first);
        // The texture and blend mode come from the run's first quad. The vertex pointer starts at
        // that quad, so the shared indices count from zero within the run.
        SDL_Texture* texture = parts_->textures[workload_.TextureOf(first)];
        SDL_SetTextureBlendMode(texture, workload_.IsAdditive(first) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, texture, &parts_->vertices[static_cast<std::size_t>(first) * 4], count * 4,
                           parts_->indices.data(), count * 6);
        ++draw_calls_;
    }
    // Switches back to the window and copies the whole target over it; this copy counts as one
    // more draw.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, parts_->target, nullptr, nullptr);
    ++draw_calls_;
    SDL_RenderPresent(renderer);
}
