/*
 * Opens the sound file at the data path; a null file means the load failed.
 */
#include "presentation/resource/sound_resource.h"

#include "engine/core/data_path.h"

bool SoundResource::Load(const std::string& path)
{
    file_ = Tov::SoundFile::Create(DataPath(path));
    return file_ != nullptr;
}
