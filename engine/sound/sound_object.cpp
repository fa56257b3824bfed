/*
 * Answers the format query from the file; the streamed voices override it.
 */
#include "engine/sound/sound_object.h"

#include "engine/sound/sound_file.h"

namespace Tov {

const SoundFormat* SoundObject::GetFormat() const
{
    return file_.GetFormat();
}

}  // namespace Tov
