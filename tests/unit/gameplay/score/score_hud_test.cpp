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
    ASSERT_EQ(hud_.GetCount(), 3u);
    Score score(&data_, &hud_);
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
    score.Event(SCORE_EVENT_COMBO);
    score.Update();
    EXPECT_FLOAT_EQ(positions.at("Marker").x, 52 + 120 * 0.7f);
}

TEST_F(ScoreHud, UpdatesWithoutIndicatorsOrWithoutAHud)
{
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
