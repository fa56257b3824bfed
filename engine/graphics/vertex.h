#pragma once

#include "engine/core/color.h"
#include "platform/draw_device.h"

#include <cstddef>
#include <type_traits>

// The vertex of every sprite and shape: a screen position in pixels already transformed
// (z 0, rhw 1), a diffuse colour (opaque white unless set) and one texture coordinate pair.
struct Vertex {
    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1;
    Color diffuse{255, 255, 255, 255};
    float u = 0;
    float v = 0;
};

// Vertices go to the draw device as bytes of its own vertex layout.
static_assert(sizeof(Vertex) == sizeof(platform::DrawVertex));
static_assert(std::is_trivially_copyable_v<Vertex>);
static_assert(offsetof(Vertex, diffuse) == offsetof(platform::DrawVertex, argb));
static_assert(offsetof(Vertex, u) == offsetof(platform::DrawVertex, u));
static_assert(sizeof(Color) == sizeof(std::uint32_t));
