/*
 * Implements AudioOutput with an SDL audio device. OpenAudioOutput starts the audio subsystem,
 * then opens the default device for 16-bit native-endian stereo. SDL's callback thread calls Fill,
 * which turns the byte count into frames and hands the buffer to the mixer. Lock and Unlock guard
 * the mixer's data against that thread.
 */
#include "platform/audio_output.h"

#include "platform/sdl_runtime.h"

#include <SDL.h>

namespace platform {
namespace {

constexpr int kChannels = 2;
constexpr int kFramesPerCallback = 1024;

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(Mixer mixer) : mixer_(std::move(mixer)) {}

    // This also runs when Open fails, so the audio subsystem is quit on every path once the output
    // exists.
    ~SdlAudioOutput() override
    {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(int rate)
    {
        SDL_AudioSpec wanted{};
        wanted.freq = rate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = kChannels;
        wanted.samples = kFramesPerCallback;
        wanted.callback = &SdlAudioOutput::Fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        // No changes are allowed (flags 0), so SDL converts to the requested format if the
        // hardware differs.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        return device_ != 0;
    }

    void Lock() override { SDL_LockAudioDevice(device_); }
    void Unlock() override { SDL_UnlockAudioDevice(device_); }
    void SetPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }
    std::string DriverName() const override
    {
        const char* name = SDL_GetCurrentAudioDriver();
        return name ? name : "";
    }

private:
    static void Fill(void* self, Uint8* stream, int bytes)
    {
        // A frame is one left and one right 16-bit sample: 4096 bytes / (2 × 2) = 1024 frames.
        int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kChannels);
        static_cast<SdlAudioOutput*>(self)->mixer_(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioOutput(int rate, AudioOutput::Mixer mixer)
{
    if (!StartAudio())
        return nullptr;
    auto output = std::make_unique<SdlAudioOutput>(std::move(mixer));
    if (!output->Open(rate))
        return nullptr;
    return output;
}

}  // namespace platform
