#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_device.h"

class Graphics;

// Plays one effect file through the real effect runtime on the GL device, the way the game
// does each frame (effect update, effect draw, end of frame), at the middle of the picture
// over a plain background, and records what it holds and what it shows. A looping effect is
// held for `hold` frames and then let go; a finite one is held until it ends. While held,
// its holder moves by the drift each frame, centred on the middle over the hold.
struct FilmScript {
    std::uint32_t background = 0xFF000000;  // ARGB
    int hold = 0;
    double drift_x = 0;
    double drift_y = 0;
    int frames = 300;          // at most
    std::vector<int> shots;    // the frames whose pictures are kept, counted from 0
};

struct FilmFrame {
    std::size_t instances = 0;
    std::size_t particles = 0;
    std::size_t vertices = 0;
    std::size_t lit = 0;  // pixels that differ from the background; counted in the shots only
};

struct Film {
    bool played = false;  // false when the file did not load or the screen failed
    int ended = -1;       // the first frame after which no instance was left; -1: never
    std::vector<FilmFrame> frames;
    std::vector<platform::ScreenImage> shots;
};

// The effects' working directory must hold Data/.
Film PlayEffectFilm(Graphics& graphics, const std::string& path, const FilmScript& script);

// How many pixels of the picture differ from the background.
std::size_t CountLit(const platform::ScreenImage& picture, std::uint32_t background);
