// The fonts the data build makes, read back through the game's own font loader: every
// glyph the face draws shows ink in the part of its cell the game draws, and the stems and
// bars of plain letters survive at the font's size.
#include <gtest/gtest.h>

#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/graphics/font.h"
#include "engine/graphics/texture.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// The face tools/make_data.cmake renders every font from.
const char* const kFace = "/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf";
const char* const kFonts[] = {"Data/Font/Small.xml", "Data/Font/Main.xml"};

// A texel is ink when the game draws it at least half opaque: a keyed font's glyphs are
// opaque and its key clear, an alpha font's texels carry the glyph's coverage.
constexpr std::uint32_t kHalfAlpha = 128;

// The texels of one glyph as the game draws them: its rectangle in the font's texture.
class GlyphInk {
public:
    GlyphInk(const platform::RecordingDrawDevice::TextureRecord& texture, const Rect& rect)
        : texture_(texture),
          left_(static_cast<int>(rect.left)),
          top_(static_cast<int>(rect.top)),
          width_(static_cast<int>(rect.right - rect.left)),
          height_(static_cast<int>(rect.bottom - rect.top))
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool At(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return false;
        return texture_.argb[static_cast<std::size_t>((top_ + y) * texture_.width + left_ + x)] >> 24 >= kHalfAlpha;
    }
    int Count() const
    {
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                count += At(x, y) ? 1 : 0;
        return count;
    }

private:
    const platform::RecordingDrawDevice::TextureRecord& texture_;
    int left_, top_, width_, height_;
};

class FontGlyphs : public testing::Test {
protected:
    FontGlyphs() { fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data"); }

    // Loads the font; null when it cannot.
    std::unique_ptr<Tov::Font> Load(const char* path)
    {
        auto font = std::make_unique<Tov::Font>();
        if (!font->Load(fake.Device(), path))
            return nullptr;
        return font;
    }

    GlyphInk Ink(const Tov::Font& font, char32_t code) const
    {
        const auto& texture = fake.device->textures.at(font.GetTexture()->GetId() - 1);
        return GlyphInk(texture, font.GlyphRect(code));
    }

    ScratchDirectory scratch;
    FakeGraphics fake;
};

std::string Utf8(char32_t code)
{
    std::string text;
    AppendUtf8(text, code);
    return text;
}

TEST_F(FontGlyphs, EveryGlyphTheFaceInksHasInkInTheFont)
{
    std::ifstream in(kFace, std::ios::binary);
    const std::vector<unsigned char> face_file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    stbtt_fontinfo face{};
    ASSERT_TRUE(!face_file.empty() && stbtt_InitFont(&face, face_file.data(), 0)) << kFace;

    for (const char* path : kFonts) {
        const std::unique_ptr<Tov::Font> font = Load(path);
        ASSERT_TRUE(font) << path;
        int checked = 0;
        for (const Tov::Font::Page& page : font->Pages()) {
            for (const auto& [code, glyph] : page.glyphs) {
                const int index = stbtt_FindGlyphIndex(&face, static_cast<int>(code));
                // A character the face lacks is drawn with another's glyph, so it has ink too.
                if (index != 0 && stbtt_IsGlyphEmpty(&face, index))
                    continue;
                EXPECT_GT(Ink(*font, code).Count(), 0) << path << ": '" << Utf8(code) << "' has no ink";
                ++checked;
            }
        }
        EXPECT_GE(checked, 94) << path;
    }
}

// How a plain letter is built: its upright stems, and for the top quarter, the middle half
// and the bottom quarter of its height whether a bar runs across it ('+'), none does ('-') or either may ('?', the
// apex of an A).
struct LetterShape {
    char32_t code;
    int stems;
    const char* bars;
};

// The ink's extent inside a glyph.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

InkBox BoxOf(const GlyphInk& ink)
{
    InkBox box{ink.Width(), ink.Height(), -1, -1};
    for (int y = 0; y < ink.Height(); ++y) {
        for (int x = 0; x < ink.Width(); ++x) {
            if (!ink.At(x, y))
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Groups of neighbouring columns that hold a run of ink over at least three quarters of the
// ink's height.
int StemCount(const GlyphInk& ink, const InkBox& box)
{
    const int least_run = (box.Height() * 3 + 3) / 4;
    int stems = 0;
    bool in_stem = false;
    for (int x = box.left; x <= box.right; ++x) {
        int run = 0, longest = 0;
        for (int y = box.top; y <= box.bottom; ++y) {
            run = ink.At(x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool stem = longest >= least_run;
        stems += stem && !in_stem ? 1 : 0;
        in_stem = stem;
    }
    return stems;
}

// The band of the ink's height a row lies in: 0 the top quarter, 1 the middle half, 2 the
// bottom quarter.
int BandOf(int row, const InkBox& box)
{
    const int quarter = (row - box.top) * 4 / box.Height();
    return quarter == 0 ? 0 : quarter == 3 ? 2 : 1;
}

// Whether a row of the given band holds a run of ink across at least half the ink's width
// (and three texels).
bool HasBar(const GlyphInk& ink, const InkBox& box, int band)
{
    const int least_run = std::max(3, (box.Width() + 1) / 2);
    for (int y = box.top; y <= box.bottom; ++y) {
        if (BandOf(y, box) != band)
            continue;
        int run = 0;
        for (int x = box.left; x <= box.right; ++x) {
            run = ink.At(x, y) ? run + 1 : 0;
            if (run >= least_run)
                return true;
        }
    }
    return false;
}

TEST_F(FontGlyphs, PlainLettersKeepTheirStemsAndBars)
{
    const LetterShape letters[] = {
        {U'I', 1, "---"}, {U'l', 1, "---"}, {U'T', 1, "+--"}, {U'A', 0, "?+-"},
        {U'F', 1, "++-"}, {U'E', 1, "+++"}, {U'H', 2, "-+-"},
    };
    for (const char* path : kFonts) {
        const std::unique_ptr<Tov::Font> font = Load(path);
        ASSERT_TRUE(font) << path;
        for (const LetterShape& letter : letters) {
            const GlyphInk ink = Ink(*font, letter.code);
            const InkBox box = BoxOf(ink);
            const std::string what = std::string(path) + " '" + Utf8(letter.code) + "'";
            if (box.Height() < 5) {
                ADD_FAILURE() << what << " has too little ink to judge";
                continue;
            }
            EXPECT_EQ(StemCount(ink, box), letter.stems) << what << ": upright stems";
            const char* const bands[] = {"top quarter", "middle half", "bottom quarter"};
            for (int band = 0; band < 3; ++band) {
                if (letter.bars[band] == '?')
                    continue;
                EXPECT_EQ(HasBar(ink, box, band), letter.bars[band] == '+') << what << ": bar in the " << bands[band];
            }
        }
    }
}

// The number of pieces of ink that touch each other (also at a corner).
int PieceCount(const GlyphInk& ink)
{
    std::vector<bool> seen(static_cast<std::size_t>(ink.Width() * ink.Height()), false);
    int pieces = 0;
    for (int y = 0; y < ink.Height(); ++y) {
        for (int x = 0; x < ink.Width(); ++x) {
            if (!ink.At(x, y) || seen[static_cast<std::size_t>(y * ink.Width() + x)])
                continue;
            ++pieces;
            std::vector<std::pair<int, int>> open{{x, y}};
            seen[static_cast<std::size_t>(y * ink.Width() + x)] = true;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (!ink.At(nx, ny) || seen[static_cast<std::size_t>(ny * ink.Width() + nx)])
                            continue;
                        seen[static_cast<std::size_t>(ny * ink.Width() + nx)] = true;
                        open.emplace_back(nx, ny);
                    }
                }
            }
        }
    }
    return pieces;
}

TEST_F(FontGlyphs, SlantedStrokesHoldTheirLettersTogether)
{
    // Letters and digits drawn as one stroke or joined strokes, many of them slanted.
    const std::string joined = "0123456789ABCDEFGHKLMNPRSTUVWXYZabcdeghknopqsuvwxyz";
    for (const char* path : kFonts) {
        const std::unique_ptr<Tov::Font> font = Load(path);
        ASSERT_TRUE(font) << path;
        for (char c : joined)
            EXPECT_EQ(PieceCount(Ink(*font, static_cast<char32_t>(c))), 1) << path << " '" << c << "' is broken";
    }
}

// The number of counters: pieces of the glyph's background that ink closes in, touching
// neither edge of the glyph (texels that meet only at a corner do not join).
int CounterCount(const GlyphInk& ink)
{
    const int width = ink.Width(), height = ink.Height();
    std::vector<int> region(static_cast<std::size_t>(width * height), -1);
    int counters = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (ink.At(x, y) || region[static_cast<std::size_t>(y * width + x)] >= 0)
                continue;
            bool open_to_edge = false;
            std::vector<std::pair<int, int>> open{{x, y}};
            region[static_cast<std::size_t>(y * width + x)] = 1;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                open_to_edge = open_to_edge || px == 0 || py == 0 || px == width - 1 || py == height - 1;
                const std::pair<int, int> steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& [dx, dy] : steps) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height || ink.At(nx, ny) ||
                        region[static_cast<std::size_t>(ny * width + nx)] >= 0)
                        continue;
                    region[static_cast<std::size_t>(ny * width + nx)] = 1;
                    open.emplace_back(nx, ny);
                }
            }
            counters += open_to_edge ? 0 : 1;
        }
    }
    return counters;
}

TEST_F(FontGlyphs, CountersStayOpen)
{
    struct Case {
        char code;
        int counters;
    };
    const Case cases[] = {{'0', 1}, {'6', 1}, {'8', 2}, {'9', 1}, {'A', 1}, {'B', 2}, {'D', 1}, {'O', 1},
                          {'P', 1}, {'R', 1}, {'a', 1}, {'b', 1}, {'d', 1}, {'e', 1}, {'o', 1}, {'p', 1},
                          {'q', 1}};
    for (const char* path : kFonts) {
        const std::unique_ptr<Tov::Font> font = Load(path);
        ASSERT_TRUE(font) << path;
        for (const Case& c : cases)
            EXPECT_EQ(CounterCount(Ink(*font, static_cast<char32_t>(c.code))), c.counters) << path << " '" << c.code << "'";
    }
}

// The area the face's outline covers at the given pixel height, in texels.
double FaceArea(const stbtt_fontinfo& face, char32_t code, float pixel_height)
{
    const float scale = stbtt_ScaleForPixelHeight(&face, pixel_height);
    int width = 0, height = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&face, scale, scale, static_cast<int>(code), &width, &height,
                                                     nullptr, nullptr);
    double area = 0.0;
    for (int i = 0; i < width * height; ++i)
        area += bitmap[i] / 255.0;
    stbtt_FreeBitmap(bitmap, nullptr);
    return area;
}

// Whole texels round a keyed glyph's thin strokes up, so its letters and digits draw more
// than the face covers, but by little: a filled counter or a doubled stroke shows.
TEST_F(FontGlyphs, KeyedLettersAreLittleHeavierThanTheFace)
{
    constexpr double kHeaviest = 1.4;
    std::ifstream in(kFace, std::ios::binary);
    const std::vector<unsigned char> face_file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    stbtt_fontinfo face{};
    ASSERT_TRUE(!face_file.empty() && stbtt_InitFont(&face, face_file.data(), 0)) << kFace;
    const std::unique_ptr<Tov::Font> font = Load("Data/Font/Small.xml");
    ASSERT_TRUE(font);
    // The data build renders the face at the cell's height.
    const float pixel_height = font->DefaultSize().y;
    const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (char c : letters) {
        const double area = FaceArea(face, static_cast<char32_t>(c), pixel_height);
        const int ink = Ink(*font, static_cast<char32_t>(c)).Count();
        EXPECT_LE(ink, kHeaviest * area + 0.5) << "'" << c << "' draws " << ink << " texels where the face covers " << area;
    }
}

}  // namespace

namespace {

// A word space at least a quarter of the cell keeps "All Clear" from reading "AllClear" in
// the small font, where the face's own space is as narrow as an "l".
TEST_F(FontGlyphs, AWordSpaceIsAtLeastAQuarterOfTheCell)
{
    const struct {
        const char* path;
        float cell;
        float space;
    } cases[] = {{"Data/Font/Small.xml", 12, 4}, {"Data/Font/Main.xml", 16, 4}};
    for (const auto& c : cases) {
        const std::unique_ptr<Tov::Font> font = Load(c.path);
        ASSERT_TRUE(font) << c.path;
        EXPECT_EQ(font->Advance(U' '), c.space) << c.path;
        EXPECT_GE(font->Advance(U' ') * 4, c.cell) << c.path;
    }
}

}  // namespace

namespace {

// The columns of a glyph's ink within its drawn width: first and last, or -1 when blank.
std::pair<int, int> InkColumns(const GlyphInk& ink)
{
    int first = -1, last = -1;
    for (int x = 0; x < ink.Width(); ++x)
        for (int y = 0; y < ink.Height(); ++y)
            if (ink.At(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

// Letters sit evenly, so that a word reads whole: between any two letters of the words the
// game shows the clear columns differ by at most one, and every gap inside a word is
// narrower than the space between two words ("CONT INUE?" read as two words when the gap
// after a "T" was twice the others).
TEST_F(FontGlyphs, TheLettersOfAWordSitEvenlyAndCloserThanWords)
{
    const char* const texts[] = {"CONTINUE?", "Continue", "Quit the play", "Space: leave the tutorial",
                                 "REPLAY RECORDS OPTIONS", "SCORE HEAT RATE", "Knight of Jet", "Tap Z to swing the blade.",
                                 "Fly with the arrow keys.", "All Clear", "Exit", "Left wing", "Right wing"};
    for (const char* path : kFonts) {
        SCOPED_TRACE(path);
        const std::unique_ptr<Tov::Font> font = Load(path);
        ASSERT_TRUE(font);
        int narrowest = 1000, widest = -1, narrowest_space = 1000;
        std::string widest_pair, narrowest_pair;
        for (const std::string text : texts) {
            int pen = 0, last_ink = -1;
            bool space_before = false;
            char32_t last = 0;
            for (const char c : text) {
                const GlyphInk ink = Ink(*font, static_cast<char32_t>(c));
                const auto [first, end] = InkColumns(ink);
                if (first >= 0) {
                    if (last_ink >= 0) {
                        const int gap = pen + first - last_ink - 1;
                        if (space_before) {
                            narrowest_space = std::min(narrowest_space, gap);
                        } else {
                            const std::string pair = std::string(1, static_cast<char>(last)) + c;
                            if (gap > widest)
                                widest = gap, widest_pair = pair;
                            if (gap < narrowest)
                                narrowest = gap, narrowest_pair = pair;
                        }
                    }
                    last_ink = pen + end;
                    last = static_cast<char32_t>(c);
                    space_before = false;
                } else {
                    space_before = true;
                }
                pen += static_cast<int>(font->Advance(static_cast<char32_t>(c)));
            }
        }
        EXPECT_GE(narrowest, 1) << "letters touch in \"" << narrowest_pair << "\"";
        EXPECT_LE(widest - narrowest, 1) << "\"" << widest_pair << "\" stand " << widest << " apart, \""
                                         << narrowest_pair << "\" " << narrowest;
        EXPECT_LT(widest, narrowest_space) << "\"" << widest_pair << "\" stand as far apart as two words";
    }
}

}  // namespace
