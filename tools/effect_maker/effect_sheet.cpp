// Draws the contact sheets of the effect families.
//   quill_effect_sheet SOURCE_FOLDER OUT_FOLDER
// Each family gets OUT_FOLDER/<family>.png: a row per effect, each played through the real
// runtime (effect_film.h) over a dark ground and shown at four moments of its life, a tenth,
// three tenths, half and seven tenths of the way; small effects are drawn twice or three
// times their size. Needs a display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/graphics/graphics.h"
#include "engine/system/window.h"
#include "tools/effect_maker/effect_checks.h"
#include "tools/effect_maker/effect_film.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kGround = 0xFF242B38;  // the Arsenal area's ground
constexpr int kMoments = 4;
constexpr int kGap = 4;
constexpr int kSmallest = 64;
constexpr int kPanel = 192;  // a smaller picture is zoomed up to about this

struct Row {
    std::string name;
    Film film;
};

// How far from the middle anything shows in the row's pictures.
int Reach(const Film& film)
{
    int most = 0;
    for (const platform::ScreenImage& shot : film.shots) {
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const std::uint8_t* p = shot.bgr.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.row_bytes) +
                                        static_cast<std::size_t>(x) * 3;
                const bool lit = p[0] != (kGround & 0xFF) || p[1] != ((kGround >> 8) & 0xFF) || p[2] != ((kGround >> 16) & 0xFF);
                if (lit)
                    most = std::max({most, std::abs(x - 320), std::abs(y - 240)});
            }
        }
    }
    return most;
}

// The rows side by side, each picture cut to a square of `side` round the middle and
// zoomed `zoom` times.
bool WriteSheet(const std::string& path, const std::vector<Row>& rows, int side, int zoom)
{
    const int panel = side * zoom;
    const int width = kMoments * panel + (kMoments + 1) * kGap;
    const int height = static_cast<int>(rows.size()) * panel + (static_cast<int>(rows.size()) + 1) * kGap;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int m = 0; m < kMoments && m < static_cast<int>(rows[r].film.shots.size()); ++m) {
            const platform::ScreenImage& shot = rows[r].film.shots[static_cast<std::size_t>(m)];
            const int left = kGap + m * (panel + kGap);
            const int top = kGap + static_cast<int>(r) * (panel + kGap);
            for (int y = 0; y < panel; ++y) {
                const int sy = 240 - side / 2 + y / zoom;
                for (int x = 0; x < panel; ++x) {
                    const int sx = 320 - side / 2 + x / zoom;
                    if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height)
                        continue;
                    const std::uint8_t* p = shot.bgr.data() +
                                            static_cast<std::size_t>(shot.height - 1 - sy) * static_cast<std::size_t>(shot.row_bytes) +
                                            static_cast<std::size_t>(sx) * 3;
                    std::uint8_t* q = rgb.data() + (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) +
                                                    static_cast<std::size_t>(left + x)) * 3;
                    q[0] = p[2];
                    q[1] = p[1];
                    q[2] = p[0];
                }
            }
        }
    }
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

std::string FileName(std::string family)
{
    std::replace(family.begin(), family.end(), ' ', '_');
    return family + ".png";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quill_effect_sheet SOURCE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    // The effects name their files from a working directory that holds Data/; working in the
    // out folder, with Data/ linked there, keeps the log out of the source tree.
    const fs::path source = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    fs::create_directories(out);
    if (!fs::exists(out / "Data"))
        fs::create_directory_symlink(source / "Data", out / "Data");
    fs::current_path(out);
    PieceShelf shelf;
    std::vector<std::string> missing;
    if (!LoadFamilyShelf("Data", shelf))
        return 1;
    const std::vector<MadeEffect> made = MakeEffectFamilies(shelf, missing);
    const EffectLookup lookup = LookupIn(made);

    Window window;
    SystemConfig config;
    config.title = "Quillomant effect sheets";
    Graphics graphics;
    if (!window.Create(config) || !graphics.Init(window)) {
        std::fprintf(stderr, "no display to draw on\n");
        return 1;
    }
    std::map<std::string, std::vector<Row>> families;
    std::vector<std::string> order;
    for (const MadeEffect& effect : made) {
        const EffectReach reach = ReachOf(effect.effect, lookup, effect.hold > 0 ? effect.hold : kCheckHold);
        FilmScript script;
        script.background = kGround;
        script.hold = effect.hold;
        script.drift_x = effect.drift_x;
        script.drift_y = effect.drift_y;
        script.frames = reach.frames;
        for (int m = 0; m < kMoments; ++m)
            script.shots.push_back(reach.frames * (2 * m + 1) / 10);
        if (families.count(effect.family) == 0)
            order.push_back(effect.family);
        families[effect.family].push_back(
            {effect.effect.name, PlayEffectFilm(graphics, "Data/Effect/" + effect.effect.name + ".xml", script)});
    }
    for (const std::string& family : order) {
        int side = kSmallest;
        for (const Row& row : families[family])
            side = std::max(side, 2 * Reach(row.film) + 16);
        side = std::min(side, 480);
        const std::string path = (out / FileName(family)).string();
        if (!WriteSheet(path, families[family], side, std::max(1, kPanel / side))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
