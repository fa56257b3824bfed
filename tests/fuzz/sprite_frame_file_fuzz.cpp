// Feeds bytes to the sprite-frame reader as the text of a file, then plays the animations
// of the names the seed files use on a live instance for a few frames and draws it, so
// that hostile bone trees, frames and indexes reach the player and the bones too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/matrix.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_file.h"

namespace {

constexpr int kFramesPerAnime = 8;

void Exercise(const SpriteFrameFile& file)
{
    SpriteFrame frame{SpriteFrameServices()};
    frame.Init(&file, Matrix());
    const ShortKey names[] = {"Idle", "Fire", "A", "Move"};
    for (const ShortKey& name : names) {
        frame.Play(name, 2);
        for (int i = 0; i < kFramesPerAnime; ++i) {
            frame.Update(nullptr);
            frame.Draw(Matrix());
        }
    }
    for (int bone = -1; bone <= frame.GetBoneCount(); ++bone) {
        frame.GetBoneCollide(bone);
        frame.SetBonePositionAt(bone, 1, 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    XmlElement document;
    XmlReader reader(document);
    if (!reader.Feed(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    ResourceManager cache;
    SpriteFrameFile file;
    file.Read(document, cache);
    Exercise(file);
    return 0;
}
