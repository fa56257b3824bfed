/*
 * Builds a texture for the manager's graphics device from the data path, then frees or remakes its
 * device copy when the device is lost or reset.
 */
#include "presentation/resource/texture_resource.h"

#include "engine/core/data_path.h"
#include "presentation/resource/resource_manager.h"

bool TextureResource::Load(const std::string& path)
{
    texture_ = std::make_unique<Texture>();
    GraphicsDevice* device = Manager() ? Manager()->Device() : nullptr;
    return device && texture_->Load(*device, DataPath(path));
}

void TextureResource::OnDeviceLost()
{
    if (texture_)
        texture_->Release();
}

void TextureResource::OnDeviceReset()
{
    if (texture_)
        texture_->Reload();
}
