#pragma once

#include <memory>

#include "engine/core/short_key.h"
#include "engine/graphics/ring_sprite.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

// A bone that draws a textured ring between two radii around its origin. A ring of fewer
// than two points would have no segment, so such a bone draws nothing.
class SpriteFrameBoneRing : public SpriteFrameBone {
public:
    float GetRadius() const override;
    void SetPhase(int phase) override;
    // The arc, clamped to [0, 2π].
    void SetAngle(float angle) override;
    void Reset() override;

    const Tov::RingSprite* GetSprite() const { return sprite_.get(); }

protected:
    void CreateDrawable() override;
    void Draw(const Matrix& outer) override;
    void ApplyAnime(const SpriteFrameAnimePlayer& player) override;
    void SetDrawColor(const Color& color) override;

private:
    void ShowPiece(const ShortKey& name);
    void SetPieceIndex(int index);

    std::unique_ptr<Tov::RingSprite> sprite_;
    ShortKey piece_name_;
    int piece_index_ = -1;  // the index the sprite shows, -1 before any
    float radius_b_ = 0;
};
