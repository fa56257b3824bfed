#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphics.h"
#include "engine/input/config.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/play_record.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_continue.h"
#include "gameplay/world/world_data.h"
#include "gameplay/world/world_resource.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/default_keys.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scripted_input.h"
#include "tests/support/swinging_fighter.h"
#include "tests/support/temporary_folder.h"

// The keys of frame f of a busy play: walks left and right, swings, dashes, reloads.
inline std::vector<int> BusyKeys(int f)
{
    std::vector<int> keys;
    const int phase = (f / 40) % 4;
    if (phase == 0)
        keys.push_back(kKeyLeft);
    if (phase == 2)
        keys.push_back(kKeyRight);
    if (phase == 1 && f % 12 < 6)
        keys.push_back(kKeyUp);
    if (f % 17 < 3)
        keys.push_back(kKeyBlade);
    if (f % 53 == 0)
        keys.push_back(kKeyDash);
    if (f % 97 < 2)
        keys.push_back(kKeyReload);
    return keys;
}

// A busy play that keeps to the left of the field while the first stage's block is down.
inline std::vector<int> DodgingKeys(int f)
{
    std::vector<int> keys = BusyKeys(f);
    if (f < 100 || f >= 720)
        return keys;
    if (f < 150)
        return {kKeyLeft};
    std::erase(keys, kKeyDash);
    if (f % 2)
        std::erase(keys, kKeyRight);
    return keys;
}

// Where the first stage sets its block down, from frame 150 to 700.
inline constexpr Vec2 kBlockCentre{330, 380};

// Stands in the middle of the field and, once the block is down, keeps walking into it: the
// block's blows break the shield three times and then knock the fighter out.
inline std::vector<int> IntoTheBlockKeys(int f, const World& world)
{
    if (f < 140)
        return f % 30 < 3 ? std::vector<int>{kKeyBlade} : std::vector<int>();
    std::vector<int> keys;
    const Player* fighter = world.GetPlayerManager()->First();
    if (f < 160 || !fighter)
        return keys;
    PushKeysToward(keys, fighter->Position(), kBlockCentre, 4);
    return keys;
}

// One frame of the play as text: the frame counter, the fighter's position (exact bits) and
// state, the score, rate and heat, the counts of enemies, attacks, items and grounds, and the
// next number of each of the four generators.
inline std::string Digest(World& world)
{
    const auto next = [](Tov::XORRand generator) { return generator.Next(); };
    char text[512];
    const Player* fighter = world.GetFirstPlayer();
    const Vec2 at = fighter ? fighter->Position() : Vec2();
    const Score& score = *world.GetScore();
    std::snprintf(text, sizeof text,
                  "frame %d fighter %a,%a state %d score %d rate %a heat %a enemies %zu attacks %zu items %zu "
                  "grounds %zu rand %08x %08x %08x %08x",
                  world.GetFrameCounter(), at.x, at.y, fighter ? static_cast<int>(fighter->State()) : -1,
                  score.GetScore(), score.GetRate(), score.GetHeat(), world.GetEnemyManager()->Enemies().size(),
                  world.GetAttackManager()->Attacks().size(), world.GetItemManager()->Items().size(),
                  world.GetGroundList()->GetCount(), next(world.GetPlayerManager()->Random()),
                  next(world.GetEnemyManager()->GetRand()), next(world.GetAttackManager()->Random()),
                  next(world.GetItemManager()->Random()));
    return text;
}

// The play of a world file, headless: the game's data as the working directory, a cache on
// the recording draw device, the fake graphics manager (for the frame skip and the draw
// list), scripted keys on the default bindings, the effect runtime and a collision world.
class WorldTest : public testing::Test {
protected:
    static constexpr const char* kPlayFile = "tests/fixtures/world/Play.xml";

    WorldTest() : previous_(std::filesystem::current_path())
    {
        Log::Open((folder_.Path() / "Log.txt").string());
        std::filesystem::current_path(QUILL_SOURCE_DIR);
        CollideWorld::Create();
    }
    ~WorldTest() override
    {
        world_.reset();
        effects_.Clear();
        for (WorldResource* resource : loaded_)
            resource->Release();
        CollideWorld::Destroy();
        std::filesystem::current_path(previous_);
    }

    const WorldData* LoadWorld(const std::string& path)
    {
        WorldResource* resource = cache_.LoadOrShare<WorldResource>(path);
        if (!resource)
            return nullptr;
        loaded_.push_back(resource);
        return resource->Get();
    }

    WorldServices Services()
    {
        WorldServices services;
        services.effects = &effects_;
        services.graphics = graphics_.graphics.get();
        services.input = InputDevices{&config_, input_.manager.get()};
        services.clock = [] { return platform::LocalTime{}; };
        return services;
    }

    World& Start(const std::string& path, const WorldStartParam& start)
    {
        world_.reset();
        effects_.Clear();
        world_ = std::make_unique<World>(Services());
        world_->Init(LoadWorld(path), start);
        return *world_;
    }

    World& Start(const WorldStartParam& start = {}) { return Start(kPlayFile, start); }

    // How the frames are drawn: the play as the game queues it (not in the frames that
    // fast-forward skips), the play and its effects in every frame the game presents, or
    // nothing at all.
    enum class Drawing { kPlay, kPlayAndEffects, kNothing };

    // One game frame with these keys held: the keys are sampled, the play updated and drawn,
    // the effects stepped and the picture ended.
    void Frame(const std::vector<int>& keys = {})
    {
        input_.keys = {};
        for (int key : keys)
            input_.keys[key] = true;
        input_.Step();
        world_->Update();
        if (!world_->IsOver() && drawing_ != Drawing::kNothing)
            world_->Draw();
        if (drawing_ == Drawing::kPlayAndEffects && !graphics_.graphics->IsFrameSkipped())
            effects_.Draw();
        effects_.Update();
        graphics_.graphics->EndFrame();
        CollideWorld::Get()->EndFrame();
    }

    // Frames until the play's frame counter reaches the frame (or the play is over), with
    // the keys the script gives for each frame counter.
    void RunTo(int frame, const std::function<std::vector<int>(int)>& script = {})
    {
        for (int guard = 0; guard < frame * 4 + 200 && !world_->IsOver() && world_->GetFrameCounter() < frame; ++guard)
            Frame(script ? script(world_->GetFrameCounter()) : std::vector<int>());
    }

    // Frames until the frame counter reaches the frame, the play is over or `stop` says so.
    // An open continue page is answered by Ok every other frame; any other frame holds the
    // script's keys. `counted` runs after each frame that moved the frame counter.
    void PlayFrames(int until, const std::function<std::vector<int>()>& script, const std::function<void()>& counted,
                    const std::function<bool()>& stop = {})
    {
        bool decide = false;
        for (int guard = 0; guard < until * 4 + 400 && !world_->IsOver() && world_->GetFrameCounter() < until &&
                            !(stop && stop());
             ++guard) {
            const int before = world_->GetFrameCounter();
            std::vector<int> keys;
            if (world_->GetContinue()->IsOpen()) {
                decide = !decide;
                if (decide)
                    keys.push_back(kKeyOk);
            } else if (script) {
                keys = script();
            }
            Frame(keys);
            if (world_->GetFrameCounter() != before)
                counted();
        }
    }

    // The replay of the play so far, saved into the scratch folder as the game saves it at a
    // play's end (the play's arrival and score in its header), under a fixed PlayID and date;
    // its path.
    std::string SaveReplay(int continues)
    {
        PlayRecord record;
        world_->GetScore()->FillPlayRecord(record);
        record.play_id = 7;
        record.date_time = "2026/12/16 09:00:00";
        record.continue_count = continues;
        const std::string saved = (folder_.Path() / "Replay").string();
        EXPECT_TRUE(world_->GetReplayRecorder()->Save(record, saved, ReplayRecorder::kKeepAll));
        return saved + "/7 2026_12_16 09_00_00.rep";
    }

    std::string LogText() const { return ReadFile(folder_.Path() / "Log.txt"); }

    TemporaryFolder folder_;
    std::filesystem::path previous_;
    FakeGraphics graphics_;
    ResourceManager cache_{&graphics_.Device()};
    Config config_;
    ScriptedInput input_;
    EffectManager effects_{nullptr};
    std::vector<WorldResource*> loaded_;
    std::unique_ptr<World> world_;
    Drawing drawing_ = Drawing::kPlay;
};
