#pragma once

#include <memory>
#include <string>

#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

// A sprite-frame file in the cache; it loads the textures, fonts and sounds it names
// through the same cache.
class SpriteFrameResource : public Resource {
public:
    using Payload = SpriteFrameFile;
    static constexpr int kKind = RESOURCE_SPRITE_FRAME;

    bool Load(const std::string& path) override;
    void DestroyPayload() override { file_.reset(); }

    SpriteFrameFile* Get() const { return file_.get(); }

private:
    std::unique_ptr<SpriteFrameFile> file_;
};
