/*
 * Plays a whole sound file through one AlOutput voice. Create builds a voice matching the file's
 * format, uploads the file's bytes once and sets looping. The other methods forward to that voice.
 * Stop pauses, so a later Play resumes where the sound left off.
 */
#include "engine/sound/sound_object_openal.h"

#include "engine/sound/sound_file.h"
#include "engine/sound/sound_volume.h"
#include "platform/al_output.h"

namespace Tov {

SoundObjectOpenAl::SoundObjectOpenAl(platform::AlOutput& output, const SoundFile& file, bool loop)
    : SoundObject(file, loop), output_(output)
{
}

SoundObjectOpenAl::~SoundObjectOpenAl() = default;

bool SoundObjectOpenAl::MakeSource(const SoundFormat& format)
{
    source_ = output_.CreateVoice(format.channels, format.bits_per_sample, static_cast<int>(format.samples_per_sec));
    return source_ != nullptr;
}

bool SoundObjectOpenAl::Create()
{
    const SoundFormat* format = GetFormat();
    // Each refusal leaves source_ unset or unfilled; Create must succeed before Play, Stop,
    // Rewind, SetVolume or IsPlaying are called.
    if (!format || !GetFile().GetData() || GetFile().GetSize() == 0 || !MakeSource(*format))
        return false;
    if (!source_->SetStaticData(GetFile().GetData(), GetFile().GetSize()))
        return false;
    source_->SetLooping(IsLooping());
    return true;
}

bool SoundObjectOpenAl::Play()
{
    return source_->Play();
}

bool SoundObjectOpenAl::Stop()
{
    return source_->Pause();
}

bool SoundObjectOpenAl::Rewind()
{
    return source_->Rewind();
}

void SoundObjectOpenAl::SetVolume(float volume)
{
    // The factor is clamped to [0, 1] (NaN is 0) and used as the gain directly, without the
    // millibel conversion the mixer voice uses.
    source_->SetGain(ClampVolume(volume));
}

bool SoundObjectOpenAl::IsPlaying() const
{
    return source_->IsPlaying();
}

}  // namespace Tov
