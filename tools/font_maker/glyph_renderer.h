#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "tools/font_maker/glyph_outline.h"

// Draws the glyphs of an OpenType or TrueType face at one pixel size, fitted to the pixel
// grid (StemHinter), into an 8-bit coverage image.
class GlyphRenderer {
public:
    bool Open(const std::string& path, int size);
    float Advance(char32_t code) const;
    bool Has(char32_t code) const { return stbtt_FindGlyphIndex(&info_, static_cast<int>(code)) != 0; }
    // Draws the glyph with its pen at pen_x (pixels, fractional) on the given baseline,
    // clipped to [clip_left, clip_right) x [clip_top, clip_bottom).
    void Draw(char32_t code, float pen_x, int baseline, int clip_left, int clip_top, int clip_right,
              int clip_bottom, std::vector<unsigned char>& coverage, int stride) const;
    int Ascent() const { return static_cast<int>(std::lround(static_cast<float>(ascent_) * scale_)); }

private:
    GlyphOutline Outline(char32_t code, float origin_x, float origin_y) const;

    std::vector<unsigned char> file_;
    stbtt_fontinfo info_{};
    float scale_ = 1.0f;
    int size_ = 0;
    int ascent_ = 0;
};
