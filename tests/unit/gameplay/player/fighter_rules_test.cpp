// Rules of the fighter's core that only show over several frames of held input: poses, walk
// speeds, the HUD, timers the moves restart, and the order in which energy is shared.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_shield.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/hud/indicate.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "tests/unit/gameplay/player/player_fixture.h"
#include "tests/unit/gameplay/player/special_fakes.h"

namespace {

// An enemy a normal swing bounces off.
class BouncingEnemy : public RecordingEnemy {
public:
    bool IsRepulsible() const override { return true; }
};

// The play around a fighter whose effects are real instances.
class GlowingWorld : public FakePlayerWorld {
public:
    EffectManager* GetEffectManager() override { return &effects; }

    EffectManager effects;
};

// The state-test fighter, or a variant of its file with some values changed.
class FighterRulesTest : public PlayerTest {
public:
    ~FighterRulesTest() override { players_.Clear(); }

    // One value of the state-test file changed (or added) on the first element of the name.
    void Set(const std::string& element, const std::string& attribute, const std::string& value)
    {
        const std::size_t tag = text_.find("<" + element + " ");
        ASSERT_NE(tag, std::string::npos) << element;
        const std::size_t end = text_.find('>', tag);
        std::size_t at = text_.find(attribute + "=\"", tag);
        while (at != std::string::npos && at < end && !std::isspace(static_cast<unsigned char>(text_[at - 1])))
            at = text_.find(attribute + "=\"", at + 1);
        if (at == std::string::npos || at > end) {
            text_.insert(tag + element.size() + 1, " " + attribute + "=\"" + value + "\"");
            return;
        }
        const std::size_t from = at + attribute.size() + 2;
        text_.replace(from, text_.find('"', from) - from, value);
    }
    // More elements for the file.
    void Add(const std::string& elements) { text_.insert(text_.find("</PlayerFile>"), elements); }

    // A fresh fighter from the file as changed so far, with no input held before it, standing
    // inside a ruler ring or not.
    void Fresh(bool in_ruler = false)
    {
        players_.Clear();
        const std::string path = (folder_.Path() / ("Variant" + std::to_string(++variants_) + ".xml")).string();
        std::ofstream(path) << text_;
        variant_ = std::make_unique<PlayerData>();
        ASSERT_TRUE(variant_->Load(path, cache_));
        world_.controller.SetBits(0);
        world_.controller.SetBits(0);
        player_ = players_.Create(variant_.get(), kStartX, kStartY);
        if (in_ruler)
            EnterRuler();
        else
            ruler_.reset();
    }

    // The fighter bounces off something in the middle of a tap.
    void Repulse()
    {
        Run("b.");
        ASSERT_EQ(player_->State(), PLAYER_STATE_BLADE);
        player_->Blade().HitAttack(0, true, player_->Position());
        Step(0);
        ASSERT_EQ(player_->State(), PLAYER_STATE_REPULSE);
    }

    // The x the fighter walks in each frame of the inputs.
    std::vector<float> Strides(const std::string& inputs)
    {
        std::vector<float> strides;
        for (char c : inputs) {
            const float before = player_->Position().x;
            Step(InputByte(c));
            strides.push_back(player_->Position().x - before);
        }
        return strides;
    }

    const SpriteFrameBone& DashMarker(int i)
    {
        SpriteFrame* sprite = hud_.Find("RingDash")->GetSprite();
        return *sprite->GetBone(sprite->FindBone(("Marker" + std::to_string(i)).c_str()));
    }

    std::string text_ = [] {
        std::ifstream file(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/player/StateFighter.xml");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    int variants_ = 0;
    std::unique_ptr<PlayerData> variant_;
};

// In the state-test file a ruler's charge is ready at 3: a release at counter 1 or 2 swings.
TEST_F(FighterRulesTest, InARulerAReleaseWithNoDirectionTakesItsPoseFromTheCounter)
{
    struct Case {
        const char* name;
        bool ruler;
        const char* inputs;
        const char* pose;
    } cases[] = {
        {"counter 1 in a ruler", true, "b.", "BladeS"},
        {"counter 2 in a ruler", true, "bb.", "BladeB"},
        {"a held direction keeps the charge's pose", true, "BB>", "BladeS"},
        {"outside a ruler counter 1", false, "b.", "BladeF"},
        {"outside a ruler counter 2", false, "bb.", "BladeF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.ruler);
        Run(c.inputs);
        ASSERT_EQ(player_->State(), PLAYER_STATE_BLADE);
        EXPECT_EQ(player_->Sprite()->GetAnimeName().Text(), c.pose);
    }
}

TEST_F(FighterRulesTest, TheHudHidesInOverdriveDeathAndRevival)
{
    ShowHud();
    world_.overdrive->can_spear = true;
    Run("p");
    ASSERT_EQ(player_->State(), PLAYER_STATE_OVERDRIVE);
    EXPECT_FALSE(player_->IsHudShown());
    EXPECT_FALSE(hud_.Find("RingDash")->IsOpen());
    Run(".....");
    ASSERT_EQ(player_->State(), PLAYER_STATE_NORMAL);
    EXPECT_TRUE(player_->IsHudShown());
    EXPECT_TRUE(hud_.Find("RingDash")->IsOpen());
    // Three breaks leave no shield; the fourth hit kills.
    for (int hit = 0; hit < 4; ++hit)
        player_->Damage(100, {0, 0}, false);
    ASSERT_EQ(player_->State(), PLAYER_STATE_DEAD);
    Run(".");
    EXPECT_FALSE(player_->IsHudShown()) << "dead";
    EXPECT_FALSE(hud_.Find("RingDash")->IsOpen());
    player_->Revive();
    EXPECT_FALSE(player_->IsHudShown()) << "reviving";
}

// With a cooldown of 5 the notches show through the dash, hide until the cooldown has run
// out after it, and come back.
TEST_F(FighterRulesTest, TheDashNotchesShowDuringTheDashThoughItsCooldownRuns)
{
    ShowHud();
    world_.dash->delay = 5;
    std::string shown;
    for (char c : std::string("D..........")) {
        Step(InputByte(c));
        shown += DashMarker(0).IsVisible() ? 'v' : '-';
    }
    EXPECT_EQ(shown, "vvvvv-----v");
}

// The delay of the variant is 8, in a ruler 3.
TEST_F(FighterRulesTest, AReloadOutOfAChargeAndEverySplashRestartTheBladesDelay)
{
    Set("Blade", "NormalDelay", "8");
    Set("Blade", "RulerDelay", "3");
    struct Case {
        const char* name;
        bool ruler;
        const char* inputs;
        char state;
        int delay;
    } cases[] = {
        {"Reload out of a charge", false, "bbr", 'N', 8},
        {"a splash out of a charge", false, "bbbbbbS", 'D', 8},
        {"a splash in a ruler", true, "D", 'D', 3},
        {"a plain dash", false, "D", 'D', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.ruler);
        EXPECT_EQ(Run(c.inputs).back(), c.state);
        EXPECT_EQ(player_->Blade().Delay(), c.delay);
    }
}

TEST_F(FighterRulesTest, ReloadAndCancelStartTheAutomaticCollection)
{
    struct Case {
        const char* name;
        void (*prepare)(Player&);
        char state;
        int collections;
    } cases[] = {
        {"Reload", [](Player& p) { p.Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 50, 0); }, 'R', 1},
        {"Cancel", [](Player& p) { p.Blade().HitAttack(0, false, p.Position()); }, 'X', 1},
        {"nothing to reload", [](Player&) {}, 'N', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        world_.auto_collects = 0;
        c.prepare(*player_);
        EXPECT_EQ(Run("r"), std::string(1, c.state));
        EXPECT_EQ(world_.auto_collects, c.collections);
    }
}

TEST_F(FighterRulesTest, AFollowUpChargeThatCannotStartBlinksAndKeepsTheDash)
{
    Run("D");
    world_.dash->follow_up = true;
    player_->Blade().Crash();
    EXPECT_EQ(Run("b"), "D");
    EXPECT_EQ(player_->Blade().RefusalBlink(), PlayerBlade::kRefusalBlink);
}

TEST_F(FighterRulesTest, NoFollowUpChargeWhileActionsAreOffOrTheScreenFades)
{
    struct Case {
        const char* name;
        bool actions;
        bool fading;
        char state;
    } cases[] = {
        {"actions off", false, false, 'D'},
        {"fading", true, true, 'D'},
        {"free to act", true, false, 'C'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Run("D");
        world_.dash->follow_up = true;
        player_->SetActionEnabled(c.actions);
        world_.fading = c.fading;
        EXPECT_EQ(Run("b"), std::string(1, c.state));
        world_.fading = false;
    }
}

TEST_F(FighterRulesTest, ARepulseIsLeftByADashOnlyOnceTheCooldownIsOver)
{
    struct Case {
        const char* name;
        int cooldown;
        char state;
    } cases[] = {
        {"no cooldown", 0, 'D'},
        {"cooling down", 5, 'P'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Repulse();
        world_.dash->cooldown = c.cooldown;
        player_->Blade().HitAttack(0, true, player_->Position());
        EXPECT_EQ(Run("D"), std::string(1, c.state));
    }
}

// The sprite is paused at the start of a frame, by the state the frame starts in.
TEST_F(FighterRulesTest, TheSpriteStandsStillInARepulseAndWhileARulerHoldsTheFighter)
{
    Repulse();
    player_->Blade().HitAttack(0, true, player_->Position());
    Run(".");
    ASSERT_EQ(player_->State(), PLAYER_STATE_REPULSE);
    EXPECT_TRUE(player_->Sprite()->GetPlayer()->IsPaused()) << "repulsed";
    Run(".");
    ASSERT_EQ(player_->State(), PLAYER_STATE_BLADE) << "the repulse is over";
    Run(".");
    EXPECT_FALSE(player_->Sprite()->GetPlayer()->IsPaused()) << "the swing resumes";
    player_->SetHeldByRuler(true);
    Run(".");
    EXPECT_TRUE(player_->Sprite()->GetPlayer()->IsPaused()) << "held";
}

// No-move 10 and a serial window of 30 after a hit; the break that follows clears both, so
// the next hit is no serial damage.
TEST_F(FighterRulesTest, ABreakClearsTheNoMoveTimeAndTheSerialDamageWindow)
{
    Set("Shield", "DamageNoMove", "10");
    Set("Shield", "SerialDamageTime", "30");
    Fresh();
    player_->Damage(10, {0, 0}, false);
    ASSERT_EQ(player_->Shield().NoMove(), 10);
    ASSERT_EQ(player_->Shield().SerialDamageWindow(), 30);
    player_->Damage(100, {0, 0}, false);
    ASSERT_EQ(player_->Shield().State(), PlayerShield::STATE_BROKEN);
    EXPECT_EQ(player_->Shield().NoMove(), 0);
    EXPECT_EQ(player_->Shield().SerialDamageWindow(), 0);
    player_->Damage(10, {0, 0}, false);
    EXPECT_EQ(world_.Count(SCORE_EVENT_SERIAL_DAMAGE), 0);
}

TEST_F(FighterRulesTest, TheRulersGlowFollowsTheFighter)
{
    Add("<Overdrive><Ruler PlayerEffect=\"Data/Effect/Spark.xml\" /></Overdrive>");
    Fresh();
    players_.Clear();
    GlowingWorld world;
    PlayerManager players(world);
    Player& fighter = *players.Create(variant_.get(), kStartX, kStartY);
    EnterRuler();
    world.controller.SetBits(InputByte('.'));
    players.Update();
    const EffectInstance* glow = fighter.RulerEffect();
    ASSERT_NE(glow, nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        world.controller.SetBits(InputByte('>'));
        players.Update();
    }
    ASSERT_EQ(fighter.RulerEffect(), glow) << "the same glow all along";
    ASSERT_GT(fighter.Position().x, kStartX);
    EXPECT_EQ(glow->GetMatrix().m[6], fighter.Position().x);
    EXPECT_EQ(glow->GetMatrix().m[7], fighter.Position().y);
    ruler_.reset();
    players.Update();
    EXPECT_EQ(fighter.RulerEffect(), nullptr) << "let go outside the ruler";
    players.Clear();
}

TEST_F(FighterRulesTest, BladeAndDashHeldOnAfterASpearStartNothing)
{
    world_.overdrive->can_spear = true;
    EXPECT_EQ(Run("pppppppppp"), "OOOOONNNNN");
    EXPECT_EQ(world_.overdrive->calls, std::vector<std::string>({"Spear", "Stop"}));
}

// The variant's hit leaves the shield invincible for 3 frames.
TEST_F(FighterRulesTest, TheShieldsTintLastsAsLongAsItsInvincibility)
{
    Set("Shield", "DamageInvincible", "3");
    Fresh();
    player_->Damage(10, {0, 0}, false);
    std::string tints;
    for (int frame = 0; frame < 4; ++frame) {
        Step(0);
        tints += player_->Sprite()->GetColor() == Color(160, 255, 220, 255) ? 'T' : 'W';
    }
    EXPECT_EQ(tints, "TTWW");
}

// Only a press counts: a Dash held since before the charge was ready never splashes, and a
// Dash held on after a dash never dashes again.
TEST_F(FighterRulesTest, AHeldDashNeitherSplashesFromAChargeNorRepeatsADash)
{
    struct Case {
        const char* name;
        const char* inputs;
        const char* states;
    } cases[] = {
        {"held from before ChargeTime to ChargeMaxTime", "bbbSSSSSSSS", "CCCCCCCCCCB"},
        {"pressed once ChargeTime is reached", "bbbbbbS", "CCCCCCD"},
        {"held on after a dash", "DDDDDDDDDD", "DDDDDNNNNN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        EXPECT_EQ(Run(c.inputs), c.states);
    }
}

// Walking 4, slowly 2 (in a charge from its frame 2), 3 inside a ruler. A frame walks at the
// speed of the state the frame starts in and of the ruler found in the frame before.
TEST_F(FighterRulesTest, WalkSpeedsFollowTheStateTheChargeTimeAndTheRuler)
{
    struct Case {
        const char* name;
        bool ruler;
        const char* inputs;
        std::vector<float> strides;
    } cases[] = {
        {"walking", false, ">>>", {4, 4, 4}},
        {"charging from ChargeStartTime on", false, "BBBB", {4, 4, 2, 2}},
        {"inside a ruler", true, ">>>", {4, 3, 3}},
        {"charging inside a ruler", true, "BBB", {4, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.ruler);
        EXPECT_EQ(Strides(c.inputs), c.strides);
    }
}

TEST_F(FighterRulesTest, ARepulseWalksSlowly)
{
    Repulse();
    player_->Blade().HitAttack(0, true, player_->Position());
    EXPECT_EQ(Strides(">"), std::vector<float>({2}));
    EXPECT_EQ(player_->State(), PLAYER_STATE_REPULSE);
}

// Regeneration 3 a frame; the shield and the blade each use 1 of what they are offered.
TEST_F(FighterRulesTest, RegenerationGoesToTheShieldThenTheBladeThenTheOverdrive)
{
    Set("Player", "RegenEnergy", "3");
    Set("Shield", "UseRegenEnergy", "1");
    Set("Energy", "UseRegenEnergy", "1");
    Fresh();
    player_->Damage(50, {0, 0}, false);
    player_->Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 50, 0);
    Step(0);
    EXPECT_FLOAT_EQ(player_->Shield().Gauge(), 53) << "the shield is offered all 3";
    EXPECT_FLOAT_EQ(player_->Blade().Gauge().Energy(), 52) << "the blade what the shield left";
    EXPECT_FLOAT_EQ(world_.overdrive->regen, 1) << "the overdrive the rest";
}

// NotExhaustTime 6: the largest exhaustion so far is paid only in its excess until the timer
// started by the first hit has run out in idle frames; later hits do not restart it.
TEST_F(FighterRulesTest, TheNoExhaustTimerStartsAtTheFirstHitAndForgetsThePeakWhenOut)
{
    RecordingEnemy enemy;
    float before = player_->Blade().Gauge().Energy();
    auto strike = [&](float exhaust) {
        enemy.exhaust = exhaust;
        before = player_->Blade().Gauge().Energy();
        player_->Blade().HitEnemyBySwing(enemy, player_->Position());
        return before - player_->Blade().Gauge().Energy();
    };
    EXPECT_FLOAT_EQ(strike(10), 10);
    EXPECT_EQ(player_->Blade().NoExhaust(), 6);
    Run("..");
    EXPECT_EQ(player_->Blade().NoExhaust(), 4);
    EXPECT_FLOAT_EQ(strike(10), 0) << "no more than the peak";
    EXPECT_FLOAT_EQ(strike(12), 2) << "the excess over the peak";
    EXPECT_EQ(player_->Blade().NoExhaust(), 4) << "not restarted";
    Run("....");
    EXPECT_EQ(player_->Blade().NoExhaust(), 0);
    EXPECT_FLOAT_EQ(strike(10), 10) << "the peak forgotten";
    EXPECT_EQ(player_->Blade().NoExhaust(), 6);
}

// Only a normal swing outside a ruler bounces off a repulsive enemy; a smash goes through its
// protection instead.
TEST_F(FighterRulesTest, ASmashNeverRepulsesAndIgnoresTheEnemysProtection)
{
    struct Case {
        const char* name;
        bool ruler;
        const char* inputs;
        bool smash;
        bool repulse;
    } cases[] = {
        {"a tap", false, "b.", false, true},
        {"a smash", false, "bbbbbbb.", true, false},
        {"a tap in a ruler", true, "b.", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.ruler);
        Run(c.inputs);
        ASSERT_EQ(player_->State(), PLAYER_STATE_BLADE);
        ASSERT_EQ(player_->Blade().IsSmash(), c.smash);
        BouncingEnemy enemy;
        player_->Blade().HitEnemyBySwing(enemy, player_->Position());
        ASSERT_EQ(enemy.hits, 1);
        EXPECT_EQ(enemy.last_repulse, c.repulse);
        EXPECT_EQ(enemy.last_ignore_protection, c.smash);
        EXPECT_EQ(player_->Blade().IsRepulsed(), c.repulse);
    }
}

}  // namespace
