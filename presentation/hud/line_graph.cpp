/*
 * Builds and draws a line graph. Set stores the entry and the values, and remakes the ribbon or
 * the separator marks only when their counts change. Draw maps each value to a point through
 * LocalPoint, tints the ribbon point by point, and then queues the marks and the ribbon. Share and
 * TimeSpan turn a value and its index into the two coordinates along the value and time axes. The
 * entry is kept by pointer, so the IndicateLineGraphData passed to Set must outlive the graph.
 */
#include "presentation/hud/line_graph.h"

#include <algorithm>

#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "engine/graphics/piece.h"
#include "presentation/hud/indicate_base.h"

namespace {

const Texture* TextureOf(const IndicateBase& owner, const Tov::Piece* piece)
{
    // A null piece gets a null texture as well.
    return piece ? owner.FindTexture(piece->GetTextureKey()) : nullptr;
}

Color Modulated(Color color, const Color& by)
{
    return color.Modulate(by);
}

}  // namespace

void LineGraph::Set(const IndicateLineGraphData& entry, const IndicateBase& owner, const std::vector<float>& values,
                    const std::vector<int>* separators)
{
    entry_ = &entry;
    // The count is compared before values_ is overwritten. A call with the same count reuses the
    // existing ribbon as it is.
    const bool count_changed = values.size() != values_.size();
    values_ = values;
    if (count_changed)
        MakeRibbon(owner);
    if (!separators)
        return;
    // The marks are remade by count alone, so a call with the same number of separators keeps the
    // existing marks and only replaces the sample indices.
    if (separators->size() != separators_.size())
        MakeMarks(owner, separators->size());
    separators_ = *separators;
}

void LineGraph::MakeRibbon(const IndicateBase& owner)
{
    ribbon_.reset();
    // A ribbon needs at least two points. With zero or one value ribbon_ stays null, and Draw then
    // queues only the marks.
    if (values_.size() < 2)
        return;
    ribbon_ = NewOrFatal<Tov::LineSprite>(static_cast<int>(values_.size()), entry_->divide);
    if (!ribbon_)
        return;
    const Tov::Piece* piece = owner.FindPiece(entry_->piece);
    ribbon_->SetPiece(piece, TextureOf(owner, piece));
    ribbon_->SetWidth(entry_->width);
    ribbon_->SetColor(entry_->color_min);
    ribbon_->SetPriority(entry_->phase);
    ribbon_->SetBlendMode(entry_->blend);
}

void LineGraph::MakeMarks(const IndicateBase& owner, std::size_t count)
{
    marks_.clear();
    const Tov::Piece* piece = owner.FindPiece(entry_->separate_piece);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<Tov::RectSprite> mark = NewOrFatal<Tov::RectSprite>();
        if (!mark)
            return;
        mark->SetPiece(piece, TextureOf(owner, piece));
        mark->SetColor(entry_->color_min);
        mark->SetPriority(entry_->phase);
        mark->SetBlendMode(entry_->blend);
        marks_.push_back(std::move(mark));
    }
}

float LineGraph::TimeSpan() const
{
    // With 10 values and TimeMax 60 the span is 60, so the graph covers a sixth of the time axis.
    // With TimeMax 0 the span is 10, and the last value (i = 9) sits at 0.9. The count is widened
    // to long long so the comparison with the int TimeMax stays signed.
    return static_cast<float>(std::max<long long>(static_cast<long long>(values_.size()), entry_->time_max));
}

float LineGraph::Share(std::size_t i) const
{
    const float lo = entry_->val_min;
    const float hi = entry_->val_max;
    float value = values_[i];
    // The lower bound first; a NaN reads as the lower bound too.
    if (!(value >= lo))
        value = lo;
    else if (value > hi)
        value = hi;
    // With ValMin 0 and ValMax 200, a value of 50 gives 0.25 and a value of 300 is clamped to 200,
    // giving 1.
    return lo == hi ? 0.0f : (value - lo) / (hi - lo);
}

Vec2 LineGraph::LocalPoint(std::size_t i) const
{
    const float f = Share(i);
    // Because TimeSpan is at least the value count, t runs from 0 up to (n - 1) / span and never
    // reaches 1.
    const float t = static_cast<float>(i) / TimeSpan();
    return Vec2(entry_->val_axis.x * f + entry_->time_axis.x * t, entry_->val_axis.y * f + entry_->time_axis.y * t);
}

void LineGraph::Draw(const Matrix& bone_world, const Color& bone_color)
{
    // A null entry_ means Set has never been called.
    if (!entry_ || values_.empty())
        return;
    std::vector<Vec2> points(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
        points[i] = bone_world.TransformPoint(LocalPoint(i));
        if (ribbon_) {
            const Color shade = LerpColor(entry_->color_min.Argb(), entry_->color_max.Argb(), Share(i));
            ribbon_->SetPointColor(static_cast<int>(i), Modulated(shade, bone_color));
        }
    }
    const float span = TimeSpan();
    // Only a mark that has a separator at the same position is drawn. If MakeMarks stopped early,
    // the separators beyond the marks draw nothing.
    for (std::size_t k = 0; k < marks_.size() && k < separators_.size(); ++k) {
        Tov::RectSprite& mark = *marks_[k];
        const Vec2 size = mark.GetSize();
        const float t = static_cast<float>(separators_[k]) / span;
        Matrix place;
        // The offset centres the mark on half the value axis at time t before bone_world carries
        // it into the bone's world. For a 16x8 mark, ValAxis (0,100), TimeAxis (200,0) and
        // separator 5 with a span of 10, the offset is x = -8 + 0 + 100 = 92 and y = -4 + 50 + 0 =
        // 46.
        place.m[6] = -size.x / 2 + entry_->val_axis.x * 0.5f + entry_->time_axis.x * t;
        place.m[7] = -size.y / 2 + entry_->val_axis.y * 0.5f + entry_->time_axis.y * t;
        mark.SetColor(Modulated(entry_->separate_color, bone_color));
        mark.QueueTransformed(place.Multiplied(bone_world));
    }
    if (ribbon_)
        ribbon_->QueuePath(points);
}
