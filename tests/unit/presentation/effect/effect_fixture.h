#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/draw_list.h"
#include "engine/sound/sound_manager.h"
#include "presentation/effect/effect_instance.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_particle.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/recording_draw_device.h"
#include "tests/support/recording_sound_device.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/sound_test_files.h"

// Effects loaded from texts written into a scratch folder, played by a manager on the
// recording draw and sound devices. The scratch folder links the game's Data/ folder and
// holds a short tone, "Ping.wav".
class EffectFixture : public testing::Test {
protected:
    // A texture list and two pieces every test file may use: "Dot" the whole 32 x 32 dot,
    // "Half" its 16 x 16 upper-left quarter.
    static constexpr const char* kTexAndPieces =
        "<Tex><T Path=\"Data/Texture/Particle.png\" /></Tex>"
        "<Piece><Rect Name=\"Dot\" Tex=\"Particl\" Rect=\"0,0,32,32\" />"
        "<Rect Name=\"Half\" Tex=\"Particl\" Rect=\"0,0,16,16\" /></Piece>";

    EffectFixture()
    {
        Log::Open("Log.txt");
        std::filesystem::create_directory_symlink(std::string(QUILL_SOURCE_DIR) + "/Data", "Data");
        sound_test::WaveSpec ping;
        ping.data = sound_test::Pcm16Bytes(sound_test::Sine(440, 44100, 4410, 1));
        sound_test::WriteFile("Ping.wav", sound_test::WaveBytes(ping));
        sounds.Init();
    }

    ~EffectFixture() override { ReleaseFiles(); }

    // Clears the manager first, as the game root does, then gives the files back.
    void ReleaseFiles()
    {
        effects.Clear();
        for (Resource* resource : held_)
            resource->Release();
        held_.clear();
    }

    // Writes the text inside a root element to name (".xml" added) and loads it as an
    // effect; null when it does not load.
    const EffectFile* Load(const std::string& name, const std::string& text)
    {
        WriteFile(name + ".xml", "<?xml version=\"1.0\"?>\n<EffectFile>" + text + "</EffectFile>\n");
        EffectResource* resource = resources.LoadOrShare<EffectResource>(name + ".xml");
        if (resource == nullptr)
            return nullptr;
        held_.push_back(resource);
        return resource->Get();
    }

    // The identity moved to (x, y).
    static Matrix At(float x, float y)
    {
        Matrix matrix;
        matrix.m[6] = x;
        matrix.m[7] = y;
        return matrix;
    }

    // One effect file holding the texture list, the pieces and the given root children.
    const EffectFile* LoadBody(const std::string& body) { return Load("Fx", kTexAndPieces + body); }

    // One frame of the game's order: update, then the drawing. Returns how many quads, strips
    // and lines reached the draw device.
    int Frame()
    {
        effects.Update();
        return DrawOnly();
    }

    int DrawOnly()
    {
        effects.Draw();
        fake.device->records.clear();
        DrawList::Current()->Flush(fake.Device());
        const int drawn = fake.device->Count(platform::RecordingDrawDevice::Call::Draw);
        fake.device->records.clear();
        return drawn;
    }

    std::vector<std::string> SoundCalls()
    {
        std::vector<std::string> calls;
        calls.swap(sound_shared->calls);
        return calls;
    }

    ScratchDirectory scratch;
    FakeGraphics fake;
    ResourceManager resources{&fake.Device()};
    std::shared_ptr<RecordingSoundDevice::Shared> sound_shared = std::make_shared<RecordingSoundDevice::Shared>();
    SoundManager sounds{[this] { return std::make_unique<RecordingSoundDevice>(sound_shared); }, nullptr};
    EffectManager effects{&sounds};

private:
    std::vector<Resource*> held_;
};
