#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/input/config.h"
#include "engine/input/menu_queries.h"
#include "gameplay/attack/attack_world.h"
#include "gameplay/attack/melee_world.h"
#include "gameplay/attack/ruler_holds.h"
#include "gameplay/enemy/enemy_world.h"
#include "gameplay/item/item_world.h"
#include "gameplay/player/blade_ground_adapter.h"
#include "gameplay/player/player_world.h"
#include "gameplay/score/score.h"
#include "gameplay/stage/player_stage_fighter.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/world/world_fighter_view.h"
#include "gameplay/world/world_menu_host.h"
#include "gameplay/world/world_start_param.h"
#include "presentation/hud/hud_clearance.h"

class AttackManager;
class BgmPlayer;
class ControllerHolder;
class Enemy;
class EnemyManager;
class Graphics;
class GroundList;
class IndicateManager;
class ItemManager;
class Player;
class PlayerManager;
class ReplayRecorder;
class ScreenFade;
class StageSequence;
class WorldContinue;
class WorldData;
class WorldPause;
class WorldReplayMenu;
class WorldResult;

// What a play reaches of the program around it. Null services start nothing; a null graphics
// manager draws every frame.
struct WorldServices {
    EffectManager* effects = nullptr;
    SoundManager* sounds = nullptr;
    BgmPlayer* music = nullptr;
    Graphics* graphics = nullptr;
    InputDevices input;
    SpriteFrameServices sprites;
    DebugSwitches debug;
    // Dates the play record (null: local time).
    Score::Clock clock;

    // The running game's.
    static WorldServices Running();
};

// One play, from its first frame to its result key. It owns every component of the play,
// builds them from a world file and a start, and is the play each of them reaches through
// its narrow interface.
//
// Rules:
// - An update runs the fade, then nothing more once finished; at the end of a replay's
//   recorded frames it opens the replay menu; then the continue, result, replay and pause
//   menus, each ending the frame while it is open; then controller, stage, grounds,
//   enemies, attacks, items, fighters, score, HUD, the frame counter and the clear test. An
//   open menu therefore freezes the frame counter with the play, so a replay stays exact.
// - The end of a replay's recorded frames is logged once, with the frame, score and arrival
//   the playback reached there: the one place a watched replay tells where it ended.
// - A replay playback is one test everywhere: replay mode, and the recorder still holds its
//   playback (a take-over ends it).
// - All four generators (fighters, enemies, attacks, items) start from their default state
//   at every stage change and at a start past the first stage, so a replay watched from any
//   stage reproduces its recording.
// - A frame the graphics manager will not present queues nothing; drawing changes nothing
//   the play depends on.
// - Without a fighter file, or with no stage, the play finishes "Exit" at once, with one log
//   line: the scene then goes back to the title.
class World final : public PlayerWorld,
                    public AttackWorld,
                    public MeleeWorld,
                    public EnemyWorld,
                    public ItemWorld,
                    public StageWorld,
                    public WorldMenuHost {
public:
    static constexpr int kFadeFrames = 25;
    static constexpr int kFadePriority = 10000;
    static constexpr int kContinues = 3;

    explicit World(WorldServices services = WorldServices::Running());
    ~World();

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Init(const WorldData* data, const WorldStartParam& start);
    void Update();
    void Draw();
    bool IsOver() const;
    bool IsFading() const override;
    void Finish(const ShortKey& result) override;
    void PlayerDead() override;
    void RevivePlayer() override;
    void OpenResult() override;
    void OpenReplayMenu(bool cancel_allowed) override;
    void TakeOver() override;
    void Reseed(int stage_index) override;
    bool IsReplayPlayback() const override;

    const WorldData* GetData() const { return data_; }
    ReplayRecorder* GetReplayRecorder() const { return recorder_.get(); }
    ControllerHolder* GetControllerHolder() const { return controllers_.get(); }
    StageSequence* GetStageSequence() const { return stages_.get(); }
    PlayerManager* GetPlayerManager() const { return players_.get(); }
    EnemyManager* GetEnemyManager() override { return enemies_.get(); }
    AttackManager* GetAttackManager() const { return attacks_.get(); }
    GroundList* GetGroundList() override { return grounds_.get(); }
    IndicateManager* GetIndicateManager() override { return indicators_.get(); }
    ItemManager* GetItemManager() const { return items_.get(); }
    Score* GetScore() override { return score_.get(); }
    const Score* GetScore() const override { return score_.get(); }
    WorldPause* GetPause() const { return pause_.get(); }
    WorldContinue* GetContinue() const { return continue_.get(); }
    WorldResult* GetResult() const { return result_.get(); }
    WorldReplayMenu* GetReplayMenu() const { return replay_menu_.get(); }
    ScreenFade* GetFade() const { return fade_.get(); }
    int GetMode() const override { return mode_; }
    int GetFrameCounter() const { return frame_counter_; }
    bool IsFinished() const { return finished_; }
    const ShortKey& GetResultKey() const { return result_key_; }
    const Rect& GetFieldRect() const override { return field_; }
    // The first fighter; null without one.
    Player* GetFirstPlayer();

    // Shared by the components.
    EffectManager* GetEffectManager() override { return services_.effects; }
    SoundManager* GetSoundManager() override { return services_.sounds; }
    SpriteFrameServices GetSpriteServices() const override { return services_.sprites; }
    void DropItems(int count, const Vec2& at, float speed_factor) override;
    void ScoreEvent(SCORE_EVENT event, float factor) override;
    void LockScore(int frames) override;

    // PlayerWorld
    const Controller& GetController() const override;
    const DebugSwitches& GetDebug() const override { return services_.debug; }
    void AttractAllItems() override;
    void StartAutoCollect() override;
    float AutoCollectRate() const override;
    void AddHit() override;
    void ResetNoDamageTime() override;
    bool FindEnemyBlow(const CollideInfo& enemy, EnemyBodyBlow& blow) override;
    BladeTarget* FindBladeTarget(const CollideInfo& enemy) override;
    BladeGround* FindBladeGround(const CollideInfo& ground) override;
    bool FindBestTarget(Vec2& position) override;
    std::unique_ptr<PlayerDashMove> CreateDash(Player& fighter, const DashBlock& data) override;
    std::unique_ptr<PlayerOverdriveMove> CreateOverdrive(Player& fighter, const OverdriveBlock& data) override;

    // AttackWorld
    bool FindTarget(Vec2& position) const override;
    void ResetAttackExist() override;
    bool IsInvincible(const CollideInfo& player, bool dash_only) const override;
    bool HitPlayer(const CollideInfo& player, float damage, const Vec2& push) override;
    void HitBlade(const CollideInfo& blade, float exhaust, bool repulse, const Vec2& contact) override;
    bool IsSmashing(const CollideInfo& blade) const override;
    void HitSpear(const CollideInfo& spear, float exhaust, const Vec2& contact) override;
    MeleeWorld* GetMeleeWorld() override { return this; }

    // MeleeWorld
    float BladeRepulseAttack(const CollideInfo& blade) const override;
    bool IsBladeCrashed(const CollideInfo& blade) const override;
    void CrashBlade(const CollideInfo& blade) override;
    float SpearAttack(const CollideInfo& spear) const override;
    bool IsSpearEnded(const CollideInfo& spear) const override;
    void EndSpear(const CollideInfo& spear) override;
    void EndRuler(const CollideInfo& ruler) override;
    RulerPrey* PreyOf(const CollideInfo& player) override;
    RulerHolds& GetRulerHolds() override { return ruler_holds_; }

    // EnemyWorld
    const EnemyPlayerView* FirstPlayer() const override;
    std::vector<Attack*> FireAttack(const AttackData& data, const Matrix& transform) override;
    void StageNotify(const ShortKey& name) override;
    void ResetEnemyExist() override;
    bool IsPlayerHyperAttack() const override { return services_.debug.player_hyper_attack; }
    bool IsPlayerInvincible(const CollideInfo& player) const override;
    const IndicateData* FindIndicate(const ShortKey& name) const override;

    // ItemWorld
    bool FindLivingFighter(Vec2& position) const override;

    // StageWorld
    StageFighter* FirstFighter() override;
    void Arrive(int area) override;
    void PlayMusic(const std::string& path, float volume) override;
    void FadeOutMusic(int frames) override;
    void StopMusic() override;
    bool IsMenuKeyPressed() const override;
    void ChangePlayer(const ShortKey& name) override;

    // WorldMenuHost
    MenuServices GetMenuServices() const override;
    const ScoreData* GetScoreData() const override;
    void SetFrameSkipDivisor(int divisor) override;

private:
    void CreateRecorder(const WorldStartParam& start);
    void CreatePlayer();
    void CreateMenus();
    void StartStages(const WorldStartParam& start);
    void OpenIndicators();
    void ResetGenerators();
    bool UpdateMenus();
    void UpdatePlay();
    // The fighter and the bosses, as circles the HUD panels fade over.
    std::vector<HudClearance::Circle> WhatTheHudMustNotCover();
    static HudClearance::Circle PictureCircle(const Enemy& boss);
    bool IsFramePresented() const;
    void EndPlayback();
    void LogPlaybackEnd();
    Player* PlayerOf(const CollideInfo& info) const;
    const Player* FirstPlayerConst() const;

    WorldServices services_;
    const WorldData* data_ = nullptr;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ControllerHolder> controllers_;
    std::unique_ptr<IndicateManager> indicators_;
    std::unique_ptr<HudClearance> clearance_;
    std::unique_ptr<PlayerManager> players_;
    std::unique_ptr<StageSequence> stages_;
    std::unique_ptr<EnemyManager> enemies_;
    std::unique_ptr<AttackManager> attacks_;
    std::unique_ptr<GroundList> grounds_;
    std::unique_ptr<ItemManager> items_;
    std::unique_ptr<Score> score_;
    std::unique_ptr<WorldPause> pause_;
    std::unique_ptr<WorldContinue> continue_;
    std::unique_ptr<WorldResult> result_;
    std::unique_ptr<WorldReplayMenu> replay_menu_;
    std::unique_ptr<ScreenFade> fade_;
    int mode_ = WorldStartParam::kNormal;
    int frame_counter_ = 0;
    Rect field_;
    bool finished_ = false;
    bool playback_ended_ = false;
    ShortKey result_key_;

    RulerHolds ruler_holds_;
    // Bound to the first fighter each time it is handed out.
    mutable WorldFighterView fighter_view_;
    PlayerStageFighter stage_fighter_;
    std::optional<BladeGroundAdapter> struck_ground_;
};
