#pragma once

#include "engine/sound/sound_device.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_object.h"

#include <memory>
#include <string>
#include <vector>

// A sound device that plays nothing and records what its voices are told, one text per
// call ("Play", "Stop", "Rewind", "Volume 0.70", "Pan -1.00"), prefixed by the voice number.
// A voice plays until the test ends it.
class RecordingSoundDevice final : public Tov::SoundDevice {
public:
    struct Shared {
        std::vector<std::string> calls;
        int voices_made = 0;
        int voices_alive = 0;
        bool fail_voices = false;
        bool fail_play = false;
        bool fail_stop = false;
    };

    explicit RecordingSoundDevice(std::shared_ptr<Shared> shared, bool starts = true)
        : shared_(std::move(shared)), starts_(starts)
    {
    }

    bool Init() override { return starts_; }
    void SetMasterVolume(float) override {}
    void SetPaused(bool paused) override { shared_->calls.push_back(paused ? "Paused" : "Resumed"); }

protected:
    std::unique_ptr<Tov::SoundObject> MakeVoice(const Tov::SoundFile& file, bool loop) override;
    std::unique_ptr<Tov::SoundObject> MakeStreamVoice(const Tov::SoundFile& file, bool loop) override
    {
        return MakeVoice(file, loop);
    }

private:
    std::shared_ptr<Shared> shared_;
    bool starts_;
};

class RecordingVoice final : public Tov::SoundObject {
public:
    RecordingVoice(std::shared_ptr<RecordingSoundDevice::Shared> shared, const Tov::SoundFile& file, bool loop);
    ~RecordingVoice() override;

    bool Play() override;
    bool Stop() override;
    bool Rewind() override;
    void SetVolume(float volume) override;
    void SetPan(float pan) override;
    bool IsPlaying() const override { return playing_; }
    bool Create() override { return !shared_->fail_voices; }

    // The sound came to its end by itself.
    void Finish() { playing_ = false; }

private:
    void Record(const std::string& call);

    std::shared_ptr<RecordingSoundDevice::Shared> shared_;
    int number_;
    bool playing_ = false;
};

// A sound known by the key of its path, never read: enough for a recording device's voice.
class SilentSoundFile final : public Tov::SoundFile {
public:
    explicit SilentSoundFile(const std::string& path) { Open(path); }

protected:
    bool Load() override { return true; }
};

// The voices alive, by number, so that a test can end one.
RecordingVoice* FindRecordingVoice(int number);

// The levels the voices were set to ("Volume 0.70"), in call order.
std::vector<std::string> VolumeCalls(const RecordingSoundDevice::Shared& shared);
