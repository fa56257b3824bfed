// Draws the game's procedural textures.
//   icon OUT.png --size PX             the window icon: a quill-shaped blade on a dark disc
//   cells OUT.png --cell PX --columns N --rows N
//                                      an RGBA atlas of numbered cells, for sprite pieces
//   particle OUT.png --size PX         a soft white dot whose alpha falls off to the edge
//   keyed OUT.bmp --size PX --trans R,G,B
//                                      a 24-bit BMP of a white ring on the key colour
//   swatches OUT.png --cell PX --color R,G,B[,A]...
//                                      a row of flat square cells, one per colour in order,
//                                      for pictures whose pixels tests can predict
//   streak OUT.png --width PX --height PX
//                                      a white band whose alpha falls off from its middle
//                                      column to its left and right edges, for trails
// Every image is a pure function of its options, so a run reproduces the committed files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "tools/tool_args.h"

namespace {

const char* const kUsage =
    "usage: quill_texture_maker icon OUT.png --size PX\n"
    "       quill_texture_maker cells OUT.png --cell PX --columns N --rows N\n"
    "       quill_texture_maker particle OUT.png --size PX\n"
    "       quill_texture_maker keyed OUT.bmp --size PX --trans R,G,B\n"
    "       quill_texture_maker swatches OUT.png --cell PX --color R,G,B[,A]...\n"
    "       quill_texture_maker streak OUT.png --width PX --height PX\n";

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

class Image {
public:
    Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    void Fill(int left, int top, int right, int bottom, Rgba colour);
    bool WritePng(const std::string& path) const;
    bool WriteBmp(const std::string& path) const;

private:
    std::vector<unsigned char> Bytes(int channels) const;

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

void Image::Fill(int left, int top, int right, int bottom, Rgba colour)
{
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
            At(x, y) = colour;
}

std::vector<unsigned char> Image::Bytes(int channels) const
{
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<unsigned char> bytes;
    for (const Rgba& p : pixels_) {
        bytes.insert(bytes.end(), {byte(p.r), byte(p.g), byte(p.b)});
        if (channels == 4)
            bytes.push_back(byte(p.a));
    }
    return bytes;
}

bool Image::WritePng(const std::string& path) const
{
    const std::vector<unsigned char> bytes = Bytes(4);
    return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

bool Image::WriteBmp(const std::string& path) const
{
    const std::vector<unsigned char> bytes = Bytes(3);
    return stbi_write_bmp(path.c_str(), width_, height_, 3, bytes.data()) != 0;
}

// Coverage of a shape by 4x4 samples per pixel, for smooth edges without a rasteriser.
template <typename Inside>
float Coverage(int x, int y, Inside inside)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                           static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f)
                        ? 1
                        : 0;
    return static_cast<float>(hits) / 16.0f;
}

Rgba Over(Rgba under, Rgba over, float coverage)
{
    const float a = over.a * coverage;
    const float out_a = a + under.a * (1.0f - a);
    if (out_a <= 0.0f)
        return {};
    auto mix = [&](float o, float u) { return (o * a + u * under.a * (1.0f - a)) / out_a; };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), out_a};
}

Image Icon(int size)
{
    Image image(size, size);
    const float s = static_cast<float>(size);
    const float centre = s / 2.0f;
    auto disc = [&](float x, float y) { return std::hypot(x - centre, y - centre) <= s * 0.47f; };
    // The blade: a long thin lens from the lower left to the upper right.
    auto blade = [&](float x, float y) {
        const float u = ((x - centre) + (centre - y)) / std::sqrt(2.0f) / (s * 0.42f);
        const float v = ((x - centre) - (centre - y)) / std::sqrt(2.0f) / (s * 0.42f);
        return std::abs(u) <= 1.0f && std::abs(v) <= 0.22f * (1.0f - u * u) + 0.02f;
    };
    auto nib = [&](float x, float y) { return std::hypot(x - s * 0.27f, y - s * 0.73f) <= s * 0.06f; };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba p = Over({}, {0.08f, 0.10f, 0.22f, 1.0f}, Coverage(x, y, disc));
            p = Over(p, {0.55f, 0.90f, 1.0f, 1.0f}, Coverage(x, y, blade));
            p = Over(p, {1.0f, 0.75f, 0.25f, 1.0f}, Coverage(x, y, nib));
            image.At(x, y) = p;
        }
    }
    return image;
}

// Digits 0-9 as 3x5 bitmaps, one row per 3 bits, top row first.
constexpr std::array<std::array<int, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

void DrawNumber(Image& image, int number, int left, int top, int scale, Rgba colour)
{
    const std::string digits = std::to_string(number);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto& rows = kDigits[static_cast<std::size_t>(digits[i] - '0')];
        const int digit_left = left + static_cast<int>(i) * 4 * scale;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (rows[static_cast<std::size_t>(row)] & (4 >> column))
                    image.Fill(digit_left + column * scale, top + row * scale, digit_left + (column + 1) * scale,
                               top + (row + 1) * scale, colour);
    }
}

Rgba Hue(int index, int count)
{
    const float h = static_cast<float>(index) / static_cast<float>(std::max(count, 1)) * 6.0f;
    auto channel = [h](float offset) {
        const float d = std::fmod(h + offset, 6.0f);
        return std::clamp(std::abs(d - 3.0f) - 1.0f, 0.0f, 1.0f) * 0.6f + 0.2f;
    };
    return {channel(0.0f), channel(4.0f), channel(2.0f), 1.0f};
}

Image Cells(int cell, int columns, int rows)
{
    Image image(cell * columns, cell * rows);
    const int scale = std::max(1, cell / 16);
    for (int index = 0; index < columns * rows; ++index) {
        const int left = (index % columns) * cell;
        const int top = (index / columns) * cell;
        image.Fill(left, top, left + cell, top + cell, {1, 1, 1, 1});
        image.Fill(left + 1, top + 1, left + cell - 1, top + cell - 1, Hue(index, columns * rows));
        DrawNumber(image, index, left + 2 * scale, top + 2 * scale, scale, {1, 1, 1, 1});
    }
    return image;
}

Image Particle(int size)
{
    Image image(size, size);
    const float centre = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float falloff = std::clamp(1.0f - d / centre, 0.0f, 1.0f);
            image.At(x, y) = {1, 1, 1, falloff * falloff};
        }
    }
    return image;
}

Image Keyed(int size, Rgba key)
{
    Image image(size, size);
    const float centre = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const bool ring = d >= centre * 0.6f && d <= centre * 0.9f;
            image.At(x, y) = ring ? Rgba{1, 1, 1, 1} : key;
        }
    }
    return image;
}

Image Swatches(int cell, const std::vector<Rgba>& colours)
{
    Image image(cell * static_cast<int>(colours.size()), cell);
    for (std::size_t i = 0; i < colours.size(); ++i)
        image.Fill(static_cast<int>(i) * cell, 0, static_cast<int>(i + 1) * cell, cell, colours[i]);
    return image;
}

// Across the band (x) the alpha is 1 - d^2 for the distance d from the middle, 0 at the
// edges; along it (y) it stays the same, so a trail's texture runs evenly along its length.
Image Streak(int width, int height)
{
    Image image(width, height);
    const float middle = static_cast<float>(width) / 2.0f;
    for (int x = 0; x < width; ++x) {
        const float d = std::abs(static_cast<float>(x) + 0.5f - middle) / middle;
        const float alpha = std::clamp(1.0f - d * d, 0.0f, 1.0f);
        image.Fill(x, 0, x + 1, height, {1, 1, 1, alpha});
    }
    return image;
}

float Unit(int v)
{
    return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f;
}

bool Run(const ToolArgs& args)
{
    if (args.Plain().size() != 1)
        args.Fail("one output file is needed");
    const std::string& out = args.Plain()[0];
    const std::string& command = args.Command();
    if (command == "icon")
        return Icon(args.Int("size")).WritePng(out);
    if (command == "cells")
        return Cells(args.Int("cell"), args.Int("columns"), args.Int("rows")).WritePng(out);
    if (command == "particle")
        return Particle(args.Int("size")).WritePng(out);
    if (command == "keyed") {
        std::vector<int> rgb;
        if (!ParseIntList(args.Text("trans"), rgb) || rgb.size() != 3)
            args.Fail("--trans needs R,G,B");
        return Keyed(args.Int("size"), {Unit(rgb[0]), Unit(rgb[1]), Unit(rgb[2]), 1}).WriteBmp(out);
    }
    if (command == "swatches") {
        std::vector<Rgba> colours;
        for (const std::string& text : args.All("color")) {
            std::vector<int> rgba;
            if (!ParseIntList(text, rgba) || rgba.size() < 3 || rgba.size() > 4)
                args.Fail("--color needs R,G,B or R,G,B,A");
            colours.push_back({Unit(rgba[0]), Unit(rgba[1]), Unit(rgba[2]), rgba.size() == 4 ? Unit(rgba[3]) : 1.0f});
        }
        if (colours.empty() || colours.size() > 64)
            args.Fail("swatches need 1 to 64 --color options");
        return Swatches(args.Int("cell"), colours).WritePng(out);
    }
    if (command == "streak") {
        if (args.Int("width") < 1 || args.Int("width") > 4096 || args.Int("height") < 1 || args.Int("height") > 4096)
            args.Fail("sizes run from 1 to 4096");
        return Streak(args.Int("width"), args.Int("height")).WritePng(out);
    }
    args.Fail("unknown command " + command);
}

}  // namespace

int main(int argc, char** argv)
{
    ToolArgs args(argc, argv, kUsage);
    const int size = args.IntOr("size", args.IntOr("cell", 1));
    if (size < 1 || size > 4096)
        args.Fail("sizes run from 1 to 4096");
    if (!Run(args)) {
        std::fprintf(stderr, "cannot write %s\n", args.Plain()[0].c_str());
        return 1;
    }
    return 0;
}
