// Plays every effect the effect maker writes through the real runtime on the GL device,
// each from its creation until it has ended, and checks that it shows at once, that what it
// holds stays within what the maker worked out for it, and that it ends and leaves nothing
// on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/gl/screen_capture.h"
#include "tools/effect_maker/effect_checks.h"
#include "tools/effect_maker/effect_film.h"

namespace {

// A burst or flash covers more than this in one of its first three frames.
constexpr std::size_t kShowsAtOnce = 40;

TEST(EffectFamiliesOnScreen, EachShowsAtOnceStaysWithinItsReachAndEnds)
{
    PieceShelf shelf;
    ASSERT_TRUE(LoadFamilyShelf(std::string(QUILL_SOURCE_DIR) + "/Data", shelf));
    std::vector<std::string> missing;
    const std::vector<MadeEffect> made = MakeEffectFamilies(shelf, missing);
    ASSERT_TRUE(missing.empty());
    ASSERT_GE(made.size(), 20u);
    const EffectLookup lookup = LookupIn(made);

    GlScreen screen("Quillomant effect families test");
    ASSERT_TRUE(screen.IsReady());
    for (const MadeEffect& effect : made) {
        SCOPED_TRACE(effect.effect.name);
        const EffectReach reach = ReachOf(effect.effect, lookup, effect.hold > 0 ? effect.hold : kCheckHold);
        FilmScript script;
        script.hold = effect.hold;
        script.drift_x = effect.drift_x;
        script.drift_y = effect.drift_y;
        script.frames = reach.frames + 3;
        script.shots = {0, 1, 2, reach.frames + 2};
        const Film film = PlayEffectFilm(screen.GetGraphics(), "Data/Effect/" + effect.effect.name + ".xml", script);
        ASSERT_TRUE(film.played);
        ASSERT_EQ(film.shots.size(), 4u);

        const std::size_t first_lit = std::max({film.frames[0].lit, film.frames[1].lit, film.frames[2].lit});
        EXPECT_GE(first_lit, kShowsAtOnce) << "shows nothing in its first frames";

        FilmFrame most;
        for (const FilmFrame& frame : film.frames) {
            most.instances = std::max(most.instances, frame.instances);
            most.particles = std::max(most.particles, frame.particles);
            most.vertices = std::max(most.vertices, frame.vertices);
        }
        EXPECT_LE(most.instances, reach.peak.instances) << "holds more effects than its reach";
        EXPECT_LE(most.particles, reach.peak.particles) << "holds more particles than its reach";
        EXPECT_LE(most.vertices, reach.peak.vertices) << "holds more vertices than its reach";
        EXPECT_GT(most.particles, 0u);

        EXPECT_GE(film.ended, 0) << "never ends";
        EXPECT_LE(film.ended, reach.frames) << "lives longer than its reach";
        EXPECT_EQ(film.frames.back().lit, 0u) << "still draws after it ended";
    }
}

}  // namespace
