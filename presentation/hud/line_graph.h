#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/graphics/line_sprite.h"
#include "engine/graphics/rect_sprite.h"
#include "presentation/hud/indicate_entries.h"

class IndicateBase;

// One graph of values drawn at a bone as a ribbon, with marks at chosen samples. Value i
// sits at ValAxis x f + TimeAxis x (i / D) in the bone's space, where f is the value's share
// of [ValMin, ValMax] (clamped; 0 when the range is empty) and D is the larger of the value
// count and TimeMax; it is coloured from ColorMin toward ColorMax by f, times the bone's
// colour. A mark is centred on the middle of the value axis at its sample's time. A graph of
// fewer than two values has no ribbon; one without values draws nothing.
class LineGraph {
public:
    // Takes the entry and the values; the ribbon is made again when the value count changes,
    // the marks when the separator count does. Without separators the stored ones stay.
    void Set(const IndicateLineGraphData& entry, const IndicateBase& owner, const std::vector<float>& values,
             const std::vector<int>* separators);
    void Draw(const Matrix& bone_world, const Color& bone_color);

    const std::vector<float>& GetValues() const { return values_; }
    const std::vector<int>& GetSeparators() const { return separators_; }
    const Tov::LineSprite* GetRibbon() const { return ribbon_.get(); }
    const std::vector<std::unique_ptr<Tov::RectSprite>>& GetMarks() const { return marks_; }
    // For i below the value count: the point of value i in the bone's space, and the share
    // of [ValMin, ValMax] it reaches.
    Vec2 LocalPoint(std::size_t i) const;
    float Share(std::size_t i) const;

private:
    void MakeRibbon(const IndicateBase& owner);
    void MakeMarks(const IndicateBase& owner, std::size_t count);
    float TimeSpan() const;

    std::vector<float> values_;
    std::vector<int> separators_;
    std::unique_ptr<Tov::LineSprite> ribbon_;
    std::vector<std::unique_ptr<Tov::RectSprite>> marks_;
    const IndicateLineGraphData* entry_ = nullptr;
};
