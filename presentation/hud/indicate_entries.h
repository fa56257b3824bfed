#pragma once

#include <map>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "engine/graphics/blend_mode.h"

class XmlElement;

// The bone entries that HUD indicator files and menu files share, one element each:
//   <AnyName Bone= Min="x,y" Max="x,y" />                         a marker (pixels)
//   <AnyName Bone= Min="degrees" Max="degrees" />                  a spin
//   <AnyName Bone= Piece= Width= Divide= ColorMin= ColorMax= Phase= Blend= ValMin= ValMax=
//            TimeMax= ValAxis="x,y" TimeAxis="x,y" SeparatePiece= SeparateColor= />
// Missing numbers read as 0, missing keys as empty, missing colours as opaque white.
// Entries are kept by Bone; of two entries of one kind for one bone the first stays.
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
    ShortKey bone;
    ShortKey piece;
    float width = 0;
    int divide = 0;
    Color color_min{255, 255, 255, 255};
    Color color_max{255, 255, 255, 255};
    int phase = 0;
    BLEND_MODE blend = BLEND_MODE{};
    float val_min = 0;
    float val_max = 0;
    int time_max = 0;
    Vec2 val_axis;
    Vec2 time_axis;
    ShortKey separate_piece;
    Color separate_color{255, 255, 255, 255};
};

using IndicateMarkerMap = std::map<ShortKey, IndicateMarkerData>;
using IndicateSpinMap = std::map<ShortKey, IndicateSpinData>;
using IndicateLineGraphMap = std::map<ShortKey, IndicateLineGraphData>;

void ReadIndicateMarker(IndicateMarkerMap& markers, const XmlElement& element);
void ReadIndicateSpin(IndicateSpinMap& spins, const XmlElement& element);
void ReadIndicateLineGraph(IndicateLineGraphMap& graphs, const XmlElement& element);
