#pragma once

#include <string>

#include "engine/graphics/font.h"
#include "presentation/resource/resource_kind.h"
#include "presentation/resource/resource_template.h"

// A bitmap font in the cache; its texture is freed when the device is lost and made again
// from the same file and colour key when the device is reset.
class FontResource : public ResourceTemplate<Tov::Font, RESOURCE_FONT> {
public:
    bool Load(const std::string& path) override;
    void OnDeviceLost() override;
    void OnDeviceReset() override;
};
