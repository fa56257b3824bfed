#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_fighter.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/stage/telop.h"
#include "presentation/effect/effect_manager.h"
#include "tests/support/quiet_enemy_world.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

inline std::string Describe(const Vec2& v)
{
    std::ostringstream text;
    text << v.x << "," << v.y;
    return text.str();
}

// The first fighter as the stage steers it: every order is written down in arrival order.
class RecordingFighter final : public StageFighter {
public:
    Vec2 GetPosition() const override { return position; }
    void SetPosition(const Vec2& at) override
    {
        position = at;
        positions.push_back(at);
    }
    bool IsState(const ShortKey& name) const override { return name == state; }
    void QueueCommand(const ShortKey& action, const Vec2& direction) override
    {
        calls.push_back("Command " + action.Text() + " " + Describe(direction));
    }
    void QueueAnime(const ShortKey& anime, int blend) override
    {
        calls.push_back("Anime " + anime.Text() + " " + std::to_string(blend));
    }
    void SetMovable(bool on) override { calls.push_back("Movable " + std::to_string(on)); }
    void SetActionEnabled(bool on) override { calls.push_back("Actions " + std::to_string(on)); }
    void SetActionLock(const ShortKey& action, bool lock) override
    {
        calls.push_back("Lock " + action.Text() + " " + std::to_string(lock));
    }
    void SetHudShown(bool on) override { calls.push_back("Hud " + std::to_string(on)); }

    Vec2 position{100, 400};
    ShortKey state{"Normal"};
    std::vector<Vec2> positions;
    std::vector<std::string> calls;
};

// The enemies see no fighter unless a test gives them one.
class StageEnemyWorld final : public QuietEnemyWorld {
public:
    const EnemyPlayerView* FirstPlayer() const override { return fighter; }

    const EnemyPlayerView* fighter = nullptr;
};

// A play around a stage: a field of 20,30 to 420,470 (origin 220,30), real enemies, grounds
// and effects, a recording fighter, and a record of what the stage asks of the play, each
// entry with the stage frame it was asked at. Stage files are written from texts into the
// scratch folder; paths inside them name Data/ or the scratch folder.
class StagePlay : public SpriteFrameTest, public StageWorld {
protected:
    StagePlay() { CollideWorld::Create(); }
    ~StagePlay() override
    {
        instance_.reset();
        enemies_.reset();
        grounds_.reset();
        effects_manager_.Clear();
        stages_.clear();
        CollideWorld::Destroy();
    }

    const Rect& GetFieldRect() const override { return field_; }
    int GetMode() const override { return mode_; }
    StageFighter* FirstFighter() override { return has_fighter_ ? &fighter_ : nullptr; }
    EnemyManager* GetEnemyManager() override { return enemies_.get(); }
    GroundList* GetGroundList() override { return grounds_.get(); }
    EffectManager* GetEffectManager() override { return &effects_manager_; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    void DropItems(int count, const Vec2& at, float speed) override
    {
        std::ostringstream text;
        text << "Items " << count << " " << Describe(at) << " x" << speed;
        Record(text.str());
    }
    void LockScore(int frames) override { Record("LockScore " + std::to_string(frames)); }
    void Arrive(int area) override { Record("Arrive " + std::to_string(area)); }
    void PlayMusic(const std::string& path, float volume) override
    {
        std::ostringstream text;
        text << "Music " << path << " " << volume;
        Record(text.str());
    }
    void FadeOutMusic(int frames) override { Record("Fade " + std::to_string(frames)); }
    void StopMusic() override { Record("Stop"); }
    bool IsMenuKeyPressed() const override { return menu_key_; }
    void Reseed(int stage_index) override { Record("Reseed " + std::to_string(stage_index)); }
    void OpenResult() override { Record("Result"); }
    void ChangePlayer(const ShortKey& name) override { Record("ChangePlayer " + name.Text()); }

    // The entry with the stage frame of the running instance, when there is one.
    virtual void Record(const std::string& call)
    {
        calls_.push_back(instance_ ? call + " @" + std::to_string(instance_->GetFrame()) : call);
    }

    std::string PathOf(const std::string& name) const { return (folder_.Path() / name).string(); }

    // A stage file from its top-level text, written as the named file and loaded.
    const StageData& Stage(const std::string& body, const std::string& name = "Stage.xml")
    {
        WriteFile(PathOf(name), body);
        stages_.push_back(std::make_unique<StageData>());
        EXPECT_TRUE(stages_.back()->Load(PathOf(name), cache_)) << name;
        return *stages_.back();
    }

    // An enemy file of the scratch folder, and the stage's list entry naming it.
    std::string EnemyEntry(const std::string& name, const std::string& enemy = R"(<Enemy Life="10" />)")
    {
        WriteFile(PathOf(name + ".xml"), "<EnemyFile>" + enemy + "</EnemyFile>");
        return "<" + name + " Path=\"" + PathOf(name + ".xml") + "\" />";
    }

    // A stage whose states are the text inside its State element, started in its Root.
    StageInstance& Run(const std::string& states, const std::string& lists = "",
                       const std::string& stage = R"(<Stage Root="Main" />)")
    {
        const StageData& data = Stage(lists + stage + "<State>" + states + "</State>");
        instance_ = std::make_unique<StageInstance>(*this);
        instance_->Start(data, ShortKey());
        return *instance_;
    }

    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            instance_->Update();
    }

    Rect field_{20, 30, 420, 470};
    int mode_ = 0;
    bool has_fighter_ = true;
    bool menu_key_ = false;
    RecordingFighter fighter_;
    std::vector<std::string> calls_;
    EffectManager effects_manager_{&sounds_};
    StageEnemyWorld enemy_world_;
    std::unique_ptr<EnemyManager> enemies_ = std::make_unique<EnemyManager>(enemy_world_);
    std::unique_ptr<GroundList> grounds_ = std::make_unique<GroundList>(nullptr, SpriteFrameServices());
    std::vector<std::unique_ptr<StageData>> stages_;  // outlive the instance
    std::unique_ptr<StageInstance> instance_;
};
