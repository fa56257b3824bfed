// A sprite-frame file from any bytes, loaded through the cache; then the animations of the
// names the seed files use are played on a live instance for a few frames and drawn, so
// that hostile bone trees, frames and indexes reach the player and the bones too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/matrix.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int kFramesPerAnime = 8;
constexpr int kEditedBones = 64;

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
    // A setter places the bone's whole subtree again, so on a deep file one setter per
    // bone would cost the square of the bones: a spread of them stands for all.
    const int count = frame.GetBoneCount();
    const int stride = count / kEditedBones + 1;
    for (int bone = -1; bone <= count; ++bone) {
        frame.GetBoneCollide(bone);
        if (bone < 0 || bone >= count || bone % stride == 0)
            frame.SetBonePositionAt(bone, 1, 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteInput(data, size, "fuzz.xml");
    ResourceManager cache;
    if (SpriteFrameResource* resource = cache.LoadOrShare<SpriteFrameResource>(path)) {
        Exercise(*resource->Get());
        resource->Release();
    }
    return 0;
}
