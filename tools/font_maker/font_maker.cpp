// Renders a bitmap font for the game from an OpenType or TrueType file.
//
// Output, for --name N in --out D (paths inside the files start with --data-dir):
//   D/N.png        the glyph grid: white glyphs on transparent black, or with --trans on an
//                  opaque background of that colour (the font's colour key), without alpha
//   D/N.xml        Header (Tex, Trans, Size) with two Letter pages and a Width table
//   D/N_Ascii.txt  the grid text of page 1: the printable ASCII characters, space first
//   D/N_Wide.txt   the grid text of page 2: every other character of the --chars files
//                  (no page 2 when they hold none)
// --substitute FF0F=2F draws a character the font lacks with the glyph of another.
// ASCII glyphs are proportional (their widths come from the Width table: each letter's ink
// and an even gap); the others take the full cell. Widths keep the parity of the cell, so a glyph centred in its cell starts
// on a whole texel. Stems are fitted to whole pixels, so a keyed font, which keeps a texel
// only when the glyph covers at least half of it, loses no thin stroke. The same inputs
// always give the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/core/utf8.h"
#include "tools/font_maker/glyph_renderer.h"
#include "tools/tool_args.h"

namespace {

const char* const kUsage =
    "usage: quill_font_maker --font FILE --size PX --cell PX --columns N --name NAME\n"
    "         --out DIR --data-dir PATH [--chars FILE]... [--trans R,G,B] [--substitute HEX=HEX]...\n";

struct Options {
    std::string font_path;
    int size = 16;
    int cell = 16;
    int columns = 16;
    std::string name;
    std::string out_dir;
    std::string data_dir;
    std::vector<std::string> char_files;
    std::vector<int> trans;  // empty: alpha output
    std::map<char32_t, char32_t> substitutes;  // drawn with the glyph of another character
};

struct Page {
    std::vector<char32_t> codes;
    int top = 0;  // in pixels
    int Rows(int columns) const { return (static_cast<int>(codes.size()) + columns - 1) / columns; }
};

Options ReadOptions(int argc, char** argv)
{
    ToolArgs args(argc, argv, kUsage);
    Options options;
    options.font_path = args.Text("font");
    options.size = args.Int("size");
    options.cell = args.Int("cell");
    options.columns = args.Int("columns");
    options.name = args.Text("name");
    options.out_dir = args.Text("out");
    options.data_dir = args.Text("data-dir");
    options.char_files = args.All("chars");
    if (args.Has("trans") && (!ParseIntList(args.Text("trans"), options.trans) || options.trans.size() != 3 ||
                              std::any_of(options.trans.begin(), options.trans.end(),
                                          [](int value) { return value < 0 || value > 255; })))
        args.Fail("--trans needs R,G,B from 0 to 255");
    if (options.size < 4 || options.cell < options.size || options.cell > 255 || options.columns < 1 ||
        options.columns > 255)
        args.Fail("--size, --cell or --columns out of range");
    for (const std::string& pair : args.All("substitute")) {
        unsigned long from = 0;
        unsigned long to = 0;
        if (std::sscanf(pair.c_str(), "%lx=%lx", &from, &to) != 2)
            args.Fail("--substitute needs HEX=HEX");
        options.substitutes[static_cast<char32_t>(from)] = static_cast<char32_t>(to);
    }
    return options;
}

std::set<char32_t> WideCharacters(const std::vector<std::string>& files)
{
    std::set<char32_t> codes;
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            std::exit(1);
        }
        std::stringstream content;
        content << in.rdbuf();
        const std::string text = content.str();
        for (std::size_t at = 0; at < text.size();) {
            Utf8Char c = ReadUtf8Char(text, at);
            if (c.length == 0) {
                std::fprintf(stderr, "%s is not UTF-8 at byte %zu\n", path.c_str(), at);
                std::exit(1);
            }
            if (c.code >= 0x80)
                codes.insert(c.code);
            at += c.length;
        }
    }
    return codes;
}

// The character whose glyph is drawn for the code: a font without a full-width form of a
// character (M+ has no U+FF0F) draws its narrow form centred in the full cell.
char32_t GlyphOf(const Options& options, char32_t code)
{
    auto found = options.substitutes.find(code);
    return found == options.substitutes.end() ? code : found->second;
}

// A width that keeps the cell's parity, so (cell - width) / 2 is a whole number.
int ProportionalWidth(float advance, int cell)
{
    int width = static_cast<int>(std::lround(advance));
    if ((cell - width) % 2 != 0)
        ++width;
    return std::clamp(width, 2 - cell % 2, cell);
}

// The columns a glyph inks, relative to its pen; empty (right < left) for a blank glyph. A
// keyed font's ink is the texels it keeps; a blended font's edges below half cover do not
// count: they are seen as the letter's blur, not its ink.
struct Ink {
    int left = 0;
    int right = -1;
    int Width() const { return right - left + 1; }
};

bool Inked(const std::vector<unsigned char>& coverage, int width, std::size_t at);

// The part of a pixel past the pen's whole pixel where a keyed font's glyph, centred by its
// advance, would start. Which texels a keyed font keeps depends on it, and there each letter
// takes its best shape (an "x" drawn from a whole pixel at 12 pixels loses its cross), so its
// glyphs move from it by whole pixels only. A blended font's glyphs start on whole pixels.
float PenFraction(const Options& options, float advance)
{
    if (options.trans.empty())
        return 0;
    const int cell = options.cell;
    const float offset = (static_cast<float>(ProportionalWidth(advance, cell)) - advance) / 2.0f;
    return offset - std::floor(offset);
}

// The ink of the glyph drawn with its pen at pen_x, as it lands in the cell that starts at
// cell_left in the grid (its columns counted from there): drawn where it will be drawn, since
// the fitted raster can differ by a pixel from one place to another.
Ink MeasureInk(const GlyphRenderer& renderer, const Options& options, char32_t glyph, float pen_x, int cell_left,
               int baseline)
{
    constexpr int kSeen = 128;
    const bool keyed = !options.trans.empty();
    const int cell = options.cell;
    const int stride = options.columns * cell;
    std::vector<unsigned char> scratch(static_cast<std::size_t>(stride * cell));
    renderer.Draw(glyph, pen_x, baseline, cell_left, 0, cell_left + cell, cell, scratch, stride);
    Ink ink{cell, -1};
    for (int y = 0; y < cell; ++y)
        for (int x = cell_left; x < cell_left + cell; ++x)
            if (const std::size_t at = static_cast<std::size_t>(y * stride + x);
                keyed ? Inked(scratch, stride, at) : scratch[at] >= kSeen) {
                ink.left = std::min(ink.left, x - cell_left);
                ink.right = std::max(ink.right, x - cell_left);
            }
    return ink.right < ink.left ? Ink{} : ink;
}

// Where the pen starts a glyph in its cell before it is moved by its ink: centred by its
// advance, on a whole pixel plus the keyed font's fraction.
float FirstPen(const Options& options, float advance, int cell_left)
{
    return static_cast<float>(cell_left) + std::floor((static_cast<float>(options.cell) - advance) / 2.0f) +
           PenFraction(options, advance);
}

// The width of an ASCII character: its ink and the same gap beside every letter, an eighth
// of the size (whole pixels), so that letters sit evenly and a word reads whole whatever the font's own
// side bearings round to. A word space (and a blank glyph) keeps the font's advance, at least
// a quarter of the cell: at small sizes the font's own space rounds down to the width of an
// "l" and words run together.
int AsciiWidth(char32_t code, float advance, const Ink& ink, int size, int cell)
{
    if (code == U' ' || ink.Width() <= 0)
        return std::max(ProportionalWidth(advance, cell), ProportionalWidth(static_cast<float>(cell) / 4.0f, cell));
    const int gap = std::max(1, size / 8);
    return ProportionalWidth(static_cast<float>(ink.Width() + gap), cell);
}

std::string GridText(const Page& page, int columns)
{
    std::string text;
    for (std::size_t i = 0; i < page.codes.size(); ++i) {
        if (i > 0 && i % static_cast<std::size_t>(columns) == 0)
            text += '\n';
        AppendUtf8(text, page.codes[i]);
    }
    text += '\n';
    return text;
}

// A value in double quotes, or in apostrophes when it holds a double quote: the game's XML
// reader knows no escapes.
std::string Quoted(const std::string& value)
{
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    return quote + value + quote;
}

std::string FontXml(const Options& options, const Page& ascii, const Page& wide, const std::map<int, std::string>& rows)
{
    const std::string base = options.data_dir + "/" + options.name;
    std::ostringstream xml;
    xml << "<Header Tex=\"" << base << ".png\"";
    if (!options.trans.empty())
        xml << " Trans=\"" << options.trans[0] << ',' << options.trans[1] << ',' << options.trans[2] << '"';
    xml << " Size=\"" << options.cell / 2 << ',' << options.cell << "\">\n";
    for (const auto* page : {&ascii, &wide}) {
        if (page->codes.empty())
            continue;
        xml << "\t<Letter Size=\"" << options.cell << ',' << options.cell << "\" Offset=\"0," << page->top
            << "\" Path=\"" << base << (page == &ascii ? "_Ascii" : "_Wide") << ".txt\" />\n";
    }
    xml << "</Header>\n<Width>\n";
    for (const auto& [width, characters] : rows) {
        std::string rest = characters;
        const std::size_t apostrophe = rest.find('\'');
        if (apostrophe != std::string::npos && rest.find('"') != std::string::npos) {
            xml << "\t<Row Width=\"" << width << "\" String=\"'\" />\n";
            rest.erase(apostrophe, 1);
        }
        xml << "\t<Row Width=\"" << width << "\" String=" << Quoted(rest) << " />\n";
    }
    xml << "</Width>\n";
    return xml.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Whether a texel of a keyed font is drawn. A texel the glyph covers at least half is; so
// is one where a thin stroke crosses at a slant without covering any texel half: the texel
// that peaks across the stroke, in its row or its column, among the texels not drawn
// already. Away from drawn texels such a peak needs a quarter of cover. Beside a drawn
// texel it needs more, 110 of 255, and it must join drawn texels across the stroke: above
// and below a row's peak, left and right of a column's; elsewhere it would only lengthen a
// stroke's end or close a counter. Without these a diagonal thinner than two texels falls
// apart into gaps.
bool Inked(const std::vector<unsigned char>& coverage, int width, std::size_t at)
{
    constexpr int kHalf = 128;
    constexpr int kJoining = 110;
    constexpr int kQuarter = 64;
    const int value = coverage[at];
    if (value >= kHalf)
        return true;
    if (value < kQuarter)
        return false;
    const int x = static_cast<int>(at % static_cast<std::size_t>(width));
    const int height = static_cast<int>(coverage.size() / static_cast<std::size_t>(width));
    const int y = static_cast<int>(at / static_cast<std::size_t>(width));
    auto at_xy = [&](int cx, int cy) {
        if (cx < 0 || cy < 0 || cx >= width || cy >= height)
            return 0;
        return static_cast<int>(coverage[static_cast<std::size_t>(cy * width + cx)]);
    };
    auto undrawn = [](int cover) { return cover >= kHalf ? 0 : cover; };
    const int left = at_xy(x - 1, y), right = at_xy(x + 1, y), up = at_xy(x, y - 1), down = at_xy(x, y + 1);
    auto peak = [&](int before, int after) {
        before = undrawn(before);
        after = undrawn(after);
        return value >= before && value >= after && value > std::min(before, after);
    };
    const bool row_peak = peak(left, right);
    const bool column_peak = peak(up, down);
    if (std::max({left, right, up, down}) < kHalf)
        return row_peak || column_peak;
    auto drawn_in_row = [&](int cy) { return std::max({at_xy(x - 1, cy), at_xy(x, cy), at_xy(x + 1, cy)}) >= kHalf; };
    auto drawn_in_column = [&](int cx) { return std::max({at_xy(cx, y - 1), at_xy(cx, y), at_xy(cx, y + 1)}) >= kHalf; };
    return value >= kJoining && ((row_peak && drawn_in_row(y - 1) && drawn_in_row(y + 1)) ||
                                 (column_peak && drawn_in_column(x - 1) && drawn_in_column(x + 1)));
}

std::vector<unsigned char> Pixels(const Options& options, const std::vector<unsigned char>& coverage, int width)
{
    const bool keyed = !options.trans.empty();
    std::vector<unsigned char> pixels;
    pixels.reserve(coverage.size() * (keyed ? 3 : 4));
    for (std::size_t at = 0; at < coverage.size(); ++at) {
        if (keyed) {
            const bool ink = Inked(coverage, width, at);
            for (int channel = 0; channel < 3; ++channel)
                pixels.push_back(ink ? 255 : static_cast<unsigned char>(options.trans[channel]));
        } else {
            pixels.insert(pixels.end(), {255, 255, 255, coverage[at]});
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    GlyphRenderer renderer;
    if (!renderer.Open(options.font_path, options.size)) {
        std::fprintf(stderr, "cannot read the font %s\n", options.font_path.c_str());
        return 1;
    }

    Page ascii;
    for (char32_t code = 0x20; code < 0x7F; ++code)
        ascii.codes.push_back(code);
    Page wide;
    bool complete = true;
    for (char32_t code : WideCharacters(options.char_files)) {
        if (!renderer.Has(GlyphOf(options, code))) {
            std::fprintf(stderr, "the font has no glyph for U+%04X\n", static_cast<unsigned>(code));
            complete = false;
        }
        wide.codes.push_back(code);
    }
    if (!complete)
        return 1;
    wide.top = ascii.Rows(options.columns) * options.cell;

    const int width = options.columns * options.cell;
    const int height = wide.top + wide.Rows(options.columns) * options.cell;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height));
    const int baseline_in_cell = (options.cell - options.size) / 2 + renderer.Ascent();
    std::map<int, std::string> width_rows;

    // Every ASCII glyph's ink and width; the digits all take the widest digit's width, so a
    // counting number keeps its place.
    std::map<char32_t, Ink> inks;
    std::map<char32_t, int> ascii_widths;
    for (std::size_t i = 0; i < ascii.codes.size(); ++i) {
        const char32_t code = ascii.codes[i];
        const char32_t glyph = GlyphOf(options, code);
        const float advance = renderer.Advance(glyph);
        const int left = static_cast<int>(i % options.columns) * options.cell;
        inks[code] = MeasureInk(renderer, options, glyph, FirstPen(options, advance, left), left, baseline_in_cell);
        ascii_widths[code] = AsciiWidth(code, advance, inks[code], options.size, options.cell);
    }
    int digit_width = 0;
    for (char32_t digit = U'0'; digit <= U'9'; ++digit)
        digit_width = std::max(digit_width, ascii_widths[digit]);
    for (char32_t digit = U'0'; digit <= U'9'; ++digit)
        ascii_widths[digit] = digit_width;

    for (const Page* page : {&ascii, &wide}) {
        for (std::size_t i = 0; i < page->codes.size(); ++i) {
            const char32_t code = page->codes[i];
            const int left = static_cast<int>(i % options.columns) * options.cell;
            const int top = page->top + static_cast<int>(i / options.columns) * options.cell;
            const char32_t glyph = GlyphOf(options, code);
            const float advance = renderer.Advance(glyph);
            const Ink ink = page == &ascii ? inks[code] : Ink{};
            const int glyph_width = page == &ascii ? ascii_widths[code] : options.cell;
            if (page == &ascii)
                AppendUtf8(width_rows[glyph_width], code);
            const int glyph_left = left + (options.cell - glyph_width) / 2;
            float pen = static_cast<float>(glyph_left) + (static_cast<float>(glyph_width) - advance) / 2.0f;
            // An inked ASCII glyph sits by its ink in the middle of its width (a spare pixel
            // on the right); the others by their advance.
            if (ink.Width() > 0) {
                const int ink_left = glyph_left - left + (glyph_width - ink.Width()) / 2;
                pen = FirstPen(options, advance, left) + static_cast<float>(ink_left - ink.left);
                for (int tries = 0; tries < 3; ++tries) {
                    const int off = MeasureInk(renderer, options, glyph, pen, left, baseline_in_cell).left - ink_left;
                    if (off == 0)
                        break;
                    pen -= static_cast<float>(off);
                }
            }
            renderer.Draw(glyph, pen, top + baseline_in_cell, left, top, left + options.cell, top + options.cell,
                          coverage, width);
        }
    }

    const std::string base = options.out_dir + "/" + options.name;
    const std::vector<unsigned char> pixels = Pixels(options, coverage, width);
    const int channels = options.trans.empty() ? 4 : 3;
    if (!stbi_write_png((base + ".png").c_str(), width, height, channels, pixels.data(), width * channels)) {
        std::fprintf(stderr, "cannot write %s.png\n", base.c_str());
        return 1;
    }
    WriteFile(base + "_Ascii.txt", GridText(ascii, options.columns));
    if (!wide.codes.empty())
        WriteFile(base + "_Wide.txt", GridText(wide, options.columns));
    WriteFile(base + ".xml", FontXml(options, ascii, wide, width_rows));
    return 0;
}
