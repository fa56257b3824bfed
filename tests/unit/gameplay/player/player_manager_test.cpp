/*
 * Checks the player manager on the PlayerTest fixture, which starts with one fighter in player_,
 * feeds input through Run and exposes the update log and HUD through world_ and hud_. The cases
 * cover an empty list, null player data, Recreate collapsing the list to one fresh fighter, update
 * order, the manager's generator, and the dash ring each fighter keeps on the HUD. HUD assertions
 * read the ring's sprite bones after the frames that change them.
 */
#include "gameplay/player/player_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/rand.h"
#include "gameplay/player/player_shield.h"
#include "presentation/hud/indicate.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "tests/unit/gameplay/player/player_fixture.h"

namespace {

// Reads the whole log file into one string so a test can search it for a message the manager
// wrote.
std::string LogText()
{
    std::ifstream log(Log::Path());
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

// Every call here runs on an empty list; ReviveFirst, Update and Draw carry no expectations and
// only have to return.
TEST_F(PlayerTest, AnEmptyListHasNoFirstAndRecreatesNothing)
{
    players_.Clear();
    EXPECT_EQ(players_.First(), nullptr);
    players_.Recreate(&data_);
    EXPECT_EQ(players_.Count(), 0u);
    players_.ReviveFirst();
    players_.Update();
    players_.Draw();
}

// The fixture's fighter survives both calls: Create with null data returns nullptr without adding,
// and Recreate with null data keeps the same pointer first and logs the missing file.
TEST_F(PlayerTest, NoDataMakesNoFighterAndKeepsTheOldOne)
{
    EXPECT_EQ(players_.Create(nullptr, 0, 0), nullptr);
    EXPECT_EQ(players_.Count(), 1u);
    players_.Recreate(nullptr);
    EXPECT_EQ(players_.First(), player_);
    EXPECT_NE(LogText().find("No player file"), std::string::npos);
}

TEST_F(PlayerTest, ARecreatedFighterStartsAfreshWithIndexZeroAtTheOldPosition)
{
    Player* second = players_.Create(&data_, 50, 60);
    EXPECT_EQ(second->Index(), 1);
    Run(">>>");
    player_->Damage(10, {0, 0}, false);
    const Vec2 at = player_->Position();
    // Makes sure the fighter moved, so the position check below can tell the old position from the
    // start.
    ASSERT_NE(at, Vec2(kStartX, kStartY));
    // Even with two fighters, Recreate leaves one, numbered 0, at the first fighter's position,
    // with a gauge of 100 and the normal state despite the damage.
    players_.Recreate(&data_);
    ASSERT_EQ(players_.Count(), 1u);
    Player* fresh = players_.First();
    EXPECT_EQ(fresh->Index(), 0);
    EXPECT_EQ(fresh->Position(), at);
    EXPECT_EQ(fresh->Shield().Gauge(), 100);
    EXPECT_EQ(fresh->State(), PLAYER_STATE_NORMAL);
}

TEST_F(PlayerTest, FightersUpdateInCreationOrder)
{
    players_.Create(&data_, 50, 60);
    // Drops entries from earlier frames so only these two updates count: two fighters give 0, 1,
    // 0, 1.
    world_.update_log.clear();
    players_.Update();
    players_.Update();
    EXPECT_EQ(world_.update_log, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(PlayerTest, TheGeneratorStartsInItsDefaultState)
{
    Tov::XORRand fresh;
    EXPECT_EQ(players_.Random().Next(), fresh.Next());
}

TEST_F(PlayerTest, ADeletedFighterTakesItsRingsOffTheHud)
{
    ShowHud();
    IndicateManager& hud = hud_;
    ASSERT_NE(hud.Find("RingDash"), nullptr);
    players_.Recreate(&data_);
    // Each Find follows hud.Update, the point where the tests expect a closed ring to be gone.
    hud.Update();
    ASSERT_NE(hud.Find("RingDash"), nullptr) << "the new fighter opens its own";
    players_.Clear();
    hud.Update();
    EXPECT_EQ(hud.Find("RingDash"), nullptr);
}

const SpriteFrameBone& RingBone(IndicateManager& hud, const char* name)
{
    SpriteFrame* sprite = hud.Find("RingDash")->GetSprite();
    return *sprite->GetBone(sprite->FindBone(name));
}

TEST_F(PlayerTest, TheDashRingMarksTheHeldDirectionAndTheCollectWindow)
{
    ShowHud();
    IndicateManager& hud = hud_;
    // Marker i stands at the game's angle i x 45 degrees, counted from straight down (+y).
    struct Case {
        char input;
        int marker;
    };
    const Case cases[] = {{'v', 0}, {'<', 2}, {'^', 4}, {'>', 6}};
    for (const Case& c : cases) {
        Run(std::string(1, c.input));
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Marker" + std::to_string(i);
            // The held direction's marker has alpha 104 and the other seven alpha 40.
            const Color expected = i == c.marker ? Color(255, 255, 255, 104) : Color(255, 255, 255, 40);
            EXPECT_EQ(RingBone(hud, name.c_str()).GetColor(), expected) << c.input << " " << name;
        }
    }
    Indicate* ring = hud.Find("RingDash");
    // m[6] and m[7] carry the ring's translation, checked against the fighter's position.
    EXPECT_EQ(ring->GetMatrix().m[6], player_->Position().x);
    EXPECT_EQ(ring->GetMatrix().m[7], player_->Position().y);
    EXPECT_EQ(ring->GetSprite()->GetColor().a, 200) << "the alpha of the fighter's Body bone";
    EXPECT_FALSE(RingBone(hud, "Collect").IsVisible());
    // An auto-collect rate of 0.5 shows the Collect bone on the next frame with alpha 191.
    world_.auto_collect_rate = 0.5f;
    Run(".");
    EXPECT_TRUE(RingBone(hud, "Collect").IsVisible());
    EXPECT_EQ(RingBone(hud, "Collect").GetColor(), Color(255, 255, 255, 191));
    world_.dash->cooldown = 4;
    Run(".");
    EXPECT_FALSE(RingBone(hud, "Marker0").IsVisible()) << "hidden while the dash cools down";
    EXPECT_TRUE(ring->IsOpen());
    // A cooldown only hides the markers; hiding the HUD closes the whole ring at the next frame.
    player_->SetHudShown(false);
    Run(".");
    EXPECT_FALSE(ring->IsOpen());
}

TEST_F(PlayerTest, AReadyChargeLightsItsMarker)
{
    ShowHud();
    IndicateManager& hud = hud_;
    // Five frames of B leave Marker6 in the plain held colour; the sixth makes the charge ready
    // and switches it to the ready colour.
    Run("BBBBB");
    EXPECT_FALSE(player_->IsChargeReady());
    EXPECT_EQ(RingBone(hud, "Marker6").GetColor(), Color(255, 255, 255, 104));
    Run("B");
    EXPECT_TRUE(player_->IsChargeReady());
    EXPECT_EQ(RingBone(hud, "Marker6").GetColor(), Color(128, 192, 255, 255));
}

}  // namespace
