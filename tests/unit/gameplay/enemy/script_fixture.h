#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/rand.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_action_manager.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/enemy/enemy_player_view.h"
#include "gameplay/enemy/enemy_world.h"
#include "presentation/hud/indicate_data.h"
#include "presentation/hud/indicate_manager.h"
#include "tests/unit/gameplay/attack/attack_fixture.h"
#include "tests/unit/gameplay/enemy/enemy_rules_text.h"

// The fighter as a script sees it: a position, a state and its frames.
class FakeFighter final : public EnemyPlayerView {
public:
    Vec2 GetPosition() const override { return position; }
    bool IsState(const ShortKey& name) const override { return name == state; }
    int GetStateFrame() const override { return state_frame; }

    Vec2 position{200, 400};
    ShortKey state{"Normal"};
    int state_frame = 0;
};

// A play of scripted enemies: the attacks' play (field 0,0 to 400,480) with its real attack
// manager, a real enemy manager, a fighter that is there unless told otherwise, the HUD's
// indicator manager with the game's own Enemy and Boss indicators, and a record of stage
// notices and score locks. Enemy files are read from texts whose paths name Data/ or the
// scratch folder.
class ScriptPlay : public AttackPlay, public EnemyWorld {
protected:
    ScriptPlay()
    {
        indicate_files_.push_back(LoadIndicate("Data/Indicate/Enemy.xml"));
        indicate_files_.push_back(LoadIndicate("Data/Indicate/Boss.xml"));
    }

    const Rect& GetFieldRect() const override { return field_; }
    EffectManager* GetEffectManager() override { return &effects_manager_; }
    SoundManager* GetSoundManager() override { return &sounds_; }
    SpriteFrameServices GetSpriteServices() const override { return SpriteFrameServices(); }
    void DropItems(int count, const Vec2& at, float speed) override { AttackPlay::DropItems(count, at, speed); }
    void ScoreEvent(SCORE_EVENT event, float factor) override { AttackPlay::ScoreEvent(event, factor); }
    void ResetEnemyExist() override { ++enemy_exist_resets_; }
    bool IsPlayerHyperAttack() const override { return false; }
    bool IsPlayerInvincible(const CollideInfo&) const override { return false; }
    IndicateManager* GetIndicateManager() override { return indicators_.get(); }
    const IndicateData* FindIndicate(const ShortKey& name) const override
    {
        if (name == ShortKey("Enemy"))
            return indicate_files_[0].get();
        return name == ShortKey("Boss") ? indicate_files_[1].get() : nullptr;
    }
    const EnemyPlayerView* FirstPlayer() const override { return has_fighter_ ? &fighter_ : nullptr; }
    std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) override
    {
        fired_at_.push_back(transform);
        return manager_->Fire(&data, transform);
    }
    void StageNotify(const ShortKey& name) override { stage_notices_.push_back(name.Text()); }
    void LockScore(int frames) override { score_locks_.push_back(frames); }

    std::unique_ptr<IndicateData> LoadIndicate(const std::string& path)
    {
        auto data = std::make_unique<IndicateData>();
        EXPECT_TRUE(data->Load(path, cache_)) << path;
        return data;
    }

    // An enemy file from the text inside its root.
    const EnemyData& EnemyRules(const std::string& body) { return ReadEnemyRules(body, cache_, enemy_rules_); }

    // An enemy whose script is the text inside its State element (aliases as given).
    Enemy& Scripted(const std::string& states, const std::string& aliases = "", const std::string& extra = "",
                    Vec2 at = {200, 100}, float heading = 0, const char* name = "")
    {
        const std::string body = "<Enemy Life=\"100\" CollideRadius=\"8\" />" + extra + "<State " + aliases + ">" +
                                 states + "</State>";
        return *enemies_->Spawn(EnemyRules(body), Matrix::FromPosAngle(at, heading), name);
    }

    static EnemyActionManager& ScriptOf(const Enemy& enemy)
    {
        return *static_cast<EnemyActionManager*>(enemy.GetScript());
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            enemies_->Update();
    }

    FakeFighter fighter_;
    bool has_fighter_ = true;
    int enemy_exist_resets_ = 0;
    std::vector<Matrix> fired_at_;
    std::vector<std::string> stage_notices_;
    std::vector<int> score_locks_;
    std::vector<std::unique_ptr<IndicateData>> indicate_files_;
    std::vector<std::unique_ptr<EnemyData>> enemy_rules_;  // outlive the enemies
    std::unique_ptr<IndicateManager> indicators_ = std::make_unique<IndicateManager>();
    std::unique_ptr<EnemyManager> enemies_ = std::make_unique<EnemyManager>(*this);
};
