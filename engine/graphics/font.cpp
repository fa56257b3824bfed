/*
 * Loads a bitmap font from an XML description and answers where each character sits in the font's
 * texture. Load reads the Header, the optional Width table and each Letter page. It sets the
 * device colour key before loading the texture, then has Page::LayOut record a cell and width for
 * each character of the page's grid text. GlyphRect, Has and Advance all go through PageOf, which
 * scans pages in load order.
 */
#include "engine/graphics/font.h"

#include <algorithm>

#include "engine/core/color.h"
#include "engine/core/data_path.h"
#include "engine/core/float_math.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "engine/system/system.h"
#include "engine/core/text_parse.h"
#include "engine/graphics/texture.h"
#include "engine/core/utf8.h"
#include "engine/core/xml_element.h"
#include "platform/regular_file.h"

namespace Tov {

namespace {

constexpr int kLastCell = 255;

// Each child of the Width element becomes one row in document order, whatever its tag. A null
// table gives no rows, so every glyph keeps its cell width.
std::vector<Font::WidthRow> ReadWidthTable(const XmlElement* table)
{
    std::vector<Font::WidthRow> rows;
    if (!table)
        return rows;
    for (const auto& child : table->Children())
        rows.push_back({ParseInt(child->AttributeOr("Width", "")), child->AttributeOr("String", "")});
    return rows;
}

std::uint8_t GlyphWidth(char32_t code, float cell_width, const std::vector<Font::WidthRow>& widths)
{
    // Starts from the page's cell width, and an ASCII code listed in a row replaces it. Example:
    // cell width 16 and a row {6, "il."} give 'i' width 6 and 'W' width 16; a row width of 300
    // stores 255, and -4 stores 0.
    int width = SaturateToInt(cell_width);
    if (code < 0x80) {
        // An ASCII byte never occurs inside a UTF-8 sequence, so a byte search is exact.
        auto row = std::find_if(widths.begin(), widths.end(), [code](const Font::WidthRow& r) {
            return r.characters.find(static_cast<char>(code)) != std::string::npos;
        });
        if (row != widths.end())
            width = row->width;
    }
    return static_cast<std::uint8_t>(std::clamp(width, 0, kLastCell));
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    return platform::ReadRegularFile(DataPath(path), text) == platform::FileRead::kRead;
}

bool LogFontFailure(const std::string& path, const char* cause, const std::string& texture_path = "")
{
    const std::string file = DataPath(path);
    if (texture_path.empty())
        Log::Write("×フォント読み込み失敗 [%s]: %s", file.c_str(), cause);
    else
        Log::Write("×フォント読み込み失敗 [%s]: %s [%s]", file.c_str(), cause, texture_path.c_str());
    return false;
}

}  // namespace

// Walks the text one UTF-8 character at a time with a column and row cursor that starts at (0, 0)
// on every call. Example: "AB\nC" places A at (0,0), B at (1,0) and C at (0,1).
void Font::Page::LayOut(std::string_view text, const std::vector<WidthRow>& widths)
{
    int column = 0;
    int row = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, at);
        // A zero length would leave at unchanged, so stopping here is what keeps the loop from
        // spinning.
        if (c.length == 0)
            return;
        at += c.length;
        if (c.code == '\n') {
            ++row;
            column = 0;
            continue;
        }
        if (c.code == '\t' || c.code == '\r' || c.code == '\0')
            continue;
        // The column advances even when nothing is stored, so a duplicate character still takes up
        // its cell and later characters keep their grid position.
        if (column <= kLastCell && row <= kLastCell && glyphs.count(c.code) == 0) {
            glyphs[c.code] = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                              GlyphWidth(c.code, cell.x, widths)};
        }
        ++column;
    }
}

Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::string& path)
{
    Graphics* graphics = System::GetGraphics();
    if (!graphics || !graphics->GetDevice())
        return false;
    return Load(*graphics->GetDevice(), path);
}

bool Font::Load(GraphicsDevice& device, const std::string& path)
{
    // Clearing first means a failed load leaves an empty font with no texture, not the previous
    // one.
    pages_.clear();
    texture_.reset();
    XmlElement document;
    if (!document.Load(DataPath(path)))
        return LogFontFailure(path, "missing or cannot be read");
    const XmlElement* header = document.FindChild("Header");
    if (!header)
        return LogFontFailure(path, "no Header element");
    const std::vector<WidthRow> widths = ReadWidthTable(document.FindChild("Width"));
    const std::string* texture_path = header->Attribute("Tex");
    if (!texture_path)
        return LogFontFailure(path, "its Header names no Tex");

    const std::string trans = header->AttributeOr("Trans", "");
    // The key is held by the device, not passed to the texture, so it has to be set before
    // Texture::Load runs.
    device.SetColorKey(trans.empty() ? 0 : ParseColor(trans).Argb());
    texture_ = std::make_unique<Texture>();
    if (!texture_->Load(device, DataPath(*texture_path)))
        return LogFontFailure(path, "its texture did not load", DataPath(*texture_path));

    for (const XmlElement* letter = header->FindChild("Letter"); letter; letter = header->FindChild("Letter", letter)) {
        Page& page = pages_.emplace_back();
        page.cell = ParseVec2(letter->AttributeOr("Size", ""));
        page.offset = ParseVec2(letter->AttributeOr("Offset", ""));
        if (const std::string* text = letter->Attribute("Text"))
            page.LayOut(*text, widths);
        std::string file_text;
        if (const std::string* grid_path = letter->Attribute("Path"); grid_path && ReadTextFile(*grid_path, file_text))
            page.LayOut(file_text, widths);
    }
    default_size_ = ParseVec2(header->AttributeOr("Size", ""));
    return true;
}

// Writes *glyph only when a page holds the code, so callers start it at null and test the returned
// page.
const Font::Page* Font::PageOf(char32_t code, const Glyph** glyph) const
{
    for (const Page& page : pages_) {
        auto found = page.glyphs.find(code);
        if (found != page.glyphs.end()) {
            *glyph = &found->second;
            return &page;
        }
    }
    return nullptr;
}

Rect Font::GlyphRect(char32_t code) const
{
    const Glyph* glyph = nullptr;
    const Page* page = PageOf(code, &glyph);
    if (!page)
        return {0, 0, default_size_.x, default_size_.y};
    const float width = glyph->width;
    // Centres a narrowed glyph horizontally in its cell, while the rectangle keeps the full cell
    // height. Example: cell (16, 20), offset (0, 0), column 2, row 1, width 10 gives left 0 + 32 +
    // 3 = 35, top 20, right 45, bottom 40.
    const float left = page->offset.x + glyph->column * page->cell.x + (page->cell.x - width) / 2;
    const float top = page->offset.y + glyph->row * page->cell.y;
    return {left, top, left + width, page->offset.y + (glyph->row + 1) * page->cell.y};
}

bool Font::Has(char32_t code) const
{
    const Glyph* glyph = nullptr;
    return PageOf(code, &glyph) != nullptr;
}

float Font::Advance(char32_t code) const
{
    const Glyph* glyph = nullptr;
    return PageOf(code, &glyph) ? glyph->width : default_size_.x;
}

}  // namespace Tov
