#pragma once

#include "tests/support/recording_draw_device.h"

#include <cstdint>
#include <string>
#include <vector>

// Frames of the game as its draw device received them, captured without a screen from the
// recording device: the title's pages, and moments of each area's committed replay (played
// under the switches it was recorded with). Each set keeps the textures its frames use, as
// the recording device got them; ids are the recording device's.
struct CapturedFrame {
    std::string name;
    std::uint32_t clear_argb = 0;
    // The frame's draws in order, each with the blend factors and texture in force.
    std::vector<platform::RecordingDrawDevice::Record> draws;
};

struct CapturedSet {
    std::vector<platform::RecordingDrawDevice::TextureRecord> textures;  // by id - 1
    std::vector<CapturedFrame> frames;
};

// A frame with nothing drawn on black ("Empty", the least a frame costs), then the opening
// page and the title page at a few moments each, as the title screen draws them.
CapturedSet CaptureTitle();

// The area's replay at these frames and at its heaviest (most attacks, particles and
// enemies at once); frames past the area's end are left out. Empty when the replay cannot
// be played.
CapturedSet CaptureArea(const std::string& area_name, const std::vector<int>& frames);
