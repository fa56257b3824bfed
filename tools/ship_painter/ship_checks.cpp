/*
 * Checks the atlas rules and gathers one message per problem. CheckAtlas checks the picture size,
 * then each piece's name, its grid alignment and every frame cell, which must lie in the picture
 * with a transparent border. CheckKeys checks file names the same way, and CheckBossSpans compares
 * each boss's width with the minimum and with the last boss.
 */
#include "tools/ship_painter/ship_checks.h"

#include <set>

#include "tools/atlas_maker/style.h"

namespace {

bool OnGrid(const Cell& cell)
{
    // All four numbers must be grid multiples, so the cell's far edges land on the grid too.
    return cell.x % style::kGrid == 0 && cell.y % style::kGrid == 0 && cell.w % style::kGrid == 0 &&
           cell.h % style::kGrid == 0;
}

bool Inside(const Canvas& picture, const Cell& cell)
{
    // A cell of zero or negative width or height always fails.
    return cell.x >= 0 && cell.y >= 0 && cell.w > 0 && cell.h > 0 && cell.x + cell.w <= picture.Width() &&
           cell.y + cell.h <= picture.Height();
}

// Whether any pixel of the cell's outermost rows and columns would be written with alpha.
bool BorderShows(const Canvas& picture, const Cell& cell)
{
    // Alpha is scaled to 0..255; at 0.5 or more it would round to a nonzero byte, so the pixel
    // counts as showing.
    auto shows = [&](int x, int y) { return picture.At(x, y).a * 255.0f >= 0.5f; };
    for (int x = cell.x; x < cell.x + cell.w; ++x)
        if (shows(x, cell.y) || shows(x, cell.y + cell.h - 1))
            return true;
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        if (shows(cell.x, y) || shows(cell.x + cell.w - 1, y))
            return true;
    return false;
}

// An empty result means no problem. Length is checked first, so a name of the wrong length is
// never recorded in seen and can't also be reported as a repeat.
std::string NameProblem(const std::string& name, std::set<std::string>& seen)
{
    if (name.empty() || name.size() > 7)
        return "is not 1 to 7 characters long";
    if (!seen.insert(name).second)
        return "is named twice";
    return "";
}

}  // namespace

std::vector<std::string> CheckAtlas(const Canvas& picture, const std::vector<PieceCell>& pieces)
{
    std::vector<std::string> problems;
    if (picture.Width() > kMaxAtlasSide || picture.Height() > kMaxAtlasSide)
        problems.push_back("the picture is larger than " + std::to_string(kMaxAtlasSide) + " on a side");
    std::set<std::string> seen;
    for (const PieceCell& piece : pieces) {
        if (const std::string problem = NameProblem(piece.name, seen); !problem.empty())
            problems.push_back("piece " + piece.name + " " + problem);
        // An off-grid piece is still checked frame by frame below.
        if (!OnGrid(piece.first))
            problems.push_back("piece " + piece.name + " is off the grid");
        for (int i = 0; i < piece.count; ++i) {
            // A column count of 0 or less is treated as 1, which avoids dividing by zero.
            const int columns = piece.columns > 0 ? piece.columns : 1;
            const Cell cell = {piece.first.x + piece.first.w * (i % columns), piece.first.y + piece.first.h * (i / columns),
                               piece.first.w, piece.first.h};
            const std::string which = "piece " + piece.name + " frame " + std::to_string(i);
            // The border is only read for cells inside the picture, so BorderShows never reads
            // past its edges.
            if (!Inside(picture, cell))
                problems.push_back(which + " lies outside the picture");
            else if (BorderShows(picture, cell))
                problems.push_back(which + " shows on its cell's border");
        }
    }
    return problems;
}

// Applies the same length and uniqueness rules as piece names, with messages prefixed by the kind.
std::vector<std::string> CheckKeys(const std::string& kind, const std::vector<std::string>& names)
{
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const std::string& name : names)
        if (const std::string problem = NameProblem(name, seen); !problem.empty())
            problems.push_back(kind + " " + name + " " + problem);
    return problems;
}

std::vector<std::string> CheckBossSpans(const std::vector<BossSpan>& bosses)
{
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        if (bosses[i].span < kMinBossSpan)
            problems.push_back("boss " + bosses[i].name + " is " + std::to_string(bosses[i].span) + " across, under " +
                               std::to_string(kMinBossSpan));
        // The last boss is never compared with itself. A boss as wide as the last one fails too,
        // and an empty list gives no problems.
        if (i + 1 < bosses.size() && bosses[i].span >= bosses.back().span)
            problems.push_back("boss " + bosses[i].name + " is as wide as the last, " + bosses.back().name);
    }
    return problems;
}
