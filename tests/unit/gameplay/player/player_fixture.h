#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/input/config.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_dash.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/player/player_overdrive.h"
#include "gameplay/player/player_specials.h"
#include "gameplay/player/player_world.h"
#include "gameplay/replay/controller.h"
#include "presentation/hud/indicate_manager.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

// The input byte a test gives, one character a frame.
inline std::uint8_t InputByte(char c)
{
    switch (c) {
    case 'b': return 1;        // Blade
    case 'r': return 2;        // Reload
    case 'd': return 4;        // Dash
    case '<': return 8;        // Left
    case '^': return 16;       // Up
    case '>': return 32;       // Right
    case 'v': return 64;       // Down
    case 'D': return 4 | 32;   // Dash to the right
    case 'S': return 1 | 4 | 32;  // Blade held, Dash to the right
    case 'p': return 1 | 4;    // Dash held, Blade: the spear
    case 'q': return 2 | 4;    // Dash held, Reload: the ruler
    case 'B': return 1 | 32;   // Blade held, walking right
    default: return 0;
    }
}

// The state as one letter: Normal, Charge, Blade, rePulse, Reload, cancel (X), Dash,
// Overdrive, Knock, dead (!), reViVe.
inline char StateLetter(PLAYER_STATE state)
{
    return "NCBPRXDOK!V"[state];
}

// A controller whose bytes the test sets.
class ScriptedController : public Controller {
public:
    std::uint8_t Update(int) override { return 0; }
};

// A dash that only remembers: the cooldown set at a start runs down while no dash is active.
class RecordingDash : public PlayerDashMove {
public:
    void Update() override
    {
        ++updates;
        if (update_log)
            update_log->push_back(id);
        if (!active && cooldown > 0)
            --cooldown;
    }
    void Start(const Vec2& d) override { Begin("Start", d); }
    void StartSplash(const Vec2& d) override { Begin("Splash", d); }
    void Stop() override
    {
        calls.push_back("Stop");
        active = false;
        follow_up = false;
    }
    void Reset() override
    {
        calls.push_back("Reset");
        active = false;
        cooldown = 0;
    }
    bool IsActive() const override { return active; }
    int Cooldown() const override { return cooldown; }
    bool IsInvincible() const override { return invincible; }
    bool AllowsFollowUp() const override { return follow_up; }

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    bool active = false;
    int cooldown = 0;
    int delay = 0;
    bool invincible = false;
    bool follow_up = false;
    int updates = 0;
    // Which dash updated, in order, across every fighter of the play.
    std::vector<int>* update_log = nullptr;
    int id = 0;
    Vec2 direction;
    std::vector<std::string> calls;

private:
    void Begin(const char* call, const Vec2& d)
    {
        calls.push_back(call);
        direction = d;
        active = true;
        cooldown = delay;
    }
};

// An overdrive that only remembers; regeneration takes what it is told to take.
class RecordingOverdrive : public PlayerOverdriveMove {
public:
    void Update() override { ++updates; }
    float Regen(float x) override
    {
        regen += x;
        return 0;
    }
    float ItemRegen(float x) override
    {
        item_regen += x;
        return 0;
    }
    void StartSpear() override { calls.push_back("Spear"); }
    void StartRuler() override { calls.push_back("Ruler"); }
    void Stop() override { calls.push_back("Stop"); }
    void Reset() override { calls.push_back("Reset"); }
    void EndAll() override { calls.push_back("EndAll"); }
    bool CanSpear() const override { return can_spear; }
    bool CanRuler() const override { return can_ruler; }
    bool IsWindingUp() const override { return winding_up; }
    bool IsInvincible() const override { return invincible; }

    bool can_spear = false;
    bool can_ruler = false;
    bool winding_up = false;
    bool invincible = false;
    int updates = 0;
    float regen = 0;
    float item_regen = 0;
    std::vector<std::string> calls;
};

// The play around the fighters, recording what they ask of it.
class FakePlayerWorld : public PlayerWorld {
public:
    const Controller& GetController() const override { return source ? *source : controller; }
    const Rect& GetFieldRect() const override { return field; }
    bool IsFading() const override { return fading; }
    const DebugSwitches& GetDebug() const override { return debug; }
    IndicateManager* GetIndicateManager() override { return hud; }
    EffectManager* GetEffectManager() override { return nullptr; }
    void DropItems(int count, const Vec2&, float) override { dropped += count; }
    void AttractAllItems() override { ++attracted; }
    void StartAutoCollect() override { ++auto_collects; }
    float AutoCollectRate() const override { return auto_collect_rate; }
    void ScoreEvent(SCORE_EVENT event, float) override { ++events[event]; }
    void AddHit() override { ++hits; }
    void ResetNoDamageTime() override { ++no_damage_resets; }
    void PlayerDead() override { ++dead_calls; }
    bool FindEnemyBlow(const CollideInfo& enemy, EnemyBodyBlow& blow) override
    {
        auto found = blows.find(enemy.owner);
        if (found == blows.end())
            return false;
        blow = found->second;
        return true;
    }
    BladeTarget* FindBladeTarget(const CollideInfo&) override { return nullptr; }
    BladeGround* FindBladeGround(const CollideInfo&) override { return nullptr; }
    bool FindBestTarget(Vec2&) override { return false; }
    std::unique_ptr<PlayerDashMove> CreateDash(Player&, const DashBlock&) override
    {
        auto made = std::make_unique<RecordingDash>();
        made->id = dashes_made++;
        made->update_log = &update_log;
        dash = made.get();
        return made;
    }
    std::unique_ptr<PlayerOverdriveMove> CreateOverdrive(Player&, const OverdriveBlock&) override
    {
        auto made = std::make_unique<RecordingOverdrive>();
        overdrive = made.get();
        return made;
    }

    int Count(SCORE_EVENT event) const
    {
        auto found = events.find(event);
        return found == events.end() ? 0 : found->second;
    }

    ScriptedController controller;
    // Another source of the input byte, in place of the scripted one.
    const Controller* source = nullptr;
    int dashes_made = 0;
    std::vector<int> update_log;
    Rect field{0, 0, 400, 480};
    bool fading = false;
    DebugSwitches debug;
    IndicateManager* hud = nullptr;
    float auto_collect_rate = 0;
    int dropped = 0;
    int attracted = 0;
    int auto_collects = 0;
    int hits = 0;
    int no_damage_resets = 0;
    int dead_calls = 0;
    std::map<SCORE_EVENT, int> events;
    std::map<void*, EnemyBodyBlow> blows;
    RecordingDash* dash = nullptr;
    RecordingOverdrive* overdrive = nullptr;
};

// The play around a fighter that carries the game's own dash and overdrive.
class RealMovesWorld : public FakePlayerWorld {
public:
    std::unique_ptr<PlayerDashMove> CreateDash(Player& fighter, const DashBlock& data) override
    {
        return MakePlayerDash(fighter, data);
    }
    std::unique_ptr<PlayerOverdriveMove> CreateOverdrive(Player& fighter, const OverdriveBlock& data) override
    {
        return MakePlayerOverdrive(fighter, data);
    }
};

// One fighter of the state-test file at (200, 300) in a collision world of its own.
class PlayerTest : public SpriteFrameTest {
public:
    static constexpr float kStartX = 200;
    static constexpr float kStartY = 300;

    PlayerTest()
    {
        CollideWorld::Create();
        EXPECT_TRUE(data_.Load("tests/fixtures/player/StateFighter.xml", cache_));
        player_ = players_.Create(&data_, kStartX, kStartY);
    }
    ~PlayerTest() override
    {
        players_.Clear();
        CollideWorld::Destroy();
    }

    // One frame with this input byte.
    void Step(std::uint8_t bits)
    {
        world_.controller.SetBits(bits);
        players_.Update();
    }

    // The state after each frame of the inputs, one letter a frame.
    std::string Run(const std::string& inputs)
    {
        std::string states;
        for (char c : inputs) {
            Step(InputByte(c));
            states += StateLetter(player_->State());
        }
        return states;
    }

    // A ruler ring over the whole field: the fighter stands inside it.
    void EnterRuler()
    {
        ruler_ = std::make_unique<CollideObject>();
        ruler_->SetShape(std::make_unique<CollideShapePoint>(1000.0f), COLLISION_GROUP_PLAYER_RULER);
        ruler_->Info() = CollideInfo{COLLISION_KIND_PLAYER_RULER, nullptr};
        ruler_matrix_.m[6] = kStartX;
        ruler_matrix_.m[7] = kStartY;
        ruler_->SetMatrix(&ruler_matrix_);
    }

    // A fresh fighter whose rings go to the HUD.
    void ShowHud()
    {
        world_.hud = &hud_;
        players_.Clear();
        player_ = players_.Create(&data_, kStartX, kStartY);
    }

    FakePlayerWorld world_;
    IndicateManager hud_;
    PlayerData data_;
    PlayerManager players_{world_};
    Player* player_ = nullptr;
    std::unique_ptr<CollideObject> ruler_;
    Matrix ruler_matrix_;
};
