#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/config.h"
#include "engine/input/input_config.h"
#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_header.h"
#include "gameplay/replay/replay_recorder.h"
#include "gameplay/score/play_record.h"
#include "gameplay/score/score.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_replay_menu.h"
#include "gameplay/world/world_result.h"
#include "gameplay/world/world_start_param.h"
#include "presentation/effect/effect_bone_host.h"
#include "tests/unit/gameplay/world/play_digest.h"
#include "tests/unit/gameplay/world/world_fixture.h"

// How a replay is watched: at a speed (a power of two, 1 to 256: each Cancel press of the
// playback doubles it), over its first frames (all of them by default). A speed for each
// frame counter, when given, stands for the one speed: the playback presses Cancel until
// the menu shows it.
struct ReplayWatch {
    int speed = 1;
    std::size_t frames = static_cast<std::size_t>(-1);
    std::function<int(int frame)> speed_at = {};
};

inline void PrintTo(const ReplayWatch& watch, std::ostream* out)
{
    *out << "x" << watch.speed << " over "
         << (watch.frames == static_cast<std::size_t>(-1) ? "the whole replay"
                                                           : "its first " + std::to_string(watch.frames) + " frames");
}

// A whole play of the game's world, headless, recorded as one digest a frame counter, and
// the same play watched again from its replay file and compared with the digests.
//
// A play runs until the frame counter reaches its end, the play is over, or its first
// stage has ended (the next one runs, or the result page has opened), unless it is set to
// play on past it. An open continue page is answered by Ok every other frame, and so is an
// open result page, in the recording and the playback alike.
class ReplayPlayTest : public WorldTest {
protected:
    static constexpr const char* kGameWorld = "Data/World/World.xml";

    // The play goes before the bone effects' host.
    ~ReplayPlayTest() override { world_.reset(); }

    // Decides the input byte of a frame from the play.
    using Driver = std::function<std::uint8_t(World&)>;

    // A driver that presses the replay's bytes from a position on, one a frame counter.
    static Driver BytesFrom(const std::vector<std::uint8_t>& bytes, std::size_t position = 0)
    {
        return [&bytes, position](World& world) {
            const std::size_t at = position + static_cast<std::size_t>(world.GetFrameCounter());
            return at < bytes.size() ? bytes[at] : std::uint8_t{0};
        };
    }

    World& StartPlay(const WorldStartParam& start, const DebugSwitches& debug, const std::string& world_file = kGameWorld)
    {
        world_.reset();
        effects_.Clear();
        WorldServices services = Services();
        services.debug = debug;
        // Drawn as the game draws, the bones start their effects as in the game.
        if (drawing_ == Drawing::kPlayAndEffects)
            services.sprites.effects = &bone_effects_;
        world_ = std::make_unique<World>(services);
        world_->Init(LoadWorld(world_file), start);
        return *world_;
    }

    bool FirstStageEnded() const
    {
        if (plays_past_first_stage_)
            return world_->IsOver();
        return world_->IsOver() || world_->GetStageSequence()->GetIndex() > first_stage_ ||
               world_->GetStageSequence()->IsFinished() || world_->GetResult()->IsOpen();
    }

    // Plays until the limit of frame counters; each new frame counter's digest is added.
    // `enough` (when given) ends the play early, after a frame's digest; `halt` (when given)
    // before any update, also one that a menu holds.
    std::vector<PlayDigest> Play(int limit, const Driver& driver,
                                 const std::function<bool(const std::vector<PlayDigest>&)>& enough = {},
                                 const std::function<bool()>& halt = {})
    {
        first_stage_ = world_->GetStageSequence()->GetIndex();
        std::vector<PlayDigest> frames;
        bool stop = false;
        bool answer = false;
        const auto keys = [&] {
            if (world_->GetResult()->IsOpen()) {
                answer = !answer;
                return answer ? std::vector<int>{kKeyOk} : std::vector<int>();
            }
            return driver ? KeysOfBits(driver(*world_)) : std::vector<int>();
        };
        const auto counted = [&] {
            frames.push_back(PlayDigest::Of(*world_));
            stop = enough && enough(frames);
        };
        PlayFrames(limit, keys, counted, [&] { return stop || FirstStageEnded() || (halt && halt()); });
        return frames;
    }

    // Plays the replay from the start and compares each frame with the recorded digests:
    // fails at the first frame that differs, naming it and every field that differs.
    testing::AssertionResult PlaysBackAsRecorded(const std::string& replay, std::vector<PlayDigest> recorded,
                                                 WorldStartParam start, const DebugSwitches& debug, ReplayWatch watch = {},
                                                 const std::string& world_file = kGameWorld)
    {
        // The whole recording plays on to its own end; a part, even one of all its frames,
        // stops at its last frame.
        const bool whole = recorded.size() < watch.frames;
        const bool to_its_end = recorded.size() <= watch.frames;
        if (!whole)
            recorded.resize(watch.frames);
        const int until = recorded.empty() ? 0 : std::stoi(*recorded.back().Find("frame"));
        // The playback stops at the first frame that differs, and once the replay has ended.
        const auto differs = [&](const std::vector<PlayDigest>& played) {
            const std::size_t last = played.size() - 1;
            return last >= recorded.size() || played[last] != recorded[last];
        };
        const std::function<int(int)> speed_at = watch.speed_at ? watch.speed_at : [&watch](int) { return watch.speed; };
        const std::vector<PlayDigest> played =
            PlayBackAtSpeeds(replay, start, debug, speed_at, whole ? until + 1 : until, world_file, differs);
        testing::AssertionResult same = SameFrames(recorded, played);
        const ReplayRecorder* recorder = world_->GetReplayRecorder();
        if (!same || !to_its_end || recorder->StartOffset() != 0 || !recorder->Playback())
            return same;
        return HoldsTheEndOfThePlay(recorder->Playback()->Header());
    }

    // A replay watched from its first byte to its last holds in its header what the game
    // writes there when the play ends: the arrival, the score and the continues taken, as the
    // playback ends with them.
    testing::AssertionResult HoldsTheEndOfThePlay(const ReplayHeader& header) const
    {
        PlayRecord end;
        world_->GetScore()->FillPlayRecord(end);
        if (header.arrival == end.arrival && header.score == end.score && header.continue_count == end.continue_count)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the header holds arrival " << header.arrival << ", score " << header.score
                                           << ", continues " << header.continue_count << "; the playback ended at arrival "
                                           << end.arrival << ", score " << end.score << ", continues "
                                           << end.continue_count;
    }

    // Plays the replay from the start at the speed until the frame counter reaches `until`,
    // the replay has ended or `enough` says so; the digest of every frame counter.
    std::vector<PlayDigest> PlayBack(const std::string& replay, WorldStartParam start, const DebugSwitches& debug,
                                     int speed, int until, const std::string& world_file = kGameWorld,
                                     const std::function<bool(const std::vector<PlayDigest>&)>& enough = {})
    {
        return PlayBackAtSpeeds(replay, start, debug, [speed](int) { return speed; }, until, world_file, enough);
    }

    // The same at the speed that `speed_at` gives for each frame counter: Cancel is pressed
    // every other frame while the replay menu shows another speed.
    std::vector<PlayDigest> PlayBackAtSpeeds(const std::string& replay, WorldStartParam start, const DebugSwitches& debug,
                                             const std::function<int(int)>& speed_at, int until,
                                             const std::string& world_file = kGameWorld,
                                             const std::function<bool(const std::vector<PlayDigest>&)>& enough = {})
    {
        start.mode = WorldStartParam::kReplay;
        start.replay_path = replay;
        StartPlay(start, debug, world_file);
        bool pressed = false;
        // The presses of Cancel are menu keys: the replayed bytes drive the fighter.
        const auto speed_up = [&pressed, &speed_at](World& world) -> std::uint8_t {
            pressed = !pressed && world.GetReplayMenu()->GetSpeed() != speed_at(world.GetFrameCounter());
            return pressed ? std::uint8_t{1u << INPUT_BIT_RELOAD} : std::uint8_t{0};
        };
        const auto ended = [this] { return world_->GetReplayMenu()->IsOpen(); };
        return Play(until, speed_up, enough, ended);
    }

    static testing::AssertionResult SameFrames(const std::vector<PlayDigest>& recorded,
                                               const std::vector<PlayDigest>& played)
    {
        for (std::size_t i = 0; i < recorded.size() && i < played.size(); ++i) {
            const std::string difference = played[i].DifferenceFrom(recorded[i]);
            if (!difference.empty())
                return testing::AssertionFailure()
                       << "frame " << *recorded[i].Find("frame") << " (digest " << i << ") differs: " << difference;
        }
        if (recorded.size() != played.size())
            return testing::AssertionFailure() << "the recording has " << recorded.size() << " frames, the playback "
                                               << played.size();
        return testing::AssertionSuccess();
    }

    int first_stage_ = 0;
    bool plays_past_first_stage_ = false;
    EffectBoneHost bone_effects_{effects_};
};
