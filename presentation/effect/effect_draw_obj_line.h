#pragma once

#include <memory>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/graphics/line_sprite.h"
#include "presentation/effect/effect_draw_obj.h"

struct EffectLineDef;

// A trail of the definition's Num points behind the particle, newest first, in world
// pixels. Point 0 sits on the particle in every frame; the older points move one place back
// each time the step counter, which counts the frames since the last step, reaches Interval.
// A trail whose Interval is below 1 (0 is the default) never steps: its older points stay
// where the particle was created.
// CENTER draws a ribbon of Width around the points; TIP a band from them to a second edge
// Width pixels along the particle's local +y axis. Fewer than two points make no trail, and
// neither does a trail whose vertices the effect's budget cannot hold.
class EffectDrawObjLine : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;

    void Create(EffectManager& manager, const EffectFile& file, const Matrix& motion) override;
    void Update(EffectManager& manager, const EffectMove& motion) override;
    bool FollowsMotion() const override { return true; }
    void Draw(const Matrix& outer) override;
    void SetColor(const Color& color) override;
    void SetIndex(int id, int index) override;

    const Tov::LineSprite* GetSprite() const { return sprite_.get(); }
    const std::vector<Vec2>& GetEdgeA() const { return edge_a_; }
    const std::vector<Vec2>& GetEdgeB() const { return edge_b_; }

private:
    // The point Width pixels along the motion's local +y axis from its origin.
    Vec2 TipOf(const Matrix& motion) const;
    static void StepBack(std::vector<Vec2>& edge);

    const EffectLineDef* line_ = nullptr;
    std::unique_ptr<Tov::LineSprite> sprite_;
    std::vector<Vec2> edge_a_;
    std::vector<Vec2> edge_b_;
    std::vector<Vec2> mapped_a_;
    std::vector<Vec2> mapped_b_;
    int step_counter_ = 0;
};
