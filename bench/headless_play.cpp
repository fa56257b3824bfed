/*
 * Drives one world play without a screen through the recording graphics, stepping it frame by
 * frame as the game does. The constructor makes the collision world, the effects and the optional
 * music, and loads the world file. Start builds the world from that shared state and must come
 * before any frame, since Frame and the rest use the world. Frame sets the keys, updates, queues,
 * ends the collision and picture frames, and counts frames in which the world's counter did not
 * move. The Only methods split a frame's work so each part can be timed alone, and SurveyReplay
 * steps WatchFrame to find a replay's heaviest frame.
 */
#include "bench/headless_play.h"

#include <vector>

#include "engine/graphics/draw_list.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/score/score.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_replay_menu.h"
#include "gameplay/world/world_result.h"
#include "gameplay/world/world_resource.h"
#include "presentation/screen/bgm_player.h"
#include "tests/support/default_keys.h"

HeadlessPlay::HeadlessPlay(const std::string& world_path, const std::string& config_path, SoundManager* sounds)
    : sounds_(sounds)
{
    if (!config_path.empty())
        config_.Load(config_path);
    CollideWorld::Create();
    effects_ = std::make_unique<EffectManager>(sounds);
    if (sounds)
        music_ = std::make_unique<BgmPlayer>(cache_, sounds);
    // A missing or unreadable world leaves data_ null, which IsLoaded reports.
    file_ = cache_.LoadOrShare<WorldResource>(world_path);
    data_ = file_ ? file_->Get() : nullptr;
}

HeadlessPlay::~HeadlessPlay()
{
    // Teardown runs in order: the world, then the music, then the effects are emptied before the
    // world file is released, and the collision world goes last.
    world_.reset();
    music_.reset();
    effects_->Clear();
    if (file_)
        file_->Release();
    effects_.reset();
    CollideWorld::Destroy();
}

void HeadlessPlay::Start(const WorldStartParam& start)
{
    // Restarting drops the old world and its effects first, so nothing of the last play carries
    // over.
    world_.reset();
    effects_->Clear();
    WorldServices services;
    services.effects = effects_.get();
    services.sounds = sounds_;
    services.music = music_.get();
    services.graphics = graphics_.graphics.get();
    services.input = InputDevices{&config_, input_.manager.get()};
    services.debug = config_.GetDebug();
    // A default local time keeps every play independent of the wall clock.
    services.clock = [] { return platform::LocalTime{}; };
    world_ = std::make_unique<World>(services);
    world_->Init(data_, start);
    stalled_frames_ = 0;
    answered_result_ = false;
}

void HeadlessPlay::StartReplayAtTopSpeed(const std::string& replay_path, int stage)
{
    WorldStartParam start;
    start.mode = WorldStartParam::kReplay;
    start.stage = stage;
    start.replay_path = replay_path;
    Start(start);
    // press doubles while under kMaxSpeed, so Cancel is pressed log2 of kMaxSpeed times (8 for a
    // kMaxSpeed of 256), with a keyless frame after each press.
    for (int press = 1; press < WorldReplayMenu::kMaxSpeed; press *= 2) {
        Frame({kKeyCancel});
        Frame();
    }
}

void HeadlessPlay::Frame(const std::vector<int>& keys)
{
    // Keys are rebuilt from nothing each frame, so a held key must be passed every frame.
    input_.keys = {};
    for (int key : keys)
        input_.keys[key] = true;
    input_.Step();
    const int before = world_->GetFrameCounter();
    effects_->Update();
    world_->Update();
    if (music_)
        music_->Update();
    if (!world_->IsOver())
        world_->Draw();
    if (!graphics_.graphics->IsFrameSkipped())
        effects_->Draw();
    CollideWorld::Get()->EndFrame();
    graphics_.graphics->EndFrame();
    graphics_.device->records.clear();
    // A frame that leaves the world's counter unchanged, as under an open menu, adds to the stall
    // count; any advancing frame resets it to 0.
    stalled_frames_ = world_->GetFrameCounter() == before ? stalled_frames_ + 1 : 0;
}

void HeadlessPlay::WatchFrame()
{
    if (!world_->GetResult()->IsOpen()) {
        Frame();
        return;
    }
    // Toggling holds Ok only every other frame while the page stays open.
    answered_result_ = !answered_result_;
    Frame(answered_result_ ? std::vector<int>{kKeyOk} : std::vector<int>{});
}

bool HeadlessPlay::PlayTo(int frame)
{
    // Returns true at once when the counter already reaches the frame.
    while (world_->GetFrameCounter() < frame) {
        if (world_->IsOver() || IsStalled())
            return false;
        WatchFrame();
    }
    return true;
}

void HeadlessPlay::UpdateOnly()
{
    input_.Step();
    effects_->Update();
    world_->Update();
    CollideWorld::Get()->EndFrame();
}

void HeadlessPlay::QueueOnly()
{
    Graphics& graphics = *graphics_.graphics;
    const int divisor = graphics.GetFrameSkipDivisor();
    // With the divisor at 0 the frame is treated as presented, so the queue is built in full; the
    // caller's divisor is put back after.
    graphics.SetFrameSkipDivisor(0);
    world_->Draw();
    effects_->Draw();
    // Clearing instead of ending the frame leaves out sorting and flushing, so only the queueing
    // is timed.
    graphics.GetDrawList()->Clear();
    graphics.SetFrameSkipDivisor(divisor);
}

void HeadlessPlay::DrawOnly()
{
    Graphics& graphics = *graphics_.graphics;
    const int divisor = graphics.GetFrameSkipDivisor();
    graphics.SetFrameSkipDivisor(0);
    world_->Draw();
    effects_->Draw();
    // Ending the frame flushes the queue to the recording device; its records stay until
    // ClearDrawRecords.
    graphics.EndFrame();
    graphics.SetFrameSkipDivisor(divisor);
}

void HeadlessPlay::ClearDrawRecords()
{
    graphics_.device->records.clear();
}

HeadlessPlay::Load HeadlessPlay::CurrentLoad() const
{
    Load load;
    load.attacks = world_->GetAttackManager()->Attacks().size();
    load.particles = effects_->GetParticleCount();
    load.enemies = world_->GetEnemyManager()->Enemies().size();
    return load;
}

ReplaySurvey SurveyReplay(const std::string& world_path, const std::string& config_path,
                          const std::string& replay_path, int stage, bool one_area)
{
    ReplaySurvey survey;
    HeadlessPlay play(world_path, config_path);
    if (!play.IsLoaded())
        return survey;
    play.StartReplayAtTopSpeed(replay_path, stage);
    World& world = play.GetWorld();
    // With one_area the survey stops once the stage sequence moves past the starting stage.
    const auto area_ended = [&] { return one_area && world.GetStageSequence()->GetIndex() > stage; };
    while (!world.IsOver() && !play.IsStalled() && !area_ended()) {
        play.WatchFrame();
        const HeadlessPlay::Load load = play.CurrentLoad();
        // Strictly greater keeps the earliest of equally heavy frames.
        if (load.Total() > survey.heaviest.Total()) {
            survey.heaviest = load;
            survey.heaviest_frame = world.GetFrameCounter();
        }
    }
    survey.frames = world.GetFrameCounter();
    survey.arrival = world.GetScore()->GetArrival();
    // An open replay menu counts as the end, since the replay has run out.
    survey.reached_end = world.IsOver() || world.GetReplayMenu()->IsOpen() || area_ended();
    return survey;
}
