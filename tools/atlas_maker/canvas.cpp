/*
 * Holds the colour helpers and the straight-alpha canvas. Shapes reach the pixels only through
 * Over, which blends one colour at a time by source-over. WritePng turns the floats into bytes
 * with ChannelByte's rounding.
 */
#include "tools/atlas_maker/canvas.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

Rgba Mix(Rgba from, Rgba to, float t)
{
    // t is not clamped: t = 0 gives from and t = 1 gives to, with alpha included.
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

Rgba WithAlpha(Rgba colour, float alpha)
{
    colour.a = alpha;
    return colour;
}

Rgba Scaled(Rgba colour, float brightness)
{
    return {colour.r * brightness, colour.g * brightness, colour.b * brightness, colour.a};
}

unsigned char ChannelByte(float v)
{
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Rgba Capped(Rgba colour, float brightest)
{
    const float top = std::max({colour.r, colour.g, colour.b});
    // Example: (1, 0.5, 0.25) capped at 0.5 is scaled by 0.5 to (0.5, 0.25, 0.125), and alpha is
    // kept.
    return top > brightest ? Scaled(colour, brightest / top) : colour;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height))
{
}

void Canvas::Over(int x, int y, Rgba colour, float coverage)
{
    // Off-canvas pixels are skipped, so a shape may run past the picture's edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Rgba& under = At(x, y);
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    const float out_a = a + under.a * (1.0f - a);
    if (out_a <= 0.0f) {
        under = {};
        return;
    }
    // Colours are weighted by their alphas and divided by the result's alpha, as straight alpha
    // needs. A colour at alpha 0.5 over a clear pixel comes out as the same colour at 0.5, not
    // darkened toward black.
    auto mix = [&](float o, float u) { return (o * a + u * under.a * (1.0f - a)) / out_a; };
    under = {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b), out_a};
}

bool Canvas::WritePng(const std::string& path) const
{
    auto byte = ChannelByte;
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
        // Fully clear pixels carry no colour, so they compress to nothing.
        if (byte(p.a) == 0)
            bytes.insert(bytes.end(), {0, 0, 0, 0});
        else
            bytes.insert(bytes.end(), {byte(p.r), byte(p.g), byte(p.b), byte(p.a)});
    }
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}
