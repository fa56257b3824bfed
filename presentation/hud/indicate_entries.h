#pragma once

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "engine/graphics/blend_mode.h"

class XmlElement;

// The entries through which the game steers single bones of an indicator or a menu page,
// one element each, read alike from indicator and menu files:
//   <AnyName Bone= Min="x,y" Max="x,y" />               a marker: the bone slides from Min to Max
//   <AnyName Bone= Min="degrees" Max="degrees" />       a spin: the bone turns from Min to Max
//   <AnyName Bone= Piece= Width= Divide= ColorMin= ColorMax= Phase= Blend= ValMin= ValMax=
//            TimeMax= ValAxis="x,y" TimeAxis="x,y" SeparatePiece= SeparateColor= />  a line graph
// Missing numbers read as 0, missing keys as empty, missing colours as opaque white. Divide
// is kept within 0..kMaxDivide, so a file cannot ask for a ribbon too large to build.
struct IndicateMarkerData {
    ShortKey bone;
    Vec2 min;
    Vec2 max;
};

struct IndicateSpinData {
    ShortKey bone;
    float min = 0;  // radians
    float max = 0;
};

struct IndicateLineGraphData {
    static constexpr int kMaxDivide = 64;

    ShortKey bone;
    ShortKey piece;
    float width = 0;
    int divide = 0;
    Color color_min{255, 255, 255, 255};
    Color color_max{255, 255, 255, 255};
    int phase = 0;
    BLEND_MODE blend = BLEND_ALPHA;
    float val_min = 0;
    float val_max = 0;
    int time_max = 0;
    Vec2 val_axis;
    Vec2 time_axis;
    ShortKey separate_piece;
    Color separate_color{255, 255, 255, 255};
};

IndicateMarkerData ReadIndicateMarker(const XmlElement& element);
IndicateSpinData ReadIndicateSpin(const XmlElement& element);
IndicateLineGraphData ReadIndicateLineGraph(const XmlElement& element);
