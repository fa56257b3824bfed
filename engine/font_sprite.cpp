/*
 * Lays out and draws a sprite's UTF-8 text with its font. MeasureText sizes the text, and
 * GetOrigin places that size in box by the alignment. Draw emits one textured quad per glyph from
 * that origin, moved through matrix. Both passes share ForEachCharacter, so they skip the same
 * characters.
 */
#include "engine/font_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/font.h"
#include "engine/graphics_device.h"
#include "engine/texture.h"
#include "engine/utf8.h"

namespace Tov {

namespace {

bool IsSkipped(char32_t code) { return code == '\t' || code == '\r' || code == '\0'; }

// Calls visit(code) for each character of the text up to a malformed sequence.
template <typename Visit>
void ForEachCharacter(const std::string& text, Visit visit)
{
    // A malformed sequence ends the text, so nothing after it is measured or drawn; tab, CR and
    // NUL take no space.
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, at);
        if (c.length == 0)
            return;
        at += c.length;
        if (!IsSkipped(c.code))
            visit(c.code);
    }
}

// Rounds to the nearest whole number and adds 0.1: 12.4 gives 12.1, 12.5 gives 13.1.
float Snap(float v) { return std::floor(v + 0.5f) + 0.1f; }

}  // namespace

Vec2 FontSprite::MeasureText() const
{
    // Text is one line high even with no newline. Each '\n' adds a line, a trailing one included,
    // so "ab\n" is two lines high.
    if (text.empty() || !font_)
        return {0, 0};
    const float line_height = font_->DefaultSize().y;
    float height = line_height;
    float widest = 0;
    float line = 0;
    ForEachCharacter(text, [&](char32_t code) {
        if (code == '\n') {
            height += line_height;
            line = 0;
            return;
        }
        line += font_->Advance(code);
        widest = std::max(widest, line);
    });
    return {widest, height};
}

Vec2 FontSprite::GetOrigin() const
{
    Vec2 origin(box.left, box.top);
    if (align == ALIGN_LT)
        return origin;
    const Vec2 size = MeasureText();
    // align is read as a 3x3 grid: column align % 3 and row align / 3, each 0 for left or top, 1
    // for centred, 2 for right or bottom. Align 4 gives column 1 and row 1, centring both ways.
    const int column = align % 3;
    const int row = align / 3;
    if (column == 1)
        origin.x += ((box.right - box.left) - size.x) / 2;
    else if (column == 2)
        origin.x = box.right - size.x;
    if (row == 1)
        origin.y += ((box.bottom - box.top) - size.y) / 2;
    else if (row == 2)
        origin.y = box.bottom - size.y;
    return origin;
}

void FontSprite::Draw(GraphicsDevice& device)
{
    if (!font_)
        return;
    const Texture* texture = font_->GetTexture();
    const float texture_width = texture ? texture->GetWidth() : 0.0f;
    const float texture_height = texture ? texture->GetHeight() : 0.0f;
    const Vec2 origin = GetOrigin();
    const float line_height = font_->DefaultSize().y;
    Vec2 pen = origin;
    ForEachCharacter(text, [&](char32_t code) {
        if (code == '\n') {
            pen = {origin.x, pen.y + line_height};
            return;
        }
        const Rect r = font_->GlyphRect(code);
        const float w = r.right - r.left;
        const float h = r.bottom - r.top;
        const Vec2 corners[4] = {{pen.x, pen.y}, {pen.x + w, pen.y}, {pen.x, pen.y + h}, {pen.x + w, pen.y + h}};
        const Vec2 uvs[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
        platform::DrawVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = matrix.TransformPoint(corners[i]);
            // Glyph rectangle corners are divided by the texture size to give texture coordinates;
            // without a texture they stay 0.
            const float u = texture_width > 0 ? uvs[i].x / texture_width : 0.0f;
            const float v = texture_height > 0 ? uvs[i].y / texture_height : 0.0f;
            quad[i] = {Snap(p.x), Snap(p.y), 0.0f, 1.0f, color.Argb(), u, v};
        }
        device.SetTexture(texture);
        device.Draw(platform::Primitive::TriangleStrip, quad, 4);
        // The pen moves by the glyph rectangle's width; a newline returns it to origin.x one line
        // lower.
        pen.x += w;
    });
}

}  // namespace Tov
