#include "presentation/hud/indicate_entries.h"

#include "engine/core/angle.h"
#include "engine/core/text_parse.h"
#include "engine/core/xml_element.h"

namespace {

ShortKey BoneOf(const XmlElement& element)
{
    return ParseShortKey(element.AttributeOr("Bone", ""));
}

}  // namespace

void ReadIndicateMarker(IndicateMarkerMap& markers, const XmlElement& element)
{
    IndicateMarkerData marker;
    marker.bone = BoneOf(element);
    marker.min = ParseVec2(element.AttributeOr("Min", ""));
    marker.max = ParseVec2(element.AttributeOr("Max", ""));
    markers.emplace(marker.bone, marker);
}

void ReadIndicateSpin(IndicateSpinMap& spins, const XmlElement& element)
{
    IndicateSpinData spin;
    spin.bone = BoneOf(element);
    spin.min = ParseFloat(element.AttributeOr("Min", "")) * kDegreesToRadians;
    spin.max = ParseFloat(element.AttributeOr("Max", "")) * kDegreesToRadians;
    spins.emplace(spin.bone, spin);
}

void ReadIndicateLineGraph(IndicateLineGraphMap& graphs, const XmlElement& element)
{
    IndicateLineGraphData graph;
    graph.bone = BoneOf(element);
    graph.piece = ParseShortKey(element.AttributeOr("Piece", ""));
    graph.width = ParseFloat(element.AttributeOr("Width", ""));
    graph.divide = ParseInt(element.AttributeOr("Divide", ""));
    graph.color_min = ParseColor(element.AttributeOr("ColorMin", "255,255,255,255"));
    graph.color_max = ParseColor(element.AttributeOr("ColorMax", "255,255,255,255"));
    graph.phase = ParseInt(element.AttributeOr("Phase", ""));
    graph.blend = BlendModeFromName(element.AttributeOr("Blend", ""));
    graph.val_min = ParseFloat(element.AttributeOr("ValMin", ""));
    graph.val_max = ParseFloat(element.AttributeOr("ValMax", ""));
    graph.time_max = ParseInt(element.AttributeOr("TimeMax", ""));
    graph.val_axis = ParseVec2(element.AttributeOr("ValAxis", ""));
    graph.time_axis = ParseVec2(element.AttributeOr("TimeAxis", ""));
    graph.separate_piece = ParseShortKey(element.AttributeOr("SeparatePiece", ""));
    graph.separate_color = ParseColor(element.AttributeOr("SeparateColor", "255,255,255,255"));
    graphs.emplace(graph.bone, graph);
}
