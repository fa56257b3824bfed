#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The system's audio output: 16-bit signed stereo at the given rate. The mixer is called on
// the output's own thread to fill interleaved left/right samples; the main thread takes the
// lock around every change of what the mixer reads. The output starts paused.
class AudioOutput {
public:
    using Mixer = std::function<void(std::int16_t* samples, int frames)>;

    virtual ~AudioOutput() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void SetPaused(bool paused) = 0;
    // The system's audio driver in use, for the log; empty when it tells none.
    virtual std::string DriverName() const { return ""; }
};

// Null when the system has no audio output that takes this format.
std::unique_ptr<AudioOutput> OpenAudioOutput(int rate, AudioOutput::Mixer mixer);

}  // namespace platform
