#pragma once

#include <string>
#include <vector>

// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(Rgba from, Rgba to, float t);
Rgba WithAlpha(Rgba colour, float alpha);
Rgba Scaled(Rgba colour, float brightness);
// A channel as the PNG stores it, 0 to 255.
unsigned char ChannelByte(float v);
// The colour darkened, its hue kept, until no channel is above `brightest`.
Rgba Capped(Rgba colour, float brightest);

// A box of pixels in an atlas: left, top, width, height.
struct Cell {
    int x = 0, y = 0, w = 0, h = 0;
    float CentreX() const { return static_cast<float>(x) + static_cast<float>(w) / 2.0f; }
    float CentreY() const { return static_cast<float>(y) + static_cast<float>(h) / 2.0f; }
    Cell Inset(int margin) const { return {x + margin, y + margin, w - 2 * margin, h - 2 * margin}; }
};

// An RGBA picture that shapes are painted onto, layer over layer, and written as a PNG.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

    // Source-over: the colour covers the pixel by its alpha times the coverage.
    void Over(int x, int y, Rgba colour, float coverage);
    bool WritePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};
