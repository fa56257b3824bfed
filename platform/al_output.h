#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// One OpenAL source. Its sample format (1 or 2 channels, 8 or 16 bits, rate) is fixed at
// creation; 8-bit samples are unsigned, 16-bit ones signed, as in WAV files. A source plays
// either one static buffer (which may loop) or a queue of buffers.
//
// Gain is an amplitude factor for every format: mono is uploaded as two equal channels and
// every source plays its channels straight to the output's (AL_SOFT_direct_channels), since
// OpenAL Soft would pan a mono source by its centre law, several decibels below stereo.
class AlVoice {
public:
    // bytes_per_sample is 1 or 2; with duplicate_mono the caller's data has one channel and
    // format is the two-channel one it is uploaded as.
    AlVoice(unsigned source, int format, int rate, int bytes_per_sample, bool duplicate_mono);
    ~AlVoice();

    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;

    // Uploads the static buffer once and attaches it; replaces any queue.
    bool SetStaticData(const void* data, std::size_t bytes);
    // Appends one buffer to the queue.
    bool Queue(const void* data, std::size_t bytes);
    // Takes the buffers already played out of the queue and returns how many there were.
    int TakeProcessed();

    bool Play();
    // Holds the source where it is; Play goes on from there.
    bool Pause();
    // Stops and puts the play position back to the start; a queue is dropped.
    bool Rewind();
    bool IsPlaying() const;
    void SetLooping(bool loop);
    void SetGain(float gain);

private:
    unsigned NextFreeBuffer();
    // The bytes as they are uploaded: mono made two equal channels, anything else as given.
    const void* Uploaded(const void* data, std::size_t& bytes);

    unsigned source_;
    int format_;
    int rate_;
    int bytes_per_sample_;
    bool duplicate_mono_;
    std::vector<unsigned char> stereo_;
    unsigned static_buffer_ = 0;
    std::vector<unsigned> buffers_;
    std::vector<unsigned> free_buffers_;
    bool queued_ = false;
};

// OpenAL Soft on the default device with one context. The first Open wins; the context is
// current for the whole process while the output lives.
class AlOutput {
public:
    static std::unique_ptr<AlOutput> Open();
    ~AlOutput();

    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;

    // Null when the format is not one of the four above or the source cannot be made.
    std::unique_ptr<AlVoice> CreateVoice(int channels, int bits, int rate);
    void SetMasterGain(float gain);
    void SetPaused(bool paused);

private:
    AlOutput(void* device, void* context) : device_(device), context_(context) {}

    void* device_;
    void* context_;
};

}  // namespace platform
