/*
 * Builds a voice for a file by asking the derived device for a streamed or memory voice, and hands
 * it out only after its Create succeeds.
 */
#include "engine/sound/sound_device.h"

#include "engine/sound/sound_file.h"
#include "engine/sound/sound_object.h"

namespace Tov {

std::unique_ptr<SoundObject> SoundDevice::CreateVoice(const SoundFile* file, bool loop)
{
    if (!file)
        return nullptr;
    std::unique_ptr<SoundObject> voice = file->IsStream() ? MakeStreamVoice(*file, loop) : MakeVoice(*file, loop);
    if (!voice || !voice->Create())
        return nullptr;
    return voice;
}

}  // namespace Tov
