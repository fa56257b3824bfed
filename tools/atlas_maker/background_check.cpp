/*
 * Checks scenery pieces against kBackgroundLimit as the PNG will store them. Brightness takes the
 * largest stored channel times the stored alpha, PixelOverLimit scans one cell, TooBrightFor walks
 * a page's cells, and RequireDim turns a refusal into an exit.
 */
#include "tools/atlas_maker/background_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Rounds the same way as ChannelByte and maps back to 0 to 1, so a value just under the limit can
// still fail once stored.
float Stored(float channel)
{
    return static_cast<float>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)) / 255.0f;
}

std::string PixelOverLimit(const Canvas& picture, const std::string& piece, const Cell& cell)
{
    for (int y = cell.y; y < cell.y + cell.h; ++y) {
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            const float brightness = Brightness(picture.At(x, y));
            if (brightness > kBackgroundLimit) {
                return "background piece " + piece + " is " + std::to_string(std::lround(brightness * 100.0f)) +
                       "% bright at pixel " + std::to_string(x) + "," + std::to_string(y) + "; scenery stays at or under " +
                       std::to_string(std::lround(kBackgroundLimit * 100.0f)) + "%";
            }
        }
    }
    return {};
}

}  // namespace

float Brightness(const Rgba& pixel)
{
    // Example: r 0.9 and alpha 0.5 store as 230 and 128, so the brightness is 0.902 × 0.502 ≈
    // 0.453, which is over 0.45.
    return std::max({Stored(pixel.r), Stored(pixel.g), Stored(pixel.b)}) * Stored(pixel.a);
}

std::string TooBrightFor(const Canvas& picture, const std::string& piece, const Cell& first, int count, int columns)
{
    for (int i = 0; i < count; ++i) {
        // Index 5 with 4 columns lands at column 1, row 1.
        const Cell cell = {first.x + (i % columns) * first.w, first.y + (i / columns) * first.h, first.w, first.h};
        std::string refusal = PixelOverLimit(picture, piece, cell);
        if (!refusal.empty())
            return refusal;
    }
    return {};
}

void RequireDim(const Canvas& picture, const std::string& piece, const Cell& first, int count, int columns)
{
    const std::string refusal = TooBrightFor(picture, piece, first, count, columns);
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        // Status 2 is the same one main returns for edge problems.
        std::exit(2);
    }
}
