#pragma once

#include "platform/audio_output.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// An audio output whose mixer the test pulls by hand, or from a thread of its own.
class PulledAudioOutput final : public platform::AudioOutput {
public:
    explicit PulledAudioOutput(Mixer mixer) : mixer_(std::move(mixer)) {}

    void Lock() override { mutex_.lock(); }
    void Unlock() override { mutex_.unlock(); }
    void SetPaused(bool paused) override { paused_ = paused; }
    std::string DriverName() const override { return "pulled"; }

    std::vector<std::int16_t> Pull(int frames)
    {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames * 2));
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        mixer_(out.data(), frames);
        return out;
    }

    bool paused_ = true;

private:
    Mixer mixer_;
    std::recursive_mutex mutex_;
};
