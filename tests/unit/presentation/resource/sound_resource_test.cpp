/*
 * Checks that SoundResource chooses its loader by file extension, ignoring case. .wav and .wave
 * files load as non-stream sounds and .ogg files load as streams. An unknown extension, content
 * that does not match its extension, or a missing file all fail to load. One manager serves every
 * case, and each loaded sound is released before the next case.
 */
#include "presentation/resource/sound_resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_directory.h"
#include "presentation/resource/resource_manager.h"

namespace {

namespace fs = std::filesystem;

TEST(SoundResource, ChoosesTheFileKindByExtensionIgnoringCase)
{
    ScratchDirectory scratch;
    const fs::path data = fs::path(QUILL_SOURCE_DIR) / "tests/fixtures/data";
    // The fixtures are copied under new names, so only the name differs from a file that loads.
    fs::copy_file(data / "Sound/Beep.wav", "Beep.WAV");
    fs::copy_file(data / "Sound/Beep.wav", "Blip.wave");
    fs::copy_file(data / "Music/Theme.ogg", "Theme.Ogg");
    fs::copy_file(data / "Sound/Beep.wav", "Beep.mp3");
    fs::copy_file(data / "Sound/Beep.wav", "Fake.ogg");  // a WAV named .ogg
    struct Case {
        const char* path;
        bool loads;
        bool stream;
    };
    const Case cases[] = {
        {"Beep.WAV", true, false}, {"Blip.wave", true, false}, {"Theme.Ogg", true, true},
        {"Beep.mp3", false, false}, {"Fake.ogg", false, false}, {"Missing.wav", false, false},
    };
    ResourceManager manager;
    for (const Case& c : cases) {
        SoundResource* sound = manager.LoadOrShare<SoundResource>(c.path);
        ASSERT_EQ(sound != nullptr, c.loads) << c.path;
        if (!sound)
            continue;
        EXPECT_EQ(sound->Get()->IsStream(), c.stream) << c.path;
        sound->Release();
    }
}

}  // namespace
