/*
 * Feeds a sound file's 16-bit samples to the shared mixer through one MixerVoice. Create fills the
 * voice from the file and registers it. Play, Stop and Rewind only set a flag or the position
 * under the device lock, so the mixer thread sees the change from its next frame on. Volume and
 * pan are kept apart and multiplied into the left and right gains.
 */
#include "engine/sound/sound_object_sdl.h"

#include "engine/sound/sound_device_sdl.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_volume.h"

namespace Tov {

SoundObjectSdl::SoundObjectSdl(SoundDeviceSdl& device, const SoundFile& file, bool loop)
    : SoundObject(file, loop), device_(device)
{
}

SoundObjectSdl::~SoundObjectSdl()
{
    // The mixer holds a pointer to voice_, so the voice has to leave the mixer before this
    // object's memory goes.
    Unregister();
}

void SoundObjectSdl::Unregister()
{
    if (!registered_)
        return;
    DeviceLock lock(device_);
    device_.Mixer().Remove(&voice_);
    registered_ = false;
}

bool SoundObjectSdl::Create()
{
    const SoundFormat* format = GetFormat();
    const std::int16_t* samples = GetFile().GetSamples16();
    if (!format || !samples || format->block_align == 0 || format->channels < 1 || format->channels > 2)
        return false;
    voice_.samples = samples;
    // For 16-bit stereo, block_align is 4, so 40000 bytes give 10000 frames; a trailing partial
    // frame is dropped.
    voice_.frames = GetFile().GetSize() / format->block_align;
    voice_.channels = format->channels;
    voice_.loop = IsLooping();
    // The step converts the file's rate to the mixer's fixed 44100 Hz.
    voice_.SetRate(format->samples_per_sec, SoundMixer::kRate);
    // Zero frames are refused before Register, so the mixer is never handed an empty voice by this
    // path.
    if (voice_.frames == 0)
        return false;
    Register();
    return true;
}

void SoundObjectSdl::Register()
{
    DeviceLock lock(device_);
    device_.Mixer().Add(&voice_);
    registered_ = true;
}

bool SoundObjectSdl::Play()
{
    DeviceLock lock(device_);
    voice_.playing = true;
    return true;
}

bool SoundObjectSdl::Stop()
{
    DeviceLock lock(device_);
    // The position is kept, so Play continues from the same frame.
    voice_.playing = false;
    return true;
}

bool SoundObjectSdl::Rewind()
{
    DeviceLock lock(device_);
    voice_.position = 0;
    return true;
}

void SoundObjectSdl::SetVolume(float volume)
{
    // A volume of 0.5 becomes -301 mB, which becomes 10^(-301/2000), about 0.707.
    amplitude_ = MillibelsToAmplitude(VolumeToMillibels(volume));
    ApplyGains();
}

void SoundObjectSdl::SetPan(float pan)
{
    // A pan of 0.5 becomes trunc(1.5 × 0.5 × 20000) - 10000 = 5000 mB, so the left gain is
    // 10^(-2.5), about 0.0032, and the right gain stays 1.
    ChannelGains gains = PanToGains(PanToMillibels(pan));
    pan_left_ = gains.left;
    pan_right_ = gains.right;
    ApplyGains();
}

void SoundObjectSdl::ApplyGains()
{
    DeviceLock lock(device_);
    voice_.gain_left = amplitude_ * pan_left_;
    voice_.gain_right = amplitude_ * pan_right_;
}

bool SoundObjectSdl::IsPlaying() const
{
    DeviceLock lock(device_);
    return voice_.playing;
}

}  // namespace Tov
