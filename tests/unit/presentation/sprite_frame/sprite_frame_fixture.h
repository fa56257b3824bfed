#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sound/sound_manager.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "presentation/sprite_frame/sprite_frame_services.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/recording_bone_effect_host.h"
#include "tests/support/recording_sound_device.h"
#include "tests/support/temporary_folder.h"

// The world a sprite frame lives in during a test: the project's Data/ as the working
// directory, a cache on the recording draw device, a sound manager on the recording sound
// device and a recording effect host. Files are loaded from Data/ or from XML texts.
class SpriteFrameTest : public testing::Test {
protected:
    SpriteFrameTest()
        : previous_(std::filesystem::current_path()),
          shared_(std::make_shared<RecordingSoundDevice::Shared>()),
          sounds_([this] { return std::make_unique<RecordingSoundDevice>(shared_); }, nullptr)
    {
        Log::Open((folder_ / "Log.txt").string());
        std::filesystem::current_path(QUILL_SOURCE_DIR);
        sounds_.Init();
    }
    ~SpriteFrameTest() override
    {
        sounds_.DeleteAll();
        for (Resource* resource : loaded_)
            resource->Release();
        std::filesystem::current_path(previous_);
    }

    SpriteFrameServices Services()
    {
        SpriteFrameServices services;
        services.sounds = &sounds_;
        services.effects = &effects_;
        return services;
    }

    const SpriteFrameFile* Load(const std::string& path)
    {
        SpriteFrameResource* resource = cache_.LoadOrShare<SpriteFrameResource>(path);
        if (!resource)
            return nullptr;
        loaded_.push_back(resource);
        return resource->Get();
    }

    // The text as a file of the temporary folder, loaded. Paths inside it name Data/.
    const SpriteFrameFile* LoadText(const std::string& name, const std::string& xml)
    {
        const std::filesystem::path path = folder_.Path() / name;
        WriteFile(path, xml);
        return Load(path.string());
    }

    const SpriteFrameFile* Rig() { return Load("tests/fixtures/data/Sprite/TestRig.xml"); }

    TemporaryFolder folder_;
    std::filesystem::path previous_;
    FakeGraphics graphics_;
    ResourceManager cache_{&graphics_.Device()};
    std::shared_ptr<RecordingSoundDevice::Shared> shared_;
    SoundManager sounds_;
    RecordingBoneEffectHost effects_;
    std::vector<Resource*> loaded_;
};
