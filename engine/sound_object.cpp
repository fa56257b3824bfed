/*
 * Gives a sound object's format by asking its sound file.
 */
#include "engine/sound_object.h"

#include "engine/sound_file.h"

namespace Tov {

const SoundFormat* SoundObject::GetFormat() const
{
    return file_.GetFormat();
}

}  // namespace Tov
