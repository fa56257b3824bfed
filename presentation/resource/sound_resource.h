#pragma once

#include <memory>
#include <string>

#include "engine/sound/sound_file.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// A sound file in the cache: "wav" or "wave" read whole, "ogg" streamed (case ignored);
// any other extension, or a file that does not load, is no resource.
class SoundResource : public Resource {
public:
    using Payload = Tov::SoundFile;
    static constexpr int kKind = RESOURCE_SOUND;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { file_.reset(); }

    Tov::SoundFile* Get() const { return file_.get(); }

private:
    std::unique_ptr<Tov::SoundFile> file_;
};
