#pragma once

#include <memory>

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "engine/graphics/rect_sprite.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

// A bone that draws a texture piece with its centre as the pivot: the piece's top-left
// corner sits at minus the centre in the bone's frame. A fixed piece index, once set, wins
// over the animated one from the next animated frame on.
class SpriteFrameBoneRect : public SpriteFrameBone {
public:
    Rect GetBounds() const override;
    void SetPhase(int phase) override;
    void SetIndex(int index) override { fixed_index_ = index; }
    void Reset() override;

    const Tov::RectSprite* GetSprite() const { return sprite_.get(); }
    const Vec2& GetCenter() const { return center_; }

protected:
    void CreateDrawable() override;
    void Draw(const Matrix& outer) override;
    void ApplyAnime(const SpriteFrameAnimePlayer& player) override;
    void SetDrawColor(const Color& color) override;

private:
    void ShowPiece(const ShortKey& name);

    std::unique_ptr<Tov::RectSprite> sprite_;
    Vec2 center_;
    int fixed_index_ = -1;
    ShortKey piece_name_;
};
