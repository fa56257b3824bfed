/*
 * Wraps OpenAL Soft: AlOutput opens the default device and makes one context current, then creates
 * AlVoice sources whose two-channel upload format UploadFormatOf picks. A voice plays either one
 * static buffer or a queue of buffers it generates on demand and recycles. TakeProcessed moves
 * played buffers to the free list, and NextFreeBuffer hands those out before generating new ones.
 * Mono data is widened by Uploaded into a scratch copy before every upload. Calls that report
 * success clear the AL error state first, so NoError reflects only their own work.
 */
#include "platform/al_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace platform {
namespace {

// The two-channel format a source of 1 or 2 channels is uploaded in, or 0.
int UploadFormatOf(int channels, int bits)
{
    // Mono is accepted because the voice duplicates it into two channels; only 8 and 16 bits map
    // to a format.
    if (channels < 1 || channels > 2)
        return 0;
    if (bits == 8)
        return AL_FORMAT_STEREO8;
    if (bits == 16)
        return AL_FORMAT_STEREO16;
    return 0;
}

bool NoError()
{
    return alGetError() == AL_NO_ERROR;
}

}  // namespace

AlVoice::AlVoice(unsigned source, int format, int rate, int bytes_per_sample, bool duplicate_mono)
    : source_(source), format_(format), rate_(rate), bytes_per_sample_(bytes_per_sample), duplicate_mono_(duplicate_mono)
{
}

// Each sample of bytes_per_sample_ bytes is written twice: 6 bytes of 16-bit mono are 3 samples
// and become 12 bytes, L R L R L R. bytes is updated to the new size, and a trailing partial
// sample is dropped. The returned pointer lives in stereo_ until the next upload.
const void* AlVoice::Uploaded(const void* data, std::size_t& bytes)
{
    if (!duplicate_mono_)
        return data;
    const auto* in = static_cast<const unsigned char*>(data);
    const std::size_t size = static_cast<std::size_t>(bytes_per_sample_);
    const std::size_t samples = bytes / size;
    stereo_.resize(samples * size * 2);
    unsigned char* out = stereo_.data();
    for (std::size_t i = 0; i < samples; ++i, in += size) {
        for (int channel = 0; channel < 2; ++channel, out += size)
            std::copy(in, in + size, out);
    }
    bytes = stereo_.size();
    return stereo_.data();
}

// The source is stopped and its buffer detached before the buffers are deleted, since OpenAL will
// not delete a buffer still in use; the last alGetError discards any error left behind.
AlVoice::~AlVoice()
{
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    if (static_buffer_ != 0)
        alDeleteBuffers(1, &static_buffer_);
    if (!buffers_.empty())
        alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alGetError();
}

bool AlVoice::SetStaticData(const void* data, std::size_t bytes)
{
    alGetError();
    // Rewind stops the source and, if a queue was in use, detaches it and marks every buffer free
    // before the static buffer is attached.
    Rewind();
    queued_ = false;
    if (static_buffer_ == 0)
        alGenBuffers(1, &static_buffer_);
    const void* uploaded = Uploaded(data, bytes);
    alBufferData(static_buffer_, format_, uploaded, static_cast<ALsizei>(bytes), rate_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(static_buffer_));
    // A static buffer is uploaded once, so the scratch copy is dropped here, while Queue keeps it
    // for repeated uploads.
    stereo_ = {};
    return NoError();
}

// Free buffers are reused first; a newly generated one joins buffers_, the set the destructor
// deletes. A return of 0 means generation failed.
unsigned AlVoice::NextFreeBuffer()
{
    if (!free_buffers_.empty()) {
        unsigned buffer = free_buffers_.back();
        free_buffers_.pop_back();
        return buffer;
    }
    unsigned buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer != 0)
        buffers_.push_back(buffer);
    return buffer;
}

bool AlVoice::Queue(const void* data, std::size_t bytes)
{
    alGetError();
    // The first Queue after static play detaches the static buffer, because a source cannot hold a
    // static buffer and a queue at once.
    if (!queued_) {
        alSourcei(source_, AL_BUFFER, 0);
        queued_ = true;
    }
    unsigned buffer = NextFreeBuffer();
    if (buffer == 0)
        return false;
    const void* uploaded = Uploaded(data, bytes);
    alBufferData(buffer, format_, uploaded, static_cast<ALsizei>(bytes), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    if (NoError())
        return true;
    // A failed upload or queue puts the buffer back on the free list so it is not lost.
    free_buffers_.push_back(buffer);
    return false;
}

// Unqueues one buffer at a time, as many as the source reports processed, and returns that count.
int AlVoice::TakeProcessed()
{
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_buffers_.push_back(buffer);
    }
    alGetError();
    return processed;
}

bool AlVoice::Play()
{
    alGetError();
    alSourcePlay(source_);
    return NoError();
}

bool AlVoice::Pause()
{
    alGetError();
    alSourcePause(source_);
    return NoError();
}

bool AlVoice::Rewind()
{
    alGetError();
    alSourceStop(source_);
    alSourceRewind(source_);
    // Detaching the buffer empties the queue, so every buffer ever generated is free again.
    if (queued_) {
        alSourcei(source_, AL_BUFFER, 0);
        free_buffers_ = buffers_;
    }
    return NoError();
}

bool AlVoice::IsPlaying() const
{
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AlVoice::SetLooping(bool loop)
{
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlVoice::SetGain(float gain)
{
    alSourcef(source_, AL_GAIN, gain);
}

std::unique_ptr<AlOutput> AlOutput::Open()
{
    // A context already current means another output owns the process's single context, so Open
    // fails.
    if (alcGetCurrentContext() != nullptr)
        return nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On failure whatever was made is released in reverse order: context, then device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AlOutput>(new AlOutput(device, context));
}

AlOutput::~AlOutput()
{
    // The context stops being current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::unique_ptr<AlVoice> AlOutput::CreateVoice(int channels, int bits, int rate)
{
    int format = UploadFormatOf(channels, bits);
    if (format == 0 || rate <= 0)
        return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (!NoError() || source == 0)
        return nullptr;
    // Sounds are not placed in space: a source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alGetError();
    // bits / 8 gives bytes_per_sample 1 or 2; a mono source sets duplicate_mono so its data is
    // widened on upload.
    return std::make_unique<AlVoice>(source, format, rate, bits / 8, channels == 1);
}

void AlOutput::SetMasterGain(float gain)
{
    alListenerf(AL_GAIN, gain);
}

void AlOutput::SetPaused(bool paused)
{
    auto* device = static_cast<ALCdevice*>(device_);
    if (!alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return;
    // The pause and resume entry points are looked up on each call; if one is missing, that
    // direction does nothing.
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    if (paused && pause)
        pause(device);
    else if (!paused && resume)
        resume(device);
}

}  // namespace platform
