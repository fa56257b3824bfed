#pragma once

#include <memory>
#include <string>

#include "engine/graphics/font_sprite.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

// A bone that draws a text with one of the file's fonts. A text set from outside or by an
// animation key stays until another replaces it.
class SpriteFrameBoneFont : public SpriteFrameBone {
public:
    void SetPhase(int phase) override;
    void SetText(const std::string& text) override;
    void Reset() override;

    const Tov::FontSprite* GetSprite() const { return sprite_.get(); }

protected:
    void CreateDrawable() override;
    void Draw(const Matrix& outer) override;
    void ApplyAnime(const SpriteFrameAnimePlayer& player) override;
    void SetDrawColor(const Color& color) override;

private:
    std::unique_ptr<Tov::FontSprite> sprite_;
};
