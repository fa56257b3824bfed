#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/vec2.h"

class GraphicsDevice;
class Texture;

namespace Tov {

// A bitmap font: one texture holding grids of glyph cells, described by an XML file.
//
// File layout:
//   <Header Tex="texture path" Trans="r,g,b[,a]" Size="default width,line height">
//     <Letter Size="cell w,h" Offset="x,y" Text="grid text" Path="grid text file" />...
//   </Header>
//   <Width> <AnyName Width="n" String="characters" />... </Width>     (optional)
// Header and its Tex are required. Trans, when present and not empty, becomes the graphics
// device's colour key, and its absence sets the key to 0 (none); either way the key stays
// set for later texture loads. A grid text places one UTF-8 character per cell, left to
// right; a line feed starts the next row; tab, carriage return and NUL are skipped; a
// malformed or truncated sequence ends the text. A page's Text is laid out before its
// Path file, each from cell (0, 0). A character already on the page keeps its first cell,
// and the first page that has a character is the one used. Glyphs are the cell's width,
// except ASCII characters listed in the Width table, which take the width of the first row
// that lists them (clamped to 0..255). Cells past column or row 255 are not placed.
// A load fails, with one log line naming the file and the cause, when the file cannot be
// read, holds no Header, its Header no Tex, or the texture does not load (the texture
// names its own cause on a line of its own).
class Font {
public:
    struct Glyph {
        std::uint8_t column = 0;
        std::uint8_t row = 0;
        std::uint8_t width = 0;
    };

    struct WidthRow {
        int width = 0;
        std::string characters;
    };

    struct Page {
        Vec2 cell;
        Vec2 offset;
        std::map<char32_t, Glyph> glyphs;

        void LayOut(std::string_view text, const std::vector<WidthRow>& widths);
    };

    Font();
    ~Font();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // On the device of the running graphics manager, reached up through System::GetGraphics;
    // false without one.
    bool Load(const std::string& path);
    bool Load(GraphicsDevice& device, const std::string& path);

    // In texture pixels: the glyph centred in its cell, or (0, 0, default width, default
    // height) for a character no page has.
    Rect GlyphRect(char32_t code) const;
    float Advance(char32_t code) const;
    bool Has(char32_t code) const;
    const Vec2& DefaultSize() const { return default_size_; }
    Texture* GetTexture() const { return texture_.get(); }
    const std::vector<Page>& Pages() const { return pages_; }

private:
    const Page* PageOf(char32_t code, const Glyph** glyph) const;

    std::unique_ptr<Texture> texture_;
    std::vector<Page> pages_;
    Vec2 default_size_;
};

}  // namespace Tov
