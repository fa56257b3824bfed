/*
 * Turns one XML element into a marker, spin or line-graph entry, reading each field from the
 * attribute of the same name. An attribute that is absent is parsed from Text's fallback instead:
 * the empty text for numbers and keys, and opaque white for colours.
 */
#include "presentation/hud/indicate_entries.h"

#include <algorithm>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

// The fallback text for every colour attribute; it matches the white the entry structs start with.
const char* const kWhite = "255,255,255,255";

std::string Text(const XmlElement& element, const char* name, const char* fallback = "")
{
    return element.AttributeOr(name, fallback);
}

}  // namespace

IndicateMarkerData ReadIndicateMarker(const XmlElement& element)
{
    IndicateMarkerData marker;
    marker.bone = ParseShortKey(Text(element, "Bone"));
    marker.min = ParseVec2(Text(element, "Min"));
    marker.max = ParseVec2(Text(element, "Max"));
    return marker;
}

IndicateSpinData ReadIndicateSpin(const XmlElement& element)
{
    IndicateSpinData spin;
    spin.bone = ParseShortKey(Text(element, "Bone"));
    // The file gives degrees and spins are kept in radians, so Min="90" becomes about 1.5708.
    spin.min = ParseFloat(Text(element, "Min")) * kDegreesToRadians;
    spin.max = ParseFloat(Text(element, "Max")) * kDegreesToRadians;
    return spin;
}

IndicateLineGraphData ReadIndicateLineGraph(const XmlElement& element)
{
    IndicateLineGraphData graph;
    graph.bone = ParseShortKey(Text(element, "Bone"));
    graph.piece = ParseShortKey(Text(element, "Piece"));
    graph.width = ParseFloat(Text(element, "Width"));
    // Divide="1000" becomes 64 and a negative Divide becomes 0. LineGraph passes this count
    // straight to the ribbon it builds.
    graph.divide = std::clamp(ParseInt(Text(element, "Divide")), 0, IndicateLineGraphData::kMaxDivide);
    graph.color_min = ParseColor(Text(element, "ColorMin", kWhite));
    graph.color_max = ParseColor(Text(element, "ColorMax", kWhite));
    graph.phase = ParseInt(Text(element, "Phase"));
    graph.blend = BlendModeFromName(Text(element, "Blend"));
    graph.val_min = ParseFloat(Text(element, "ValMin"));
    graph.val_max = ParseFloat(Text(element, "ValMax"));
    graph.time_max = ParseInt(Text(element, "TimeMax"));
    graph.val_axis = ParseVec2(Text(element, "ValAxis"));
    graph.time_axis = ParseVec2(Text(element, "TimeAxis"));
    graph.separate_piece = ParseShortKey(Text(element, "SeparatePiece"));
    graph.separate_color = ParseColor(Text(element, "SeparateColor", kWhite));
    return graph;
}
