/*
 * Checks that BladeGroundAdapter hands the blade a ground's AttackHitEffect setting and plays the
 * ground's HitEffect. Each case reads one ground definition from an XML line and places it in a
 * GroundList. The case then counts the instances the effects manager holds after one hit. A
 * HitEffect without AttackHitEffect still shows attack hits, and a ground without HitEffect plays
 * nothing.
 */
#include "gameplay/player/blade_ground_adapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/item/ground.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/item/ground_list.h"
#include "tests/unit/gameplay/item/item_fixture.h"

namespace {

class BladeGroundAdapterTest : public ItemPlay {
protected:
    BladeGroundAdapterTest() : list_(&effects_manager_, Services()) {}
    ~BladeGroundAdapterTest() override { effects_manager_.Clear(); }

    // Builds a gate element with the given attributes added, reads it into GroundData, keeps that
    // data in definitions_ and places a ground made from it.
    const Ground& Place(const std::string& attributes, const char* name)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed("<G Sprite=\"Data/Sprite/Gate.xml\" Anime=\"Idle\" " + attributes + " />");
        auto data = std::make_unique<GroundData>();
        data->Read(*document.Children().front(), cache_);
        definitions_.push_back(std::move(data));
        return *list_.Create(definitions_.back().get(), Matrix(), name, true);
    }

    std::vector<std::unique_ptr<GroundData>> definitions_;  // outlive the list
    GroundList list_;
};

TEST_F(BladeGroundAdapterTest, TheGroundsSettingAndHitEffectReachTheBlade)
{
    struct Case {
        const char* attributes;
        bool shows_attack_hits;
        std::size_t effects;
    };
    const Case cases[] = {
        {R"(HitEffect="Data/Effect/GroundHit.xml")", true, 1},
        {R"(HitEffect="Data/Effect/GroundHit.xml" AttackHitEffect="false")", false, 1},
        {R"(AttackHitEffect="true")", true, 0},
    };
    // Each ground gets its own name, G1, G2 and G3, because all three stay in one list.
    int n = 0;
    for (const Case& c : cases) {
        // Clearing first makes the count cover only this case's hit.
        effects_manager_.Clear();
        BladeGroundAdapter ground(Place(c.attributes, ("G" + std::to_string(++n)).c_str()));
        EXPECT_EQ(ground.ShowsAttackHits(), c.shows_attack_hits) << c.attributes;
        Matrix at;
        at.m[6] = 123;
        at.m[7] = 45;
        ground.PlayHitEffect(at);
        EXPECT_EQ(effects_manager_.GetInstanceCount(), c.effects) << c.attributes;
    }
}

}  // namespace
