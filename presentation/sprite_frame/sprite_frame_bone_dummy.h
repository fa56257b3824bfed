#pragma once

#include <memory>

#include "engine/graphics/shape.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

// A bone that draws nothing; with the dummy-bone switch on, a 20-pixel arrow along its +y
// axis in its definition colour.
class SpriteFrameBoneDummy : public SpriteFrameBone {
public:
    static constexpr float kArrowLength = 20.0f;

    const Tov::ShapeArrowLine* GetArrow() const { return arrow_.get(); }

protected:
    void CreateDrawable() override;
    void Draw(const Matrix& outer) override;

private:
    std::unique_ptr<Tov::ShapeArrowLine> arrow_;
};
