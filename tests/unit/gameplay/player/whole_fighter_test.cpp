/*
 * Drives the first fighter, loaded from its data file, one frame at a time with one scripted input
 * byte per frame, and checks its dash, charged splash, overdrive specials and HUD rings against
 * the loaded data. The fixture creates the collision world, points the world's HUD at its own
 * indicate manager and creates the fighter through the player manager. Step sets the controller
 * byte, then updates the players, then the HUD, so the rings read the position of the frame just
 * played. The replay fixture records the long script once, plays it twice from a rebuilt fighter
 * and compares a per-frame digest.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_dash.h"
#include "gameplay/player/player_overdrive.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/replay/replay_controller.h"
#include "presentation/hud/indicate.h"
#include "tests/unit/gameplay/player/player_fixture.h"
#include "tests/unit/gameplay/player/replay_fixture.h"
#include "tests/unit/gameplay/player/special_fakes.h"

namespace {

// Enemies are the recording ones the test places.
class StrikingWorld : public RealMovesWorld {
public:
    // Only enemy-kind bodies are blade targets; the cast relies on every enemy body in these tests
    // being placed with a RecordingEnemy as its owner, so hits land on the recorder the test
    // reads.
    BladeTarget* FindBladeTarget(const CollideInfo& enemy) override
    {
        return enemy.kind == COLLISION_KIND_ENEMY ? static_cast<RecordingEnemy*>(enemy.owner) : nullptr;
    }
};

// The three rings a fighter puts on the HUD as soon as it is created; the tests check that they
// open, follow the fighter and leave with it.
const char* const kRings[] = {"RingDash", "RingBlade", "RingShield"};

// The game's first fighter, file and sprite, at (200, 300) with its rings on a HUD.
class WholeFighterTest : public SpriteFrameTest {
public:
    static constexpr float kStartX = 200;
    static constexpr float kStartY = 300;

    // The HUD is attached to the world before the fighter is created so its rings register on
    // hud_. The player manager holds world_ by construction, which is why world_ is declared
    // before players_.
    WholeFighterTest()
    {
        CollideWorld::Create();
        world_.hud = &hud_;
        EXPECT_TRUE(data_.Load("Data/Player/Player.xml", cache_));
        player_ = players_.Create(&data_, kStartX, kStartY);
    }
    // Teardown runs in the reverse order of the setup: the fighters go first, then the collision
    // world that was created before them.
    ~WholeFighterTest() override
    {
        players_.Clear();
        CollideWorld::Destroy();
    }

    // One frame. SetBits keeps the last byte as the previous one, so a char repeated over frames
    // reads as held and a change reads as a press or a release.
    void Step(char input)
    {
        world_.controller.SetBits(InputByte(input));
        players_.Update();
        hud_.Update();
    }
    void Run(const std::string& inputs)
    {
        for (char c : inputs)
            Step(c);
    }
    // Idle frames until the sprite raises the notification, at most a second's worth.
    bool RunUntilNotified(const ShortKey& key)
    {
        // The notification is tested after each step, so a raise on the first idle frame counts.
        // False means 60 frames passed without it.
        for (int frame = 0; frame < 60; ++frame) {
            Step('.');
            if (player_->SpriteNotify(key))
                return true;
        }
        return false;
    }
    bool RunUntilNormal()
    {
        // The state is checked before each step, so a fighter already in Normal returns true
        // without playing a frame.
        for (int frame = 0; frame < 120 && player_->State() != PLAYER_STATE_NORMAL; ++frame)
            Step('.');
        return player_->State() == PLAYER_STATE_NORMAL;
    }
    // A dynamic_cast on a reference throws std::bad_cast if the fighter's dash is some other type,
    // failing the test instead of reading a wrong object.
    PlayerDash& Dash() { return dynamic_cast<PlayerDash&>(player_->Dash()); }
    PlayerOverdrive& Overdrive() { return dynamic_cast<PlayerOverdrive&>(player_->Overdrive()); }
    // Sets the blade gauge to 100 of 100 so a charge can start at once.
    void FillBlade() { player_->Blade().Gauge().SetForTest(BladeGauge::STATE_NORMAL, 100, 100, 0); }

    StrikingWorld world_;
    IndicateManager hud_;
    PlayerData data_;
    PlayerManager players_{world_};
    Player* player_ = nullptr;
};

TEST_F(WholeFighterTest, ADashWarpsTheFighterByTheDashLengthAtWarp)
{
    // 'D' starts the dash within the same frame; the position is captured after it so the warp is
    // measured from where the dash began.
    Step('D');
    ASSERT_EQ(player_->State(), PLAYER_STATE_DASH);
    const Vec2 start = player_->Position();
    Step('.');
    EXPECT_EQ(player_->Position().x, start.x) << "no move before the warp";
    ASSERT_TRUE(RunUntilNotified("Warp"));
    EXPECT_FLOAT_EQ(player_->Position().x, start.x + data_.dash.move_length);
    EXPECT_FLOAT_EQ(player_->Position().y, start.y);
    EXPECT_TRUE(player_->IsInvincible(true)) << "inside the dash's invincibility window";
    ASSERT_TRUE(RunUntilNormal());
    EXPECT_GT(player_->Dash().Cooldown(), 0) << "the cooldown runs once the dash is over";
}

TEST_F(WholeFighterTest, ASplashFromAChargeStrikesTheEnemyOnItsPath)
{
    RecordingEnemy enemy;
    // The enemy sits 40 units to the right of the start, inside the dash's move length, so the
    // warp crosses it.
    PlacedBody body(COLLISION_GROUP_ENEMY, COLLISION_KIND_ENEMY, &enemy, {kStartX + 40, kStartY}, 5);
    FillBlade();
    // Holding blade for two frames past the charge time makes the charge ready whatever frame the
    // count starts on.
    Run(std::string(data_.blade.smash.charge_time + 2, 'b'));
    ASSERT_EQ(player_->State(), PLAYER_STATE_CHARGE);
    ASSERT_TRUE(player_->IsChargeReady());
    Step('S');
    ASSERT_EQ(player_->State(), PLAYER_STATE_DASH);
    EXPECT_TRUE(Dash().IsSplash());
    const float start = player_->Position().x;
    ASSERT_TRUE(RunUntilNotified("Warp"));
    EXPECT_FLOAT_EQ(player_->Position().x, start + data_.dash.move_length);
    // One hit and no miss event: the splash strikes the enemy on its path exactly once.
    EXPECT_EQ(enemy.hits, 1);
    EXPECT_EQ(world_.Count(SCORE_EVENT_MISS), 0);
    EXPECT_GT(Dash().SplashInvincible(), 0);
}

TEST_F(WholeFighterTest, AFullGaugeStartsASpearAndThenARulerWithItsRing)
{
    Overdrive().Gauge().SetForTest(OverdriveGauge::kMax);
    Step('.');
    Step('p');
    ASSERT_EQ(player_->State(), PLAYER_STATE_OVERDRIVE);
    // The spear cost is taken when the overdrive starts, before its Exec notification.
    EXPECT_FLOAT_EQ(Overdrive().Gauge().Value(), OverdriveGauge::kMax - PlayerOverdrive::kSpearCost);
    ASSERT_TRUE(RunUntilNotified("Exec"));
    EXPECT_EQ(Overdrive().Spears().size(), 1u);
    ASSERT_TRUE(RunUntilNormal());
    // After the spear ends the ruler may not be available at once; this waits up to 120 idle
    // frames for it.
    for (int frame = 0; frame < 120 && !player_->Overdrive().CanRuler(); ++frame)
        Step('.');
    ASSERT_TRUE(player_->Overdrive().CanRuler());
    EXPECT_EQ(hud_.Find("RingRuler"), nullptr);
    Step('q');
    ASSERT_EQ(player_->State(), PLAYER_STATE_OVERDRIVE);
    ASSERT_NE(hud_.Find("RingRuler"), nullptr) << "the ruler's ring opens at the wind-up";
    ASSERT_TRUE(RunUntilNotified("Exec"));
    ASSERT_EQ(Overdrive().Rulers().size(), 1u);
    Step('.');
    EXPECT_TRUE(player_->IsInsideRuler());
    const Indicate* ring = hud_.Find("RingRuler");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsOpen());
    // Element 6 of both matrices is compared: the ring is placed where the ruler is.
    EXPECT_EQ(ring->GetMatrix().m[6], Overdrive().Rulers()[0]->Transform().m[6]);
}

TEST_F(WholeFighterTest, TheRingsOpenAtInitAndFollowTheFighter)
{
    for (const char* name : kRings)
        EXPECT_NE(hud_.Find(name), nullptr) << name;
    Run(">>>>vv");
    const Vec2 at = player_->Position();
    // Four frames right and two down must move the fighter, or the ring positions below would
    // prove nothing.
    ASSERT_NE(at, Vec2(kStartX, kStartY));
    for (const char* name : kRings) {
        const Indicate* ring = hud_.Find(name);
        ASSERT_NE(ring, nullptr) << name;
        EXPECT_TRUE(ring->IsOpen()) << name;
        EXPECT_EQ(ring->GetMatrix().m[6], at.x) << name;
        EXPECT_EQ(ring->GetMatrix().m[7], at.y) << name;
    }
}

TEST_F(WholeFighterTest, AReplacedOrDeletedFighterTakesEveryRingOffTheHud)
{
    Overdrive().Gauge().SetForTest(OverdriveGauge::kMax);
    Step('.');
    Step('q');
    ASSERT_TRUE(RunUntilNotified("Exec"));
    ASSERT_NE(hud_.Find("RingRuler"), nullptr);
    // Recreate swaps in a new fighter while a ruler is live. The HUD drops the old rings only on
    // its next Update, which is why it is called before each check.
    players_.Recreate(&data_);
    hud_.Update();
    EXPECT_EQ(hud_.Find("RingRuler"), nullptr) << "the live ruler's ring";
    for (const char* name : kRings)
        EXPECT_NE(hud_.Find(name), nullptr) << "the new fighter's " << name;
    players_.Clear();
    hud_.Update();
    for (const char* name : kRings)
        EXPECT_EQ(hud_.Find(name), nullptr) << name;
}

// Walks, charges and splashes, dashes, swings, and starts both specials.
// The blade is filled again before the long charge.
const std::string kWholeFighterScript = std::string(">>>>vvvv<<<<^^^^bb") + std::string(30, '.') + std::string(42, 'b') + "S" +
                            std::string(60, '.') + ">>D" + std::string(60, '.') + "B.B.B.B....." + "p" + std::string(80, '.') + "q" + std::string(80, '.');
// 48 is the length of ">>>>vvvv<<<<^^^^bb" (18) plus the 30 idle frames, so the refill lands on
// the first of the 42 blade frames of the long charge.
constexpr int kRefillFrame = 48;

// The fighter's digest with its dash and overdrive.
std::string Digest(Player& p, PlayerOverdrive& overdrive, PlayerDash& dash)
{
    std::ostringstream out;
    // Nine significant digits print any float exactly, so two traces match only if every float
    // matches bit for bit.
    out.precision(9);
    out << FighterDigest(p) << ' ' << dash.Phase() << ' ' << dash.Cooldown() << ' ' << dash.SplashInvincible() << ' '
        << overdrive.Gauge().Value() << ' ' << overdrive.Phase() << ' ' << overdrive.Spears().size() << ' '
        << overdrive.Rulers().size() << ' ' << p.IsInsideRuler();
    return out.str();
}

class WholeFighterReplayTest : public WholeFighterTest {
public:
    // Each play rebuilds the fighter and refills both gauges, so both plays start from the same
    // state and the trace depends only on the replayed bytes.
    std::vector<std::string> Play(const ReplayRecorder& replay)
    {
        ReplayController controller(&replay);
        world_.source = &controller;
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
        FillBlade();
        Overdrive().Gauge().SetForTest(OverdriveGauge::kMax);
        std::vector<std::string> trace;
        for (int frame = 0; frame < static_cast<int>(kWholeFighterScript.size()); ++frame) {
            // The controller reads this frame's byte before the refill and the player update,
            // keeping the order of a live frame.
            controller.Update(frame);
            if (frame == kRefillFrame)
                FillBlade();
            players_.Update();
            hud_.Update();
            trace.push_back(Digest(*player_, Overdrive(), Dash()));
        }
        // The controller is local to this call; the world's source is cleared so it does not keep
        // pointing at it after the call returns.
        world_.source = nullptr;
        return trace;
    }
};

TEST_F(WholeFighterReplayTest, TheSameInputBytesGiveTheSameFighterTwice)
{
    ReplayRecorder replay;
    ASSERT_TRUE(RecordScript(kWholeFighterScript, folder_.Path(), replay));
    const std::vector<std::string> first = Play(replay);
    const std::vector<std::string> second = Play(replay);
    std::string states;
    // SameTraces fails on the first differing frame; states receives the text searched for each
    // state number below.
    ASSERT_TRUE(SameTraces(first, second, states));
    // The script reaches every move it names (Normal, Charge, Blade, Dash, Overdrive), so the
    // trace covers the real moves.
    for (PLAYER_STATE state : {PLAYER_STATE_NORMAL, PLAYER_STATE_CHARGE, PLAYER_STATE_BLADE, PLAYER_STATE_DASH,
                               PLAYER_STATE_OVERDRIVE})
        EXPECT_NE(states.find(std::to_string(state)), std::string::npos) << "state " << StateLetter(state);
}

}  // namespace
