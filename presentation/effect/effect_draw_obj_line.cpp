/*
 * Keeps one or two edges of trail points in world space and maps them through the outer transform
 * only when drawing. Create fills every point with the particle's position, and with its tip for
 * TIP, so a new trail starts collapsed. Update shifts the edges back on step frames and rewrites
 * point 0. Draw maps the points into reused buffers and queues a path or, for TIP, two edges.
 */
#include "presentation/effect/effect_draw_obj_line.h"

#include "engine/graphics/piece.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_move.h"

namespace {

Vec2 TranslationOf(const Matrix& matrix)
{
    // m[6] and m[7] hold the matrix's translation, the same slots that TipOf and the sound panning
    // read.
    return Vec2(matrix.m[6], matrix.m[7]);
}

void MapThrough(const Matrix& outer, const std::vector<Vec2>& points, std::vector<Vec2>& mapped)
{
    mapped.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        mapped[i] = outer.TransformPoint(points[i]);
}

}  // namespace

void EffectDrawObjLine::Create(EffectManager& /*manager*/, const EffectFile& file, const Matrix& motion)
{
    line_ = std::get_if<EffectLineDef>(&Def().type_data);
    if (line_ == nullptr || line_->num < 2)
        return;
    const Tov::Piece* piece = file.FindPiece(line_->piece);
    const Texture* texture = piece ? file.FindTexture(piece->GetTextureKey()) : nullptr;
    if (texture == nullptr || !TakeVertices(line_->VertexCount()))
        return;
    sprite_ = std::make_unique<Tov::LineSprite>(line_->num, line_->divide);
    if (line_->width != 0)
        sprite_->SetWidth(line_->width);
    sprite_->SetPriority(Def().phase);
    sprite_->SetBlendMode(Def().blend);
    sprite_->SetPiece(piece, texture);
    sprite_->SetSegmentPieces(line_->node_indexes);
    sprite_->SetPointColors(line_->node_colors);
    edge_a_.assign(static_cast<std::size_t>(line_->num), TranslationOf(motion));
    if (line_->type == EFFECT_LINE_TIP)
        edge_b_.assign(static_cast<std::size_t>(line_->num), TipOf(motion));
    step_counter_ = 0;
}

Vec2 EffectDrawObjLine::TipOf(const Matrix& motion) const
{
    const float width = line_->width;
    // Origin plus Width times the axis in m[3] and m[4]; with Width 10 and no rotation, a particle
    // at (100, 50) gives a tip at (100, 60).
    return Vec2(motion.m[6] + width * motion.m[3], motion.m[7] + width * motion.m[4]);
}

void EffectDrawObjLine::StepBack(std::vector<Vec2>& edge)
{
    // Copies from the back, so each point takes its newer neighbour's old value, and point 0 keeps
    // its value until Update overwrites it. Num is at least 2 here, so the loop always runs.
    for (std::size_t i = edge.size() - 1; i >= 1; --i)
        edge[i] = edge[i - 1];
}

void EffectDrawObjLine::Update(EffectManager& /*manager*/, const EffectMove& move)
{
    if (!sprite_)
        return;
    const Matrix& motion = move.GetMatrix();
    // With Interval 3 the counter reads 1, 2, 3: the third frame steps and resets it, so point 1
    // takes the position point 0 had the frame before.
    if (line_->interval >= 1 && ++step_counter_ == line_->interval) {
        step_counter_ = 0;
        StepBack(edge_a_);
        if (line_->type == EFFECT_LINE_TIP)
            StepBack(edge_b_);
    }
    edge_a_[0] = TranslationOf(motion);
    if (line_->type == EFFECT_LINE_TIP)
        edge_b_[0] = TipOf(motion);
}

void EffectDrawObjLine::Draw(const Matrix& outer)
{
    if (!sprite_ || !IsShown())
        return;
    MapThrough(outer, edge_a_, mapped_a_);
    if (line_->type == EFFECT_LINE_TIP) {
        MapThrough(outer, edge_b_, mapped_b_);
        sprite_->QueueEdges(mapped_a_, mapped_b_);
    } else {
        sprite_->QueuePath(mapped_a_);
    }
}

void EffectDrawObjLine::SetColor(const Color& color)
{
    if (!sprite_)
        return;
    for (std::size_t i = 0; i < line_->node_colors.size(); ++i) {
        Color point = line_->node_colors[i];
        sprite_->SetPointColor(static_cast<int>(i), point.Modulate(color));
    }
}

void EffectDrawObjLine::SetIndex(int id, int index)
{
    if (sprite_)
        sprite_->SetSegmentPiece(id, index);
}
