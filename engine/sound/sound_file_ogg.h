#pragma once

#include "engine/sound/sound_file.h"

namespace Tov {

// An Ogg Vorbis file, streamed by each voice that plays it. Load opens the file once to
// make sure it is an Ogg Vorbis stream of 1 or 2 channels, so a bad file fails here and not
// when it is first played.
class SoundFileOgg final : public SoundFile {
public:
    bool IsStream() const override { return true; }

protected:
    bool Load() override;
};

}  // namespace Tov
