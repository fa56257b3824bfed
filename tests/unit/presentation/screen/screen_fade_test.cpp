/*
 * Checks the full-screen fade cover update by update. RunFade starts a fade in or out, then on
 * each step calls Update and then Draw, notes whether the local DrawList now holds one item and,
 * if so, the cover's alpha, plus IsComplete. Describe joins those steps into one string, so each
 * case compares against a single expected line. The second test goes through fake graphics to
 * check the cover's draw order against a higher-priority sprite, its corners and its colour.
 */
#include "presentation/screen/screen_fade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/rect_sprite.h"
#include "tests/support/graphics_test_support.h"

namespace {

// What one update left: the cover's alpha when it is drawn (-1 when it is not), and whether
// the fade counts as complete.
struct Step {
    int alpha;
    bool complete;
};

std::vector<Step> RunFade(bool fade_in, int frames, int updates, const Color& color)
{
    DrawList list;
    ScreenFade fade(10000);
    if (fade_in)
        fade.FadeIn(frames, color);
    else
        fade.FadeOut(frames, color);
    std::vector<Step> steps;
    for (int i = 0; i < updates; ++i) {
        fade.Update();
        fade.Draw();
        // The list is cleared at the end of every pass, so a size of one can only come from this
        // step's Draw.
        const bool drawn = list.Size() == 1;
        steps.push_back({drawn ? fade.GetCoverColor().a : -1, fade.IsComplete()});
        list.Clear();
    }
    return steps;
}

std::string Describe(const std::vector<Step>& steps)
{
    std::string text;
    for (const Step& step : steps)
        text += std::to_string(step.alpha) + (step.complete ? "c " : " ");
    return text;
}

TEST(ScreenFade, AlphaPerUpdateDrawingAndCompletionOverFadeLengths)
{
    const Color black(0, 0, 0, 255);
    struct Case {
        bool fade_in;
        int frames;
        int updates;
        const char* expected;  // alpha after each update (-1 undrawn), "c" when complete
    };
    // Each fade-in alpha is 255 minus the fade-out alpha of the same update, for example 245 = 255
    // - 10 and 11 = 255 - 244. A 25-frame fade is complete on update 26, where fade-in stops
    // drawing and fade-out holds 255. Zero or negative lengths complete at once: fade-in never
    // draws, and fade-out shows 0 once before 255.
    const Case cases[] = {
        {true, 25, 28,
         "255 245 235 225 215 204 194 184 174 164 153 143 133 123 113 102 92 82 72 62 51 41 31 21 11 -1c -1c -1c "},
        {false, 25, 28,
         "0 10 20 30 40 51 61 71 81 91 102 112 122 132 142 153 163 173 183 193 204 214 224 234 244 255c 255c 255c "},
        {true, 1, 3, "255 -1c -1c "},
        {false, 1, 3, "0 255c 255c "},
        {true, 0, 3, "-1c -1c -1c "},
        {false, 0, 3, "0c 255c 255c "},
        {true, -3, 3, "-1c -1c -1c "},
        {false, -3, 3, "0c 255c 255c "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(RunFade(c.fade_in, c.frames, c.updates, black)), c.expected)
            << (c.fade_in ? "in " : "out ") << c.frames;
    }
}

TEST(ScreenFade, CoversTheWholeWindowAboveLowerPrioritiesInTheStoredColour)
{
    FakeGraphics fake;
    ASSERT_TRUE(fake.initialised);
    ScreenFade fade(10000);
    fade.Draw();
    EXPECT_EQ(fake.graphics->GetDrawList()->Size(), 0u) << "an idle fade draws nothing";

    fade.FadeOut(4, Color(200, 100, 50, 128));
    for (int i = 0; i < 6; ++i)
        fade.Update();
    // The cover coming first of the two draws shows that it goes beneath this priority-10001
    // sprite.
    Tov::RectSprite above;
    above.SetPriority(10001);
    above.QueueRect(Rect(0, 0, 1, 1));
    fade.Draw();
    // Earlier device records are dropped so Draws() lists only what this EndFrame submits.
    fake.device->records.clear();
    fake.graphics->EndFrame();
    const auto draws = fake.device->Draws();
    ASSERT_EQ(draws.size(), 2u);
    ASSERT_EQ(draws[0].vertices.size(), 4u);
    const platform::DrawVertex& top_left = draws[0].vertices[0];
    const platform::DrawVertex& bottom_right = draws[0].vertices[3];
    // The quad runs from -1,-1 to 640,480, with every coordinate shifted by the same 0.1.
    EXPECT_EQ(top_left.x, -1.0f + 0.1f);
    EXPECT_EQ(top_left.y, -1.0f + 0.1f);
    EXPECT_EQ(bottom_right.x, 640.0f + 0.1f);
    EXPECT_EQ(bottom_right.y, 480.0f + 0.1f);
    EXPECT_EQ(top_left.argb, Color(200, 100, 50, 128).Argb()) << "a finished fade-out keeps the colour's own alpha";

    // A fresh fade-in replaces it from its first update.
    fade.FadeIn(4, Color(255, 255, 255, 255));
    // FadeIn clears completion at once, before any update.
    EXPECT_FALSE(fade.IsComplete());
    fade.Update();
    EXPECT_EQ(fade.GetCoverColor(), Color(255, 255, 255, 255));
}

}  // namespace
