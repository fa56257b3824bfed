/*
 * Tests that HudClearance fades only the panels it names, and only while a given circle overlaps
 * the panel's drawn area. The fixture opens "Score" and "Other" from the same file and updates the
 * IndicateManager once before any test runs, while the clearance object names only "Score". The
 * tests check the panel's drawn area, the overlap rule at edges and corners, the alpha stepped
 * down and back up by each Update, and that a reopened panel takes the faded alpha at once.
 */
#include "presentation/hud/hud_clearance.h"

#include <gtest/gtest.h>

#include <vector>

#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/presentation/hud/indicate_fixture.h"

namespace {

using Circle = HudClearance::Circle;

// The game's score panel: its label at the origin (16, 8) and its plate to the right.
class HudClearanceTest : public IndicateTest {
protected:
    HudClearanceTest()
    {
        indicators_.Open("Score", LoadIndicate("Data/Indicate/Score.xml"));
        // "Other" comes from the same file as "Score", so any difference in its alpha comes only
        // from it not being named to the clearance.
        indicators_.Open("Other", LoadIndicate("Data/Indicate/Score.xml"));
        indicators_.Update();
    }

    // Reads the alpha that the clearance writes into the panel's sprite colour; the name must be
    // an opened panel, since Find's result is used without a check.
    int PanelAlpha(const ShortKey& name) const { return indicators_.Find(name)->GetSprite()->GetColor().a; }

    IndicateManager indicators_;
    HudClearance clearance_{{"Score"}};
};

TEST_F(HudClearanceTest, APanelCoversItsBonesAndItsPictures)
{
    const Rect area = DrawnArea(*indicators_.Find("Score")->GetSprite());
    // The overlap cases below treat 184 and 30 as the right and bottom edges, so the rectangle
    // runs from (16, -2) to (184, 30).
    EXPECT_EQ(area, Rect(16, -2, 184, 30));
}

// The corner cases are worked from the corner (184, 30). A circle centred 20 away on each axis
// lies about 28.3 from the corner, within radius 29, so it overlaps. At 21 away on each axis it
// lies about 29.7 from the corner, so it does not.
TEST_F(HudClearanceTest, OnlyACircleOverThePanelFadesIt)
{
    const Rect panel(16, -2, 184, 30);
    const struct Case {
        const char* name;
        Circle circle;
        bool over;
    } cases[] = {
        {"inside", {{100, 10}, 0}, true},
        {"touching the bottom", {{100, 60}, 30}, true},
        {"a pixel below", {{100, 61}, 30}, false},
        {"beyond a corner", {{184 + 21, 30 + 21}, 29}, false},
        {"over a corner", {{184 + 20, 30 + 20}, 29}, true},
        {"far down the field", {{300, 400}, 48}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Overlaps(panel, c.circle), c.over) << c.name;
}

TEST_F(HudClearanceTest, APanelFadesStepByStepWhileCoveredAndComesBack)
{
    // Only the second circle is over the panel, and one covering circle is enough to fade it.
    const std::vector<Circle> over{{{300, 400}, 30}, {{100, 10}, 30}};
    std::vector<int> alphas;
    for (int frame = 0; frame < 9; ++frame) {
        clearance_.Update(indicators_, over);
        alphas.push_back(PanelAlpha("Score"));
    }
    for (int frame = 0; frame < 9; ++frame) {
        clearance_.Update(indicators_, {{{300, 400}, 30}});
        alphas.push_back(PanelAlpha("Score"));
    }
    // Each covered frame lowers alpha by 24 from 255 until it reaches a floor of 72, since 87 - 24
    // would fall below it. Each uncovered frame then raises alpha by 24, from 72 to 96 and up to
    // 240, and the next step stops at 255.
    EXPECT_EQ(alphas, (std::vector<int>{231, 207, 183, 159, 135, 111, 87, 72, 72, 96, 120, 144, 168, 192, 216, 240,
                                        255, 255}));
    // The alpha the clearance keeps for the name matches the sprite's alpha once the fade-in is
    // done.
    EXPECT_EQ(clearance_.GetAlpha("Score"), 255);
    EXPECT_EQ(PanelAlpha("Other"), 255) << "a panel not named stays as it is";
}

TEST_F(HudClearanceTest, APanelOpenedAgainWhileCoveredIsFadedAtOnce)
{
    for (int frame = 0; frame < 9; ++frame)
        clearance_.Update(indicators_, {{{100, 10}, 30}});
    // Reopening "Score" after nine covered frames replaces its indicator. The next clearance
    // update must set the new panel to the faded alpha straight away, not start a fresh fade from
    // full.
    indicators_.Open("Score", LoadIndicate("Data/Indicate/Score.xml"));
    indicators_.Update();
    clearance_.Update(indicators_, {{{100, 10}, 30}});
    EXPECT_EQ(PanelAlpha("Score"), HudClearance::kFadedAlpha);
}

}  // namespace
