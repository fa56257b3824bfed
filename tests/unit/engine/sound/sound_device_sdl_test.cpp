/*
 * Tests Tov::SoundDeviceSdl against fake audio outputs made by a factory passed to its
 * constructor. Init calls the factory with the rate and the device's Mixer callback, and each fake
 * runs that callback itself, so the test decides when and on which thread mixing happens.
 * PulledAudioOutput mixes on each Pull and returns interleaved stereo samples. HeldMixOutput and
 * MixingOnLockOutput force particular orders of the output lock and a mix. Ogg tones are decoded
 * once in full through OggStream, which gives the exact samples a streamed voice must play.
 */
#include "engine/core/log.h"
#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound_device_sdl.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_object.h"

#include "tests/support/pulled_audio_output.h"
#include "tests/support/sound_test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {


using FakeOutput = PulledAudioOutput;

class SoundDeviceSdlTest : public ::testing::Test {
protected:
    SoundDeviceSdlTest()
        : device_([this](int rate, platform::AudioOutput::Mixer mixer) {
              // Init calls this factory. It checks the rate and keeps a raw pointer to the output,
              // which the device owns, so output_ stays null until Init runs.
              EXPECT_EQ(rate, 44100);
              auto output = std::make_unique<FakeOutput>(std::move(mixer));
              output_ = output.get();
              return output;
          })
    {
        Log::Open(dir_.File("Log.txt"));
        EXPECT_TRUE(device_.Init());
    }

    std::unique_ptr<Tov::SoundFile> Wave(const std::string& name, const std::vector<std::int16_t>& samples, int channels)
    {
        sound_test::WaveSpec spec;
        spec.channels = static_cast<std::uint16_t>(channels);
        spec.data = sound_test::Pcm16Bytes(samples);
        sound_test::WriteFile(dir_.Path() / name, sound_test::WaveBytes(spec));
        // Returns null when Create refuses the file; the other WaveSpec fields keep their
        // defaults.
        return Tov::SoundFile::Create(dir_.File(name));
    }

    // device_ is declared last, so it is destroyed first while dir_ still exists.
    sound_test::TempDir dir_;
    FakeOutput* output_ = nullptr;
    Tov::SoundDeviceSdl device_;
};

// The log names what the device runs on: SDL's audio and the driver SDL chose.
TEST_F(SoundDeviceSdlTest, StartsItsOutputAndLogsAsTheFirstDevice)
{
    EXPECT_FALSE(output_->paused_);
    EXPECT_EQ(ReadFile(dir_.File("Log.txt")), "　　□SDLオーディオ初期化開始\n　　▽オーディオドライバ[pulled]\n"
                                              "　　○SDLオーディオ初期化完了\n　　----------------------------------------\n");
    device_.SetPaused(true);
    EXPECT_TRUE(output_->paused_);
}

TEST(SoundDeviceSdl, WithoutAnOutputItFailsWithItsLogLine)
{
    sound_test::TempDir dir;
    Log::Open(dir.File("Log.txt"));
    // A factory that makes no output makes Init fail, and the log then holds only the start and
    // failure lines.
    Tov::SoundDeviceSdl device([](int, platform::AudioOutput::Mixer) { return nullptr; });
    EXPECT_FALSE(device.Init());
    EXPECT_EQ(ReadFile(dir.File("Log.txt")), "　　□SDLオーディオ初期化開始\n　　×SDLオーディオ初期化失敗\n");
}

TEST_F(SoundDeviceSdlTest, PlaysAtTheVolumeAndPanOfHardwareBuffers)
{
    std::vector<std::int16_t> samples(64, 10000);
    std::unique_ptr<Tov::SoundFile> file = Wave("Flat.wav", samples, 1);
    ASSERT_TRUE(file);
    std::unique_ptr<Tov::SoundObject> voice = device_.CreateVoice(file.get(), true);
    ASSERT_TRUE(voice);
    // left and right are the expected samples, within 1. A mono 10000 at half volume gives 7071,
    // which is 10000·√0.5. Pan 0.5 leaves the left channel at 32, about 10000 at −50 dB.
    struct Case {
        float volume;
        float pan;
        int left;
        int right;
    } cases[] = {
        {1.0f, 0.0f, 10000, 10000}, {0.5f, 0.0f, 7071, 7071}, {0.0f, 0.0f, 0, 0},
        {1.0f, -1.0f, 10000, 0},    {1.0f, 1.0f, 0, 10000},   {1.0f, 0.5f, 32, 10000},
    };
    ASSERT_TRUE(voice->Rewind());
    ASSERT_TRUE(voice->Play());
    for (const Case& c : cases) {
        voice->SetVolume(c.volume);
        voice->SetPan(c.pan);
        // Each case pulls one frame, reading both channel samples right after the settings change.
        // The voice loops, so its 64 samples never run out over the six pulls.
        std::vector<std::int16_t> out = output_->Pull(1);
        EXPECT_NEAR(out[0], c.left, 1) << "volume " << c.volume << " pan " << c.pan;
        EXPECT_NEAR(out[1], c.right, 1) << "volume " << c.volume << " pan " << c.pan;
    }
}

TEST_F(SoundDeviceSdlTest, AOneShotVoiceStopsAtItsEndAndRewindsToTheStart)
{
    std::unique_ptr<Tov::SoundFile> file = Wave("Short.wav", {100, 200, 300}, 1);
    std::unique_ptr<Tov::SoundObject> voice = device_.CreateVoice(file.get(), false);
    ASSERT_TRUE(voice);
    voice->Rewind();
    voice->Play();
    EXPECT_TRUE(voice->IsPlaying());
    // Each mono sample goes to both channels. After the third frame the voice has run out, so it
    // gives silence and reports it is no longer playing.
    EXPECT_EQ(output_->Pull(4), (std::vector<std::int16_t>{100, 100, 200, 200, 300, 300, 0, 0}));
    EXPECT_FALSE(voice->IsPlaying());
    voice->Rewind();
    voice->Play();
    EXPECT_EQ(output_->Pull(1), (std::vector<std::int16_t>{100, 100}));
    // Stop keeps the position, so the next Play resumes at the second sample, 200.
    voice->Stop();
    EXPECT_EQ(output_->Pull(1), (std::vector<std::int16_t>{0, 0}));
    voice->Play();
    EXPECT_EQ(output_->Pull(1), (std::vector<std::int16_t>{200, 200}));
}

TEST_F(SoundDeviceSdlTest, RefusesANullFile)
{
    EXPECT_EQ(device_.CreateVoice(nullptr, false), nullptr);
}

TEST_F(SoundDeviceSdlTest, VoicesComeAndGoWhileTheOutputMixes)
{
    std::unique_ptr<Tov::SoundFile> file = Wave("Tone.wav", sound_test::Sine(440, 44100, 4410, 1), 1);
    std::atomic<bool> done{false};
    std::thread mixing([&] {
        while (!done)
            output_->Pull(256);
    });
    // Each of 300 rounds makes eight voices, half of them looping, and destroys them when the
    // vector leaves scope, while the other thread keeps mixing. The test passes if nothing crashes
    // or hangs.
    for (int round = 0; round < 300; ++round) {
        std::vector<std::unique_ptr<Tov::SoundObject>> voices;
        for (int i = 0; i < 8; ++i) {
            voices.push_back(device_.CreateVoice(file.get(), i % 2 == 0));
            voices.back()->Rewind();
            voices.back()->Play();
            voices.back()->SetVolume(0.1f * i);
            // Across the eight voices, volumes run from 0 to 0.7 and pans from −0.8 to 0.6.
            voices.back()->SetPan(0.2f * i - 0.8f);
        }
    }
    done = true;
    mixing.join();
}

// An audio output whose mix, on a thread of its own, holds the output's lock from before a
// change of the main thread until the main thread either waits for that lock or has made its
// change without it: the one order in which a change the lock does not guard lands inside a
// mix, every time.
class HeldMixOutput final : public platform::AudioOutput {
public:
    explicit HeldMixOutput(Mixer mixer) : mixer_(std::move(mixer)) {}

    // Only the main thread calls it: the mix takes the lock itself.
    void Lock() override
    {
        {
            // Sets main_waits_ under state_mutex_ and notifies before blocking on mutex_. A mix
            // waiting in ChangeLandsInsideAMix then wakes, finishes and releases the lock that
            // this call goes on to take.
            std::lock_guard<std::mutex> state(state_mutex_);
            main_waits_ = true;
        }
        state_changed_.notify_all();
        mutex_.lock();
    }
    void Unlock() override { mutex_.unlock(); }
    void SetPaused(bool) override {}

    // Runs `change` on this thread while a mix holds the lock on another; true when the
    // change was made inside the mix.
    bool ChangeLandsInsideAMix(const std::function<void()>& change)
    {
        bool inside = false;
        // The mixing thread takes mutex_ first and only then publishes holding_, so the change
        // below starts only once the mix holds the lock.
        std::thread mixing([&] {
            std::lock_guard<std::recursive_mutex> lock(mutex_);
            std::unique_lock<std::mutex> state(state_mutex_);
            main_waits_ = false;
            change_made_ = false;
            holding_ = true;
            state_changed_.notify_all();
            // Wakes in one of two ways. If the main thread blocked in Lock (the guarded case),
            // change_made_ is still false. If the change finished without locking, change_made_ is
            // true and sets inside.
            state_changed_.wait(state, [&] { return main_waits_ || change_made_; });
            inside = change_made_;
            std::vector<std::int16_t> out(512);
            // The mix runs only after that wake, so a change made without the lock has already
            // happened by the time the mixer reads the voices.
            mixer_(out.data(), 256);
            holding_ = false;
        });
        {
            std::unique_lock<std::mutex> state(state_mutex_);
            state_changed_.wait(state, [&] { return holding_; });
        }
        // If the change calls Lock, it blocks here until the mixing thread ends its mix and drops
        // mutex_.
        change();
        {
            std::lock_guard<std::mutex> state(state_mutex_);
            // Set only after the change returns, so for a change that locks, the mix has already
            // recorded false by the time this is set.
            change_made_ = true;
        }
        state_changed_.notify_all();
        mixing.join();
        return inside;
    }

private:
    Mixer mixer_;
    std::recursive_mutex mutex_;
    std::mutex state_mutex_;
    std::condition_variable state_changed_;
    // These flags carry the handshake between the two threads. holding_ means the mix holds
    // mutex_, main_waits_ means the main thread reached Lock, and change_made_ means the change
    // returned.
    bool holding_ = false;
    bool main_waits_ = false;
    bool change_made_ = false;
};

// Every change of a voice that the mixer reads waits for a mix under way to end.
TEST_F(SoundDeviceSdlTest, AVoiceChangesOnlyBetweenMixes)
{
    std::unique_ptr<Tov::SoundFile> file = Wave("Tone.wav", sound_test::Sine(440, 44100, 4410, 1), 1);
    HeldMixOutput* output = nullptr;
    Tov::SoundDeviceSdl device([&](int, platform::AudioOutput::Mixer mixer) {
        auto made = std::make_unique<HeldMixOutput>(std::move(mixer));
        output = made.get();
        return made;
    });
    ASSERT_TRUE(device.Init());
    using Voice = std::unique_ptr<Tov::SoundObject>;
    struct Case {
        const char* what;
        std::function<void(Voice&)> change;
    };
    const Case cases[] = {
        {"made", [&](Voice& voice) { voice = device.CreateVoice(file.get(), true); }},
        {"deleted", [](Voice& voice) { voice.reset(); }},
        {"played", [](Voice& voice) { voice->Play(); }},
        {"stopped", [](Voice& voice) { voice->Stop(); }},
        {"rewound", [](Voice& voice) { voice->Rewind(); }},
        {"its volume set", [](Voice& voice) { voice->SetVolume(0.5f); }},
        {"its pan set", [](Voice& voice) { voice->SetPan(-0.5f); }},
    };
    for (const Case& c : cases) {
        // For "made" the voice starts null, so the change itself creates it. Every other change
        // gets a voice created before its mix begins.
        Voice voice = std::string(c.what) == "made" ? nullptr : device.CreateVoice(file.get(), true);
        // False means the change waited on the output lock for the mix to end.
        EXPECT_FALSE(output->ChangeLandsInsideAMix([&] { c.change(voice); })) << "a voice " << c.what;
    }
}

// A generated Ogg tone and what it decodes to, all of it once.
struct OggTone {
    std::unique_ptr<Tov::SoundFile> file;
    std::vector<std::int16_t> decoded;
};

OggTone MakeOggTone(const sound_test::TempDir& dir, int frames)
{
    OggTone tone;
    sound_test::WriteOgg(dir.Path() / "Tone.ogg", sound_test::Sine(330, 44100, frames, 2, 0.6), 2, 44100);
    tone.file = Tov::SoundFile::Create(dir.File("Tone.ogg"));
    Tov::OggStream stream;
    EXPECT_TRUE(stream.Open(*tone.file));
    Tov::StreamBuffer buffer;
    // frames × 8 bytes is twice the 4 bytes of a stereo 16-bit frame, so one Decode holds the
    // whole file and must reach its end.
    buffer.data.assign(static_cast<std::size_t>(frames) * 8, 0);
    stream.Decode(buffer, false);
    EXPECT_TRUE(buffer.end);
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data.data());
    // Joins each little-endian byte pair into one signed sample.
    for (std::size_t i = 0; i + 1 < buffer.filled; i += 2)
        tone.decoded.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return tone;
}

// A streamed voice started from the beginning at full volume.
std::unique_ptr<Tov::SoundObject> StartStream(Tov::SoundDeviceSdl& device, const OggTone& tone, bool loop)
{
    // Returns null when CreateVoice fails; callers assert on the result.
    std::unique_ptr<Tov::SoundObject> voice = device.CreateVoice(tone.file.get(), loop);
    if (voice) {
        voice->Rewind();
        voice->SetVolume(1.0f);
        voice->Play();
    }
    return voice;
}

// Plays the voice for `frames`, pulling 735 frames (one frame of the game) between updates.
std::vector<std::int16_t> PlayFor(FakeOutput& output, Tov::SoundObject& voice, int frames)
{
    std::vector<std::int16_t> heard;
    // 735 frames is 44100/60. The count rounds up to whole pulls, so 132300 frames is exactly 180
    // pulls, or 264600 samples.
    for (int done = 0; done < frames; done += 735) {
        std::vector<std::int16_t> part = output.Pull(735);
        heard.insert(heard.end(), part.begin(), part.end());
        voice.Update();
    }
    return heard;
}

TEST_F(SoundDeviceSdlTest, ALoopingStreamPlaysOnPastItsLengthAndTheRing)
{
    // 13230 frames last 0.3 s, so three seconds of play loop the tone exactly ten times.
    OggTone tone = MakeOggTone(dir_, 13230);
    ASSERT_FALSE(tone.decoded.empty());
    std::unique_ptr<Tov::SoundObject> voice = StartStream(device_, tone, true);
    ASSERT_TRUE(voice);
    std::vector<std::int16_t> heard = PlayFor(*output_, *voice, 44100 * 3);
    EXPECT_TRUE(voice->IsPlaying());
    std::size_t mismatches = 0;
    // Sample i must equal the decoded sample at i modulo the tone's length, so any gap or shift at
    // a loop point shows up as mismatches.
    for (std::size_t i = 0; i < heard.size(); ++i)
        mismatches += heard[i] != tone.decoded[i % tone.decoded.size()];
    EXPECT_EQ(mismatches, 0u) << "of " << heard.size() << " samples";
}

TEST_F(SoundDeviceSdlTest, AStreamThatDoesNotLoopEndsInSilenceAndStops)
{
    // 66150 frames last 1.5 s, so the second half of the three seconds heard must be silence.
    OggTone tone = MakeOggTone(dir_, 66150);
    std::unique_ptr<Tov::SoundObject> voice = StartStream(device_, tone, false);
    ASSERT_TRUE(voice);
    std::vector<std::int16_t> heard = PlayFor(*output_, *voice, 44100 * 3);
    EXPECT_FALSE(voice->IsPlaying());
    ASSERT_GT(heard.size(), tone.decoded.size());
    EXPECT_TRUE(std::equal(tone.decoded.begin(), tone.decoded.end(), heard.begin()));
    EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(tone.decoded.size()), heard.end(),
                            [](std::int16_t s) { return s == 0; }));
}

// An output whose mixer runs each time the main thread takes the lock, as when the audio
// thread mixes just before the lock is granted.
class MixingOnLockOutput final : public platform::AudioOutput {
public:
    explicit MixingOnLockOutput(Mixer mixer) : mixer_(std::move(mixer)) {}

    void Lock() override
    {
        // Every Lock mixes 256 frames on the calling thread before returning, and Unlock does
        // nothing, so a mix runs at the start of each locked section.
        std::vector<std::int16_t> out(512);
        mixer_(out.data(), 256);
    }
    void Unlock() override {}
    void SetPaused(bool) override {}

private:
    Mixer mixer_;
};

// The mixer reads a streamed voice's ring until the voice has left the mixer, so the ring
// must outlive that removal.
TEST(SoundDeviceSdlStream, AStreamedVoiceLeavesTheMixerBeforeItsRingIsFreed)
{
    sound_test::TempDir dir;
    Log::Open(dir.File("Log.txt"));
    Tov::SoundDeviceSdl device([](int, platform::AudioOutput::Mixer mixer) {
        return std::make_unique<MixingOnLockOutput>(std::move(mixer));
    });
    ASSERT_TRUE(device.Init());
    OggTone tone = MakeOggTone(dir, 13230);
    // Any lock the device takes while the voice is torn down runs a full mix first.
    std::unique_ptr<Tov::SoundObject> voice = StartStream(device, tone, true);
    ASSERT_TRUE(voice);
    voice.reset();  // AddressSanitizer reports a read of the freed ring here
}

}  // namespace
