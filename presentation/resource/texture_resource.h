#pragma once

#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "presentation/resource/resource.h"
#include "presentation/resource/resource_kind.h"

// A texture file in the cache. It keeps the graphics device's colour key of its first load,
// frees its device copy when the device is lost and makes it again from the same file and
// key when the device is reset.
class TextureResource : public Resource {
public:
    using Payload = Texture;
    static constexpr int kKind = RESOURCE_TEXTURE;

    bool Load(const std::string& path) override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;
    void DestroyPayload() override { texture_.reset(); }

    Texture* Get() const { return texture_.get(); }

private:
    std::unique_ptr<Texture> texture_;
};
