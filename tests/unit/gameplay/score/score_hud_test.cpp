// The score on the HUD, through the game's own indicator files.
#include "gameplay/score/score.h"

#include <gtest/gtest.h>

#include <string>

#include "gameplay/score/score_data.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/gameplay/score/score_fixture.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

class ScoreHud : public SpriteFrameTest {
protected:
    // Loads the Score, Rate and Heat indicator files through the cache, skipping any that cannot
    // be found, and opens each in hud_ under its own name. The rules give Hit a rate of 1 and
    // Combo a heat of 0.2, with rate 0 to 10 and heat 0 to 1.
    ScoreHud()
    {
        for (const char* name : {"Score", "Rate", "Heat"}) {
            IndicateResource* resource = cache_.LoadOrShare<IndicateResource>(std::string("Data/Indicate/") + name + ".xml");
            if (!resource)
                continue;
            loaded_.push_back(resource);
            hud_.Open(name, resource->Get());
        }
        ReadScoreText(data_, PlainRules(R"(<Hit Rate="1" /><Combo Heat="0.2" />)"));
    }

    // Reads the text of the named bone of an indicator's sprite, or (no text bone) when that bone
    // is not a font bone or holds no sprite.
    std::string Text(const char* indicator, const char* bone) const
    {
        const SpriteFrame* sprite = hud_.Find(indicator)->GetSprite();
        const auto* font = dynamic_cast<const SpriteFrameBoneFont*>(sprite->GetBone(sprite->FindBone(bone)));
        return font && font->GetSprite() ? font->GetSprite()->text : "(no text bone)";
    }

    IndicateManager hud_;
    ScoreData data_;
};

TEST_F(ScoreHud, ShowsTheScoreInNineColumnsAndTheRateWithTwoDecimals)
{
    // A count of 3 ensures all three files loaded before the texts are read.
    ASSERT_EQ(hud_.GetCount(), 3u);
    Score score(&data_, &hud_);
    // Hit's rate 1 times 1.5, at heat factor 1, gives rate 1.50, and one item adds floor(1.5 x
    // 100) = 150, shown right-aligned in nine characters.
    score.Event(SCORE_EVENT_HIT, 1.5f);
    score.AddHit();
    score.Update();
    EXPECT_EQ(Text("Score", "Score"), "      150");
    EXPECT_EQ(Text("Rate", "Rate"), "1.50");
}

TEST_F(ScoreHud, TheRateIndicatorPlaysTheAnimationOfItsLevel)
{
    struct Case {
        float rate;
        const char* level;
    };
    // Rate 0 to 10, Low 2, High 5.
    const Case cases[] = {{0, "Zero"}, {0.01f, "Low"}, {1.99f, "Low"}, {2, "Mid"}, {4.99f, "Mid"},
                          {5, "High"}, {9.99f, "High"}, {10, "Max"}, {25, "Max"}};
    // The rate stops at Max 10, so 25 shows Max just as 10 does. A rate exactly at Low or High
    // already shows the higher level.
    for (const Case& c : cases) {
        Score score(&data_, &hud_);
        score.Event(SCORE_EVENT_HIT, c.rate);
        score.Update();
        EXPECT_EQ(hud_.Find("Rate")->GetAnime(), ShortKey(c.level)) << "rate " << c.rate;
    }
}

TEST_F(ScoreHud, TheHeatMarkerStandsAtTheHeatsPlaceBetweenItsBounds)
{
    Score score(&data_, &hud_);
    score.Update();
    const auto& positions = hud_.Find("Heat")->PositionOverrides();
    ASSERT_EQ(positions.count("Marker"), 1u);
    EXPECT_EQ(positions.at("Marker"), Vec2(112, 16)) << "heat 0.5 of 0..1: the middle of 52..172";
    // Combo raises the heat by 0.2 to 0.7, which moves the marker to 52 + 120 x 0.7 = 136.
    score.Event(SCORE_EVENT_COMBO);
    score.Update();
    EXPECT_FLOAT_EQ(positions.at("Marker").x, 52 + 120 * 0.7f);
}

// The marker shows where the heat stands between the file's bounds, not the heat itself.
TEST_F(ScoreHud, TheHeatMarkerStandsAtTheHeatsPlaceBetweenAnyBounds)
{
    struct Case {
        const char* bounds;
        float combo_heat;  // the heat starts at 0.5 whatever the bounds
        float marker_x;    // 52 + 120 x the heat's place
    };
    const Case cases[] = {
        {R"(Min="-1" Max="3")", 0, 52 + 120 * 0.375f},
        {R"(Min="-1" Max="3")", 1.5f, 52 + 120 * 0.75f},
        {R"(Min="0" Max="2")", 0, 52 + 120 * 0.25f},
        {R"(Min="0" Max="4")", 3.5f, 172},
        {R"(Min="0.5" Max="0.5")", 0, 52},
    };
    // The place is (heat - Min) / (Max - Min): 0.5 in -1..3 gives 1.5 / 4 = 0.375, and Combo 1.5
    // takes the heat to 2, giving 0.75. In 0..4, Combo 3.5 gives heat 4, the right end at 172, and
    // equal bounds give place 0, the left end at 52.
    for (const Case& c : cases) {
        ScoreData data;
        ReadScoreText(data, std::string(R"(<Score Base="100" Max="999999999"><Rate Min="0" Max="10" /><Heat )") + c.bounds +
                                R"( /></Score><Event><Combo Heat=")" + std::to_string(c.combo_heat) + R"(" /></Event>)");
        Score score(&data, &hud_);
        score.Event(SCORE_EVENT_COMBO);
        score.Update();
        const auto& positions = hud_.Find("Heat")->PositionOverrides();
        ASSERT_EQ(positions.count("Marker"), 1u);
        EXPECT_FLOAT_EQ(positions.at("Marker").x, c.marker_x) << c.bounds << ", heat " << score.GetHeat();
    }
}

TEST_F(ScoreHud, UpdatesWithoutIndicatorsOrWithoutAHud)
{
    // With the Rate indicator removed, the score still writes its text, and a Score without a HUD
    // still counts its update frames.
    hud_.Remove("Rate");
    hud_.Update();
    Score score(&data_, &hud_);
    score.Update();
    EXPECT_EQ(Text("Score", "Score"), "        0");
    Score alone(&data_, nullptr);
    alone.Update();
    EXPECT_EQ(alone.GetFrame(), 1);
}

}  // namespace
