#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A vertex as the GL reads it: position in pixels, texture coordinates, colour as ARGB.
struct PackedVertex {
    float x;
    float y;
    float u;
    float v;
    std::uint32_t argb;
};

// Which texels of a texture are opaque (alpha 255) and which clear (alpha 0), for asking
// whether a block of texels holds only one kind: two summed-area tables.
class TexelAlpha {
public:
    enum class Kind { Clear, Opaque, Mixed };

    TexelAlpha(int width, int height, const std::uint32_t* argb);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The texels of columns first_column..last_column and rows first_row..last_row, each
    // counted past the texture's edge as the texture repeats.
    Kind KindOf(int first_column, int first_row, int last_column, int last_row) const;

private:
    Kind KindInside(int left, int top, int right, int bottom) const;
    std::uint32_t Sum(const std::vector<std::uint32_t>& table, int left, int top, int right, int bottom) const;

    int width_;
    int height_;
    std::vector<std::uint32_t> not_opaque_;  // (width + 1) x (height + 1)
    std::vector<std::uint32_t> not_clear_;
};

// What the pixels of a quad (four vertices in strip order) come out as, drawn with the
// texture (nearest texels, repeated; none samples opaque white) and the program that
// discards fragments of alpha 0:
//   Hidden   every fragment has alpha 0, so it changes no pixel under any blend;
//   Opaque   every fragment has alpha 1: a blend that then writes the source alone gives
//            the same pixels without blending;
//   Blended  anything else, or a quad the judgement cannot see through.
// Texels are known only for a rectangle along the axes whose texture coordinates follow its
// sides (u with x, v with y): then the texels its pixel centres sample are worked out, with
// a margin for the GL's rounding. Any other quad, and every quad of a texture without texels
// (one too large to measure), is Hidden only when all its vertices have alpha 0 and is never
// Opaque: texels that were not measured are not guessed.
enum class QuadFill { Hidden, Opaque, Blended };
QuadFill JudgeQuad(const PackedVertex* corners, const TexelAlpha* texels);

// The pixels a quad judged Opaque surely covers, when it is such a rectangle: centres at
// whole coordinates, clear of its edges by more than the GL's rounding. Empty (right < left)
// otherwise.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
};
PixelBox SurelyCovered(const PackedVertex* corners);

// Whether the boxes together cover every pixel of a width x height picture.
bool CoverPicture(const std::vector<PixelBox>& boxes, int width, int height);

}  // namespace platform
