#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Tov {

// What the mixer reads of one voice: 16-bit samples, 1 or 2 channels interleaved, at any
// rate. Every field is changed only under the output's lock.
struct MixerVoice {
    static constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

    const std::int16_t* samples = nullptr;
    std::size_t frames = 0;
    int channels = 1;
    std::uint32_t step = 1u << 16;  // source frames per output frame, 16.16 fixed point
    bool loop = false;
    bool playing = false;
    float gain_left = 1.0f;
    float gain_right = 1.0f;
    // Source frames played since the last rewind, 48.16 fixed point: with loop set the
    // buffer repeats, so this keeps counting past its end.
    std::uint64_t position = 0;
    // The voice stops by itself once this many frames have been played.
    std::uint64_t end_frame = kNoEnd;

    // Saturates: a step beyond 16.16 fixed point plays as fast as it can, never as 0.
    void SetRate(std::uint32_t source_rate, std::uint32_t output_rate);
    std::uint64_t PlayedFrames() const { return position >> 16; }
    // The frame of the buffer that plays next.
    std::size_t Cursor() const;
};

// Adds every playing voice into the 16-bit stereo output, resampling linearly, and clips.
// Runs on the output's thread; Add and Remove are called under the output's lock.
class SoundMixer {
public:
    static constexpr int kRate = 44100;

    void Add(MixerVoice* voice);
    void Remove(MixerVoice* voice);
    void SetMasterGain(float gain) { master_gain_ = gain; }
    void Mix(std::int16_t* out, int frames);

private:
    static constexpr int kChunkFrames = 256;

    void MixVoice(MixerVoice& voice, float* mix, int frames);

    std::vector<MixerVoice*> voices_;
    float master_gain_ = 1.0f;
};

}  // namespace Tov
