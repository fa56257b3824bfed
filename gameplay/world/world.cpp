/*
 * Builds one play from a world file and a start, runs it one frame at a time, draws it, and
 * answers the narrow interfaces its components call back through. Init creates the recorder,
 * controllers, HUD, fighter, stages, enemies, attacks, grounds, items, score, menus and fade in
 * that order, because later parts take pointers to earlier ones. A play that cannot be built is
 * marked finished with "Exit" and leaves through the closing fade. Update lets an open menu end
 * the frame before any play component moves, and the collision callbacks hand back an owner only
 * when the collider's kind matches.
 */
#include "gameplay/world/world.h"

#include <algorithm>
#include <new>

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input_manager.h"
#include "engine/system/system.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_dash.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/player/player_overdrive.h"
#include "gameplay/player/player_ruler.h"
#include "gameplay/player/player_spear.h"
#include "gameplay/replay/controller_holder.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_continue.h"
#include "gameplay/world/world_data.h"
#include "gameplay/world/world_pause.h"
#include "gameplay/world/world_replay_menu.h"
#include "gameplay/world/world_result.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/menu/menu_data.h"
#include "presentation/screen/bgm_player.h"
#include "presentation/screen/screen_fade.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"

namespace {

// Opaque black, used by both the opening fade-in and every closing fade-out.
constexpr Color kFadeBlack{0, 0, 0, 255};

// The HUD indicators a play opens, in this order, each under the key of its file.
constexpr const char* kIndicatorKeys[] = {"Wall", "Score", "Rate", "Heat", "Blade", "Overdrive", "Shield"};
// The panels that fade while the fighter or a boss passes under them, the life gauges'
// slots among them; the fighter's circle takes in its rings.
const ShortKey kPanelKeys[] = {"Score", "Rate", "Heat", "Blade", "Overdrive", "Shield",
                               "Enemy0", "Enemy1", "Enemy2", "Enemy3"};
// Radius of the circle drawn around the fighter's position when WhatTheHudMustNotCover asks the
// HUD panels to fade.
constexpr float kFighterClearance = 30;

// The input byte before any controller exists: nothing held.
class IdleController final : public Controller {
public:
    // Reports no input for any frame it is asked about.
    std::uint8_t Update(int) override { return 0; }
};
// GetController hands out a reference to this when no holder or no controller exists, so callers
// always receive a usable reference.
const IdleController kNoController;

// Continues are chosen on the continue menu's Main page: without that page a knocked-out
// fighter would lie dead while the play went on, so the play then offers none.
int OfferedContinues(const WorldHeader& header, const MenuData* menu)
{
    // The checks run in order, and only the second and third log. A world that does not ask for
    // continues gets 0 silently, and one that asks but names no menu, or names a menu without a
    // Main page, gets 0 with a log line.
    if (!header.continue_enabled)
        return 0;
    if (header.continue_menu.IsZero()) {
        Log::Write("△ the world file offers continues but names no continue menu: the play offers none");
        return 0;
    }
    // The menu pointer is null both without a world file and when FindMenu finds nothing under the
    // key.
    if (!menu || !menu->FindLayerData(ShortKey("Main"))) {
        Log::Write("△ the world file offers continues, but its continue menu \"%s\" is missing or has no Main "
                   "page: the play offers none",
                   header.continue_menu.Text().c_str());
        return 0;
    }
    return World::kContinues;
}

}  // namespace

// Only sounds, graphics, input and sprites come from the engine here. Effects, music and the clock
// keep their defaults, and the debug switches are read only when an input config exists.
WorldServices WorldServices::Running()
{
    WorldServices services;
    services.sounds = System::GetSoundManager();
    services.graphics = System::GetGraphics();
    services.input = InputDevices::Engine();
    services.sprites = SpriteFrameServices::Running();
    if (services.input.config)
        services.debug = services.input.config->GetDebug();
    return services;
}

// The ruler holds are built from services_.music, not from the parameter, which has been moved
// from by then. This works because services_ is declared before ruler_holds_ and is therefore
// initialized first.
World::World(WorldServices services) : services_(std::move(services)), ruler_holds_(services_.music) {}

// The music ends with the play; the parts go in the reverse order of their dependencies.
World::~World()
{
    if (services_.music)
        services_.music->Stop();
    // Explicit resets run before any member is destroyed, so this sequence, not the declaration
    // order, decides which parts go first.
    fade_.reset();
    pause_.reset();
    continue_.reset();
    replay_menu_.reset();
    result_.reset();
    score_.reset();
    items_.reset();
    grounds_.reset();
    attacks_.reset();
    enemies_.reset();
    players_.reset();
    stages_.reset();
    indicators_.reset();
    recorder_.reset();
    controllers_.reset();
}

void World::Init(const WorldData* data, const WorldStartParam& start)
{
    data_ = data;
    mode_ = start.mode;
    frame_counter_ = 0;
    // Any allocation failure in the steps below lands in the catch, which ends the play instead of
    // leaving it half built.
    try {
        // field_ must be set before CreatePlayer, which places the fighter from it. Without a
        // world file the field stays a default Rect.
        if (data_)
            field_ = data_->header.field;
        CreateRecorder(start);
        // The holder receives the recorder's pointer, so CreateRecorder has to run first.
        controllers_ = std::make_unique<ControllerHolder>(recorder_.get(), services_.input);
        controllers_->Create(mode_ == WorldStartParam::kReplay);
        indicators_ = std::make_unique<IndicateManager>();
        clearance_ = std::make_unique<HudClearance>(std::vector<ShortKey>(std::begin(kPanelKeys), std::end(kPanelKeys)));
        players_ = std::make_unique<PlayerManager>(*this);
        // CreatePlayer may call Finish. Because fade_ does not exist yet, that call only records
        // the result, and the fade is chosen further down.
        CreatePlayer();
        stages_ = std::make_unique<StageSequence>(*this);
        enemies_ = std::make_unique<EnemyManager>(*this);
        attacks_ = std::make_unique<AttackManager>(*this);
        grounds_ = std::make_unique<GroundList>(services_.effects, services_.sprites);
        items_ = std::make_unique<ItemManager>(*this, data_ ? data_->GetItemData() : nullptr);
        // The score reports through the indicator manager, so indicators_ has to be built before
        // it.
        score_ = std::make_unique<Score>(data_ ? data_->GetScoreData() : nullptr, indicators_.get(), services_.clock);
        CreateMenus();
        // The fade is created after the menus, then started as a fade-out or fade-in depending on
        // whether building already failed.
        fade_ = std::make_unique<ScreenFade>(kFadePriority);
        // A play that could not be built has finished already, and leaves through the
        // closing fade like any other.
        if (finished_)
            fade_->FadeOut(kFadeFrames, kFadeBlack);
        else
            fade_->FadeIn(kFadeFrames, kFadeBlack);
        // Stages are added and started even for a finished play, so the sequence is always present
        // for Update and Draw.
        StartStages(start);
        OpenIndicators();
        SetDrawDummyBone(services_.debug.draw_dummy_bone);
        // No collision world may exist, in which case the debug shape switch is not applied.
        if (CollideWorld* collisions = CollideWorld::Get())
            collisions->draw_shapes = services_.debug.draw_collide_shape;
    } catch (const std::bad_alloc&) {
        // After the fatal error the play ends with "Exit". If fade_ was never built, IsOver holds
        // at once; otherwise IsOver waits for the fade already running.
        FatalError("メモリが不足しています。");
        finished_ = true;
        result_key_ = "Exit";
    }
}

void World::CreateRecorder(const WorldStartParam& start)
{
    recorder_ = std::make_unique<ReplayRecorder>();
    // A replay loads its file along with the starting stage index; any other mode starts a fresh
    // recording.
    if (mode_ == WorldStartParam::kReplay)
        recorder_->Load(start.replay_path, start.stage);
    else
        recorder_->StartRecording();
}

void World::CreatePlayer()
{
    // Finish at this point only sets the flag and the key, because the fade does not exist yet.
    if (!data_) {
        Log::Write("△ no world file: the play goes back to the title");
        Finish("Exit");
        return;
    }
    const PlayerData* fighter = data_->FindPlayer(data_->header.player);
    if (!fighter) {
        Log::Write("△ the world file names no fighter file that loads: the play goes back to the title");
        Finish("Exit");
        return;
    }
    const Vec2 offset = data_->header.start_offset;
    // The fighter starts at the horizontal centre of the field plus the offset, and at the field's
    // top plus the offset. For example, left 0, right 400 and offset (10, 300) give x = 210 and y
    // = top + 300.
    players_->Create(fighter, (field_.left + field_.right) * 0.5f + offset.x, field_.top + offset.y);
}

void World::CreateMenus()
{
    // Each menu lookup yields null without a world file, so every menu is still created and
    // initialised, just without data.
    const auto menu = [this](const ShortKey& key) { return data_ ? data_->FindMenu(key) : nullptr; };
    const WorldHeader header = data_ ? data_->header : WorldHeader();
    pause_ = std::make_unique<WorldPause>(*this);
    pause_->Init(menu(header.pause_menu), header.pause_exits);
    continue_ = std::make_unique<WorldContinue>(*this);
    const MenuData* continue_menu = menu(header.continue_menu);
    // The continue menu's data and the number of continues offered are decided together, so the
    // count is 0 whenever the menu cannot serve them.
    continue_->Init(continue_menu, OfferedContinues(header, continue_menu));
    replay_menu_ = std::make_unique<WorldReplayMenu>(*this);
    replay_menu_->Init(menu(header.replay_menu));
    result_ = std::make_unique<WorldResult>(*this);
    // The result menu's tick sound is looked up by the key the header names, and is null without a
    // world file.
    result_->Init(menu(header.result_menu), data_ ? data_->FindSound(header.result_tick_sound) : nullptr);
}

void World::StartStages(const WorldStartParam& start)
{
    const int count = data_ ? data_->StageCount() : 0;
    for (int index = 0; index < count; ++index)
        stages_->Add(data_->StageAt(index));
    // The !finished_ test keeps a play that already failed in CreatePlayer from logging a second
    // reason or replacing its result key.
    if (count == 0 && !finished_) {
        Log::Write("△ the world file lists no stage that loads: the play goes back to the title");
        Finish("Exit");
    }
    // A later start must draw what a play arriving there draws; the replay of a play begun
    // there (not a practice, which changes no stage) says where it began, so that a playback
    // of that stage finds its first frame.
    if (start.stage > 0) {
        // These are the same four resets Reseed performs at a stage change.
        ResetGenerators();
        if (mode_ == WorldStartParam::kNormal)
            recorder_->RecordEvent(frame_counter_, start.stage);
    }
    // The start state is passed through unchanged to the stage sequence.
    stages_->Start(start.stage, start.start_state);
}

void World::OpenIndicators()
{
    if (!data_)
        return;
    // Indicator keys with no data in the world file are skipped without a log line.
    for (const char* key : kIndicatorKeys)
        if (const IndicateData* indicator = data_->FindIndicate(key))
            indicators_->Open(key, indicator);
}

void World::ResetGenerators()
{
    // Every random source the play uses for fighters, enemies, attacks and items is reset
    // together, so none drifts from a recording.
    players_->Random().Reset();
    enemies_->GetRand().Reset();
    attacks_->Random().Reset();
    items_->Random().Reset();
}

void World::Update()
{
    // The fade advances even after the play has finished, which is what lets the closing fade
    // complete and IsOver become true.
    if (fade_)
        fade_->Update();
    if (finished_)
        return;
    // The frame counter does not move while a menu is open, so once the recorded frames run out
    // this test stays true. playback_ended_ keeps the log line to one.
    if (IsReplayPlayback() && recorder_->IsPlaybackEnd(frame_counter_))
        EndPlayback();
    // A true result means a menu consumed this frame, and nothing in the play moves.
    if (UpdateMenus())
        return;
    UpdatePlay();
}

void World::EndPlayback()
{
    LogPlaybackEnd();
    replay_menu_->Open(false);
}

// Once a playback, where its recorded frames run out or its play clears the last stage.
void World::LogPlaybackEnd()
{
    // A playback can reach its end both here and through a stage clear, and the guard keeps it to
    // one log line.
    if (playback_ended_)
        return;
    playback_ended_ = true;
    Log::Write("▽ the replay ended at frame %d: score %d, arrival %d", frame_counter_, score_->GetScore(),
               score_->GetArrival());
}

// True when an open menu ends the frame.
bool World::UpdateMenus()
{
    // Earlier menus take precedence. While the continue menu is open, the result, replay and pause
    // menus are not updated at all.
    continue_->Update();
    if (continue_->IsOpen())
        return true;
    result_->Update();
    if (result_->IsOpen())
        return true;
    replay_menu_->Update();
    if (replay_menu_->IsOpen())
        return true;
    pause_->Update();
    return pause_->IsOpen();
}

void World::UpdatePlay()
{
    // The controllers are updated first with the current frame index, so every component below
    // reads this frame's input.
    controllers_->Update(frame_counter_);
    stages_->Update();
    grounds_->Update();
    enemies_->Update();
    attacks_->Update();
    items_->Update();
    players_->Update();
    score_->Update();
    // The clearance circles are taken from positions after this frame's movement and applied
    // before the indicators update.
    clearance_->Update(*indicators_, WhatTheHudMustNotCover());
    indicators_->Update();
    // The counter advances only after every component has run, so all of them see the same frame
    // number within one update.
    ++frame_counter_;
    // Clearing the last stage finishes the play with "Clear". A playback logs its end first, so
    // the log also covers replays that run to a clear.
    if (stages_->IsFinished()) {
        if (IsReplayPlayback())
            LogPlaybackEnd();
        Finish("Clear");
    }
}

// A boss's whole picture (its parts with it), as the circle its box fits in: a wing under a
// panel fades the panel as the hull would.
HudClearance::Circle World::PictureCircle(const Enemy& boss)
{
    // The circle's centre is the position plus the centre of the reach box, and its radius is half
    // the box's longer side. For example, position (100, 50) with reach left -20, right 40, top
    // -10 and bottom 30 gives centre (110, 60) and radius max(60, 40) / 2 = 30.
    const Rect reach = boss.PictureReach();
    const Vec2& at = boss.GetPosition();
    return {Vec2(at.x + (reach.left + reach.right) * 0.5f, at.y + (reach.top + reach.bottom) * 0.5f),
            std::max(reach.right - reach.left, reach.bottom - reach.top) * 0.5f};
}

std::vector<HudClearance::Circle> World::WhatTheHudMustNotCover()
{
    std::vector<HudClearance::Circle> clear;
    // The fighter's circle is added whenever a first fighter exists, dead or alive.
    if (const Player* fighter = GetFirstPlayer())
        clear.push_back({fighter->Position(), kFighterClearance});
    // Only enemies whose data marks them as a boss keep panels clear; other enemies pass under the
    // HUD unnoticed.
    for (const auto& enemy : enemies_->Enemies())
        if (enemy->GetData()->boss)
            clear.push_back(PictureCircle(*enemy));
    return clear;
}

void World::Draw()
{
    // A null fade means Init never reached it, so nothing is queued. Skipped frames also queue
    // nothing.
    if (!fade_ || !IsFramePresented())
        return;
    // Queue order: grounds, enemies, fighters, stage captions, HUD, menus, and the fade last over
    // all of them.
    grounds_->Draw();
    enemies_->Draw();
    players_->Draw();
    stages_->Draw();
    indicators_->Draw();
    if (!pause_->IsHidden())
        pause_->Draw();
    continue_->Draw();
    replay_menu_->Draw();
    result_->Draw();
    fade_->Draw();
}

// A frame that fast-forward skips is neither drawn nor presented.
bool World::IsFramePresented() const
{
    // Without a graphics manager every frame counts as presented.
    return !services_.graphics || !services_.graphics->IsFrameSkipped();
}

bool World::IsOver() const
{
    // With no fade the finished flag alone ends the play; otherwise the closing fade must also be
    // complete.
    return finished_ && (!fade_ || fade_->IsComplete());
}

bool World::IsFading() const
{
    return fade_ && !fade_->IsComplete();
}

void World::Finish(const ShortKey& result)
{
    // A later call replaces the result key, so the last Finish of a frame decides where the scene
    // goes.
    finished_ = true;
    result_key_ = result;
    if (fade_)
        fade_->FadeOut(kFadeFrames, kFadeBlack);
}

bool World::IsReplayPlayback() const
{
    // The recorder's playback becomes null after a take-over, which turns a replay into a live
    // play for this test.
    return mode_ == WorldStartParam::kReplay && recorder_ && recorder_->Playback() != nullptr;
}

void World::PlayerDead()
{
    // With no continues left, death ends the play as "Dead" in every mode.
    if (continue_->GetRemaining() <= 0) {
        Finish("Dead");
        return;
    }
    if (!IsReplayPlayback()) {
        continue_->Open();
        return;
    }
    // The replay's header says how many continues the play took.
    if (continue_->GetTaken() < recorder_->ContinueCount())
        continue_->AutoContinue();
    else if (!finished_)
        OpenReplayMenu(false);
}

void World::RevivePlayer()
{
    // Revives that arrive after the play has finished are ignored.
    if (finished_)
        return;
    // The score registers the continue before the fighter is revived.
    score_->Continue();
    players_->ReviveFirst();
}

void World::OpenResult()
{
    // Menus open only while the play runs, so a closing fade is never covered by a new menu.
    if (!finished_)
        result_->Open();
}

void World::OpenReplayMenu(bool cancel_allowed)
{
    if (!finished_)
        replay_menu_->Open(cancel_allowed);
}

void World::TakeOver()
{
    // A take-over only applies during playback. The recorder is told the frame at which the live
    // play begins, then the controllers switch over.
    if (!IsReplayPlayback())
        return;
    recorder_->TakeOver(frame_counter_);
    controllers_->TakeOver();
}

void World::Reseed(int stage_index)
{
    if (finished_)
        return;
    // The finished area's result is pushed before the stage change is recorded and the random
    // sources are reset.
    score_->PushAreaResult();
    recorder_->RecordEvent(frame_counter_, stage_index);
    ResetGenerators();
}

Player* World::GetFirstPlayer()
{
    // Null before Init has built the player manager.
    return players_ ? players_->First() : nullptr;
}

const Player* World::FirstPlayerConst() const
{
    return players_ ? players_->First() : nullptr;
}

// The fighter behind a body or probe of the player kind; null for anything else.
Player* World::PlayerOf(const CollideInfo& info) const
{
    // The cast relies on the rule that every collider of the player kind has a Player as its
    // owner.
    return info.kind == COLLISION_KIND_PLAYER ? static_cast<Player*>(info.owner) : nullptr;
}

void World::DropItems(int count, const Vec2& at, float speed_factor)
{
    // Items dropped before the item manager exists are discarded.
    if (items_)
        items_->Spawn(count, at.x, at.y, speed_factor);
}

void World::ScoreEvent(SCORE_EVENT event, float factor)
{
    if (score_)
        score_->Event(event, factor);
}

void World::LockScore(int frames)
{
    if (score_)
        score_->LockScore(frames);
}

const Controller& World::GetController() const
{
    const Controller* controller = controllers_ ? controllers_->Get() : nullptr;
    return controller ? *controller : kNoController;
}

void World::AttractAllItems()
{
    // Assumes Init has built the item manager; unlike DropItems there is no null check.
    items_->AttractAll();
}

void World::StartAutoCollect()
{
    items_->StartAutoCollect();
}

float World::AutoCollectRate() const
{
    return items_ ? items_->AutoCollectRate() : 0.0f;
}

void World::AddHit()
{
    score_->AddHit();
}

void World::ResetNoDamageTime()
{
    score_->ResetTimeValue(SCORE_TIME_VALUE_NO_DAMAGE);
}

bool World::FindEnemyBlow(const CollideInfo& enemy, EnemyBodyBlow& blow)
{
    // A collider of another kind, or one without an owner, leaves the blow untouched and returns
    // false.
    if (enemy.kind != COLLISION_KIND_ENEMY || !enemy.owner)
        return false;
    const auto* body = static_cast<const Enemy*>(enemy.owner);
    blow.damage = body->GetBodyDamage();
    blow.push = body->GetBodyDamageVel();
    return true;
}

BladeTarget* World::FindBladeTarget(const CollideInfo& enemy)
{
    return enemy.kind == COLLISION_KIND_ENEMY ? static_cast<Enemy*>(enemy.owner) : nullptr;
}

BladeGround* World::FindBladeGround(const CollideInfo& ground)
{
    if (ground.kind != COLLISION_KIND_GROUND || !ground.owner)
        return nullptr;
    // Each call rebuilds the one stored adapter in place, so the returned pointer is valid only
    // until the next call and then refers to the newer ground.
    struck_ground_.emplace(*static_cast<const Ground*>(ground.owner));
    return &*struck_ground_;
}

bool World::FindBestTarget(Vec2& position)
{
    // Without an enemy manager, or with no target, position is left unchanged.
    const Enemy* target = enemies_ ? enemies_->BestTarget() : nullptr;
    if (!target)
        return false;
    position = target->GetPosition();
    return true;
}

std::unique_ptr<PlayerDashMove> World::CreateDash(Player& fighter, const DashBlock& data)
{
    return MakePlayerDash(fighter, data);
}

std::unique_ptr<PlayerOverdriveMove> World::CreateOverdrive(Player& fighter, const OverdriveBlock& data)
{
    return MakePlayerOverdrive(fighter, data);
}

bool World::FindTarget(Vec2& position) const
{
    // Attacks aim at the first fighter whether or not it is dead. FindLivingFighter is the variant
    // that excludes a dead fighter.
    const Player* fighter = FirstPlayerConst();
    if (!fighter)
        return false;
    position = fighter->Position();
    return true;
}

void World::ResetAttackExist()
{
    score_->ResetTimeValue(SCORE_TIME_VALUE_ATTACK_EXIST);
}

bool World::IsInvincible(const CollideInfo& player, bool dash_only) const
{
    const Player* fighter = PlayerOf(player);
    // A collider that is not a fighter counts as invincible, so nothing is applied to it.
    return !fighter || fighter->IsInvincible(dash_only);
}

bool World::HitPlayer(const CollideInfo& player, float damage, const Vec2& push)
{
    Player* fighter = PlayerOf(player);
    return fighter && fighter->Hit(damage, push, false);
}

namespace {

PlayerBlade* BladeOf(const CollideInfo& info)
{
    // Each helper below casts only for its own collider kind and yields null otherwise, so a
    // mismatched call does nothing or answers with a neutral value.
    return info.kind == COLLISION_KIND_PLAYER_BLADE ? static_cast<PlayerBlade*>(info.owner) : nullptr;
}

PlayerSpear* SpearOf(const CollideInfo& info)
{
    return info.kind == COLLISION_KIND_PLAYER_SPEAR ? static_cast<PlayerSpear*>(info.owner) : nullptr;
}

PlayerRuler* RulerOf(const CollideInfo& info)
{
    return info.kind == COLLISION_KIND_PLAYER_RULER ? static_cast<PlayerRuler*>(info.owner) : nullptr;
}

}  // namespace

void World::HitBlade(const CollideInfo& blade, float exhaust, bool repulse, const Vec2& contact)
{
    if (PlayerBlade* struck = BladeOf(blade))
        struck->HitAttack(exhaust, repulse, contact);
}

bool World::IsSmashing(const CollideInfo& blade) const
{
    const PlayerBlade* swing = BladeOf(blade);
    return swing && swing->IsSmash();
}

void World::HitSpear(const CollideInfo& spear, float exhaust, const Vec2& contact)
{
    if (PlayerSpear* struck = SpearOf(spear))
        struck->HitAttack(exhaust, contact);
}

float World::BladeRepulseAttack(const CollideInfo& blade) const
{
    const PlayerBlade* swing = BladeOf(blade);
    return swing ? swing->RepulseAttack() : 0.0f;
}

bool World::IsBladeCrashed(const CollideInfo& blade) const
{
    const PlayerBlade* swing = BladeOf(blade);
    return swing && swing->IsCrashed();
}

void World::CrashBlade(const CollideInfo& blade)
{
    if (PlayerBlade* swing = BladeOf(blade))
        swing->Crash();
}

float World::SpearAttack(const CollideInfo& spear) const
{
    const PlayerSpear* thrust = SpearOf(spear);
    return thrust ? thrust->Attack() : 0.0f;
}

bool World::IsSpearEnded(const CollideInfo& spear) const
{
    const PlayerSpear* thrust = SpearOf(spear);
    // Anything that is not a spear counts as already ended.
    return !thrust || thrust->IsEnded();
}

void World::EndSpear(const CollideInfo& spear)
{
    if (PlayerSpear* thrust = SpearOf(spear))
        thrust->End();
}

void World::EndRuler(const CollideInfo& ruler)
{
    if (PlayerRuler* ring = RulerOf(ruler))
        ring->End();
}

RulerPrey* World::PreyOf(const CollideInfo& player)
{
    // The fighter itself serves as the ruler's prey; any other collider yields null.
    return PlayerOf(player);
}

const EnemyPlayerView* World::FirstPlayer() const
{
    const Player* fighter = FirstPlayerConst();
    if (!fighter)
        return nullptr;
    // One view is shared and rebound on every call, which is why it is mutable. Earlier pointers
    // keep pointing at it.
    fighter_view_.Bind(fighter);
    return &fighter_view_;
}

std::vector<Attack*> World::FireAttack(const AttackData& data, const Matrix& transform)
{
    // Without an attack manager no attacks fire and the list is empty.
    return attacks_ ? attacks_->Fire(&data, transform) : std::vector<Attack*>();
}

void World::StageNotify(const ShortKey& name)
{
    if (stages_)
        stages_->Notify(name);
}

void World::ResetEnemyExist()
{
    score_->ResetTimeValue(SCORE_TIME_VALUE_ENEMY_EXIST);
}

// Enemy bodies let the fighter through while it is invincible in any way: the dash, the
// debug switch, Dead and Revive, the shield's frames after a hit, the overdrive, its own
// ruler around it, a ruler's hold and the frames after a repulse.
bool World::IsPlayerInvincible(const CollideInfo& player) const
{
    const Player* fighter = PlayerOf(player);
    return !fighter || fighter->IsInvincible(false);
}

const IndicateData* World::FindIndicate(const ShortKey& name) const
{
    return data_ ? data_->FindIndicate(name) : nullptr;
}

bool World::FindLivingFighter(Vec2& position) const
{
    const Player* fighter = FirstPlayerConst();
    // Unlike FindTarget, a dead fighter counts as absent here, and position is left unchanged.
    if (!fighter || fighter->IsDead())
        return false;
    position = fighter->Position();
    return true;
}

StageFighter* World::FirstFighter()
{
    Player* fighter = GetFirstPlayer();
    if (!fighter)
        return nullptr;
    // The same single adapter is rebound on every call, as with the enemy view.
    stage_fighter_.Bind(fighter);
    return &stage_fighter_;
}

void World::Arrive(int area)
{
    score_->Arrive(area);
}

void World::PlayMusic(const std::string& path, float volume)
{
    if (services_.music)
        services_.music->Play(path, volume);
}

void World::FadeOutMusic(int frames)
{
    if (services_.music)
        services_.music->FadeOut(frames);
}

void World::StopMusic()
{
    if (services_.music)
        services_.music->Stop();
}

bool World::IsMenuKeyPressed() const
{
    // The menu key is read through the same controller the fighter uses, not from the input
    // devices directly.
    return GetController().Test(Controller::kMenuKeyBit, 0);
}

void World::ChangePlayer(const ShortKey& name)
{
    const PlayerData* fighter = data_ ? data_->FindPlayer(name) : nullptr;
    // An unknown fighter name, or a missing world file, passes null to Recreate.
    players_->Recreate(fighter);
}

MenuServices World::GetMenuServices() const
{
    // Menus receive only sounds, effects, music, input and sprites; graphics, debug switches and
    // the clock are not passed on.
    MenuServices services;
    services.sounds = services_.sounds;
    services.effects = services_.effects;
    services.music = services_.music;
    services.input = services_.input;
    services.sprites = services_.sprites;
    return services;
}

const ScoreData* World::GetScoreData() const
{
    return data_ ? data_->GetScoreData() : nullptr;
}

void World::SetFrameSkipDivisor(int divisor)
{
    // Without a graphics manager the divisor is dropped.
    if (services_.graphics)
        services_.graphics->SetFrameSkipDivisor(divisor);
}
