#pragma once

#include <cstdint>
#include <vector>

// The work of one benchmark frame, the same for every renderer: quads of 8x8 pixels laid
// out over the picture row by row (about twice over), each showing one 8x8 cell of a 64x64 texture. Quads come
// in runs of equal texture and blend mode; the run number picks the texture first, then the
// blend mode (additive, then alpha blending).
struct FrameWorkload {
    static constexpr int kQuadSize = 8;
    static constexpr int kTextureSize = 64;

    const char* name;
    int quads;
    int run_length;
    int textures;
    int blend_modes;

    int Run(int quad) const { return quad / run_length; }
    int TextureOf(int quad) const { return Run(quad) % textures; }
    bool IsAdditive(int quad) const { return Run(quad) / textures % blend_modes == 0; }
    int RunCount() const { return quads == 0 ? 0 : (quads + run_length - 1) / run_length; }

    // A margin of one quad all round keeps every vertex inside the picture: a vertex outside
    // sends its triangles through the driver's clipping, which costs far more.
    static float Left(int quad) { return static_cast<float>(kQuadSize + quad % 78 * kQuadSize); }
    static float Top(int quad) { return static_cast<float>(kQuadSize + quad / 78 % 58 * kQuadSize); }
    static float CellLeft(int quad) { return static_cast<float>(quad % 8 * kQuadSize); }
    static float CellTop(int quad) { return static_cast<float>(quad / 8 % 8 * kQuadSize); }
};

inline constexpr FrameWorkload kSingleWorkload{"single", 10000, 10000, 1, 1};
inline constexpr FrameWorkload kMixedWorkload{"mixed", 10000, 50, 2, 2};
inline constexpr FrameWorkload kEmptyWorkload{"empty", 0, 1, 1, 1};

// The texture's ARGB texels, rows top-down, opaque; each texture a pattern of its own.
inline std::vector<std::uint32_t> WorkloadTexels(int texture)
{
    constexpr int size = FrameWorkload::kTextureSize;
    std::vector<std::uint32_t> texels(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            auto r = static_cast<std::uint32_t>(x * 4);
            auto g = static_cast<std::uint32_t>(y * 4);
            auto b = static_cast<std::uint32_t>(texture == 0 ? 64 : 192);
            texels[y * size + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return texels;
}
