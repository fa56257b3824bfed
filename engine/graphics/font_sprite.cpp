/*
 * Lays out and draws a text as one textured quad per character, using a Font's glyph rectangles.
 * MeasureText and Draw both walk the text through ForEachCharacter, so they skip the same
 * characters and stop at the same malformed sequence. GetOrigin uses MeasureText to place the text
 * block in box by align, and Draw moves a pen from that origin.
 */
#include "engine/graphics/font_sprite.h"

#include <algorithm>

#include "engine/graphics/font.h"
#include "engine/core/utf8.h"

namespace Tov {

namespace {

bool IsSkipped(char32_t code) { return code == '\t' || code == '\r' || code == '\0'; }

// Calls visit(code) for each character of the text up to a malformed sequence.
template <typename Visit>
void ForEachCharacter(const std::string& text, Visit visit)
{
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, at);
        if (c.length == 0)
            return;
        at += c.length;
        if (!IsSkipped(c.code))
            visit(c.code);
    }
}

}  // namespace

FontSprite::FontSprite(const Font* font) : font_(font)
{
    if (font_)
        SetTexture(font_->GetTexture());
}

Vec2 FontSprite::MeasureText() const
{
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
    // The nine anchors are read as a 3x3 grid: column = align % 3, row = align / 3. Example: align
    // 4 with a box 200 wide and a text 120 wide gives column 1 and origin.x += 40.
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
    const Vec2 origin = GetOrigin();
    const float line_height = font_->DefaultSize().y;
    Vec2 pen = origin;
    ForEachCharacter(text, [&](char32_t code) {
        if (code == '\n') {
            pen = {origin.x, pen.y + line_height};
            return;
        }
        const Rect r = font_->GlyphRect(code);
        // The quad takes the glyph rectangle's size. Its width matches Advance, so it agrees with
        // MeasureText, and its height is the page's cell height rather than the line height.
        const float w = r.right - r.left;
        const float h = r.bottom - r.top;
        const Vec2 corners[4] = {{pen.x, pen.y}, {pen.x + w, pen.y}, {pen.x, pen.y + h}, {pen.x + w, pen.y + h}};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            // Layout is done untransformed and only the corners go through matrix, so the whole
            // text block moves, scales or rotates as one.
            const Vec2 p = matrix.TransformPoint(corners[i]);
            quad[i].x = SnapToPixel(p.x);
            quad[i].y = SnapToPixel(p.y);
            quad[i].diffuse = color;
        }
        SetQuadUV(quad, r);
        DrawStrip(device, quad, 4);
        pen.x += w;
    });
}

}  // namespace Tov
