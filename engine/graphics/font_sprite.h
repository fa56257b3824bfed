#pragma once

#include <string>

#include "engine/core/align_type.h"
#include "engine/core/color.h"
#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/graphics/sprite.h"
#include "engine/core/vec2.h"

namespace Tov {

class Font;

// A text drawn with a bitmap font, laid out in a box from one of nine anchors, under a
// transform and a colour. Users set the fields, then Queue the sprite. Every line starts at
// the origin's x (lines are not aligned one by one); a line feed moves down by the font's
// line height; tab, carriage return and NUL are skipped; a malformed UTF-8 sequence ends
// the text. Each character is one quad whose corners are snapped to floor(v + 0.5) + 0.1.
// The font must outlive the sprite.
class FontSprite : public Sprite {
public:
    // The sprite's texture is the font's.
    explicit FontSprite(const Font* font);

    // (widest line, line height x lines); a text ending in a line feed has one line more;
    // an empty text is (0, 0).
    Vec2 MeasureText() const;
    Vec2 GetOrigin() const;
    void Draw(GraphicsDevice& device) override;

    const Font* GetFont() const { return font_; }

    std::string text;
    Rect box;
    Matrix matrix = Matrix::kIdentity;
    Color color{255, 255, 255, 255};
    ALIGN_TYPE align = ALIGN_LT;

private:
    const Font* font_;
};

}  // namespace Tov
