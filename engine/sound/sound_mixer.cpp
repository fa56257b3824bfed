/*
 * Mixes the registered voices into interleaved 16-bit stereo output. Mix works in chunks of up to
 * 256 frames: it zeroes a float buffer, lets MixVoice add each voice into it, then scales the sum
 * by the master gain and clips it to 16 bits. MixVoice reads a voice's 16.16 position,
 * interpolates linearly between the current frame and the next, and advances the position by the
 * voice's step. It clears playing at end_frame, or at the end of a non-looping buffer. The mixer
 * holds voices by pointer and never owns them.
 */
#include "engine/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace Tov {
namespace {

// One source frame in 16.16 fixed point; kOne - 1 masks out the fractional part.
constexpr std::uint64_t kOne = 1u << 16;

std::int16_t Clip(float sample)
{
    // Rounds to the nearest integer, then saturates, so 40000.4 becomes 32767 instead of wrapping.
    return static_cast<std::int16_t>(std::clamp(std::lround(sample), -32768l, 32767l));
}

}  // namespace

void MixerVoice::SetRate(std::uint32_t source_rate, std::uint32_t output_rate)
{
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint32_t>::max();
    // A 22050 Hz source on the 44100 Hz output gives (22050 << 16) / 44100 = 32768, which is half
    // a source frame per output frame; an output rate of 0 is taken as 1.
    std::uint64_t ratio = (static_cast<std::uint64_t>(source_rate) << 16) / std::max<std::uint32_t>(output_rate, 1);
    // The lower bound of 1 keeps the position moving, so every voice eventually reaches its end.
    step = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(ratio, 1, kLargest));
}

std::size_t MixerVoice::Cursor() const
{
    if (frames == 0)
        return 0;
    std::uint64_t played = PlayedFrames();
    // A looping voice wraps the played count into the buffer, while a finished one-shot voice
    // stays at frames.
    return static_cast<std::size_t>(loop ? played % frames : std::min<std::uint64_t>(played, frames));
}

void SoundMixer::Add(MixerVoice* voice)
{
    voices_.push_back(voice);
}

void SoundMixer::Remove(MixerVoice* voice)
{
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void SoundMixer::Mix(std::int16_t* out, int frames)
{
    float mix[kChunkFrames * 2];
    while (frames > 0) {
        int chunk = std::min(frames, kChunkFrames);
        std::fill(mix, mix + chunk * 2, 0.0f);
        for (MixerVoice* voice : voices_)
            MixVoice(*voice, mix, chunk);
        for (int i = 0; i < chunk * 2; ++i)
            out[i] = Clip(mix[i] * master_gain_);
        out += chunk * 2;
        frames -= chunk;
    }
}

void SoundMixer::MixVoice(MixerVoice& voice, float* mix, int frames)
{
    if (!voice.playing)
        return;
    if (voice.frames == 0 || !voice.samples) {
        voice.playing = false;
        return;
    }
    const int channels = voice.channels;
    for (int i = 0; i < frames; ++i) {
        std::uint64_t played = voice.PlayedFrames();
        // This is checked before each output frame, so a voice can stop mid-chunk and add nothing
        // for the rest of that chunk.
        if (played >= voice.end_frame || (!voice.loop && played >= voice.frames)) {
            voice.playing = false;
            return;
        }
        std::size_t at = voice.loop ? static_cast<std::size_t>(played % voice.frames) : static_cast<std::size_t>(played);
        std::size_t next = at + 1;
        // At the last frame, a looping voice interpolates toward frame 0 and a one-shot voice
        // holds its last frame.
        if (next >= voice.frames)
            next = voice.loop ? 0 : at;
        float fraction = static_cast<float>(voice.position & (kOne - 1)) / static_cast<float>(kOne);
        const std::int16_t* a = voice.samples + at * channels;
        const std::int16_t* b = voice.samples + next * channels;
        float left = a[0] + (b[0] - a[0]) * fraction;
        // A mono sample goes to both sides before the per-side gains are applied.
        float right = channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        mix[i * 2] += left * voice.gain_left;
        mix[i * 2 + 1] += right * voice.gain_right;
        voice.position += voice.step;
    }
}

}  // namespace Tov
