/*
 * Loads a font through the cache's graphics device and frees or rebuilds its texture around device
 * loss.
 */
#include "presentation/resource/font_resource.h"

#include "engine/graphics/texture.h"
#include "presentation/resource/resource_manager.h"

bool FontResource::Load(const std::string& path)
{
    payload_ = std::make_unique<Tov::Font>();
    GraphicsDevice* device = Manager() ? Manager()->Device() : nullptr;
    // Without a device the font object is made but left unloaded, and Load fails.
    return device && payload_->Load(*device, path);
}

void FontResource::OnDeviceLost()
{
    if (payload_ && payload_->GetTexture())
        payload_->GetTexture()->Release();
}

void FontResource::OnDeviceReset()
{
    if (payload_ && payload_->GetTexture())
        payload_->GetTexture()->Reload();
}
