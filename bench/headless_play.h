#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/config.h"
#include "gameplay/world/world.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scripted_input.h"

class BgmPlayer;
class SoundManager;
class WorldResource;

// One play of a world file without a screen, stepped as the game steps it: keys sampled,
// effects updated, the play updated and queued, effects queued, the collision frame ended and
// the picture ended on the recording draw device (whose records are dropped every frame, so
// a long play keeps no pictures). The collision world is made and destroyed with it: one
// headless play at a time.
class HeadlessPlay {
public:
    // What lives in the play at the end of a frame.
    struct Load {
        std::size_t attacks = 0;
        std::size_t particles = 0;
        std::size_t enemies = 0;

        std::size_t Total() const { return attacks + particles + enemies; }
    };

    // The play runs under the debug switches of the configuration file, when one is named.
    // With a sound manager, the play's effects and music sound through it, as in the game.
    explicit HeadlessPlay(const std::string& world_path, const std::string& config_path = "",
                          SoundManager* sounds = nullptr);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    bool IsLoaded() const { return data_ != nullptr; }
    void Start(const WorldStartParam& start);
    // Plays the replay from the stage and raises its speed to the highest (eight Cancel
    // presses, two frames each).
    void StartReplayAtTopSpeed(const std::string& replay_path, int stage);

    void Frame(const std::vector<int>& keys = {});
    // A frame of a playback as its watcher plays it: an open result page is answered with Ok
    // every other frame, so the replay goes on into the next area.
    void WatchFrame();
    // Watched frames until the frame counter reaches the frame; false when the play ended or
    // stalled (an open menu that the replay does not leave) before it.
    bool PlayTo(int frame);
    // Play updates without the frame's picture: the work of a frame that fast-forward skips.
    void UpdateOnly();
    // The queueing of the frame as if it were presented, emptied again.
    void QueueOnly();
    // The frame drawn as a presented one: queued, sorted and flushed to the recording device,
    // whose records are then dropped.
    void DrawOnly();
    void ClearDrawRecords();

    World& GetWorld() { return *world_; }
    const WorldData* GetData() const { return data_; }
    Graphics& GetGraphics() { return *graphics_.graphics; }
    // What the last frame drew, and the textures made so far.
    const platform::RecordingDrawDevice& Device() const { return *graphics_.device; }
    // Null without a sound manager.
    BgmPlayer* GetMusic() { return music_.get(); }
    Load CurrentLoad() const;
    bool IsStalled() const { return stalled_frames_ > kStallLimit; }

private:
    static constexpr int kStallLimit = 120;

    FakeGraphics graphics_;
    ResourceManager cache_{&graphics_.Device()};
    Config config_;
    ScriptedInput input_;
    SoundManager* sounds_ = nullptr;
    std::unique_ptr<BgmPlayer> music_;
    std::unique_ptr<EffectManager> effects_;
    WorldResource* file_ = nullptr;
    const WorldData* data_ = nullptr;
    std::unique_ptr<World> world_;
    int stalled_frames_ = 0;
    bool answered_result_ = false;
};

// What one playback of a replay at top speed met: its frames and the heaviest of them (the
// most attacks, particles and enemies at once). With one_area the playback is surveyed only
// while it plays the stage it started at. The survey reached the end when the play was over,
// the replay ran out (its menu opened) or, with one_area, the next stage began; it falls short
// when the playback stalled before.
struct ReplaySurvey {
    int frames = 0;
    int arrival = 0;
    bool reached_end = false;
    int heaviest_frame = 0;
    HeadlessPlay::Load heaviest;
};

ReplaySurvey SurveyReplay(const std::string& world_path, const std::string& config_path,
                          const std::string& replay_path, int stage, bool one_area);
