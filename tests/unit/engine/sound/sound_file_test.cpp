/*
 * Tests Tov::SoundFile: how KindOf picks a kind from the last extension of a path, and what Create
 * keeps for WAV and Ogg files written into a TempDir. It also covers the key taken from the base
 * name and the conversion of 8-bit samples. Paths that cannot be loaded must give no object and a
 * log line.
 */
#include "engine/core/log.h"
#include "engine/sound/sound_file.h"

#include "tests/support/sound_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>


namespace {

using Kind = Tov::SoundFile::Kind;

TEST(SoundFile, TellsItsKindByTheExtensionIgnoringCase)
{
    // Only the final extension counts, in any letter case. ".WAVE" is a Wave, while "Shot.wav.bak"
    // and a dot in a folder name give None.
    struct Case {
        const char* path;
        Kind kind;
    } cases[] = {
        {"Data/Sound/Shot.wav", Kind::Wave}, {"Data/Sound/Shot.WAVE", Kind::Wave},
        {"Data/Sound/Bgm.ogg", Kind::Ogg},   {"Data/Sound/Bgm.OgG", Kind::Ogg},
        {"Data/Sound/Bgm.mp3", Kind::None},  {"Data/Sound/Shot", Kind::None},
        {"Data/Sound.d/Shot", Kind::None},   {"Data/Sound/Shot.wav.bak", Kind::None},
        {"Shot.", Kind::None},               {"", Kind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tov::SoundFile::KindOf(c.path), c.kind) << c.path;
}

TEST(SoundFile, KeysTheFileByTheFirstSevenCharactersOfItsBaseName)
{
    sound_test::TempDir dir;
    sound_test::WaveSpec spec;
    spec.data = sound_test::Pcm16Bytes(sound_test::Sine(440, 44100, 100, 1));
    sound_test::WriteFile(dir.Path() / "Explosion.Big.wav", sound_test::WaveBytes(spec));
    std::unique_ptr<Tov::SoundFile> file = Tov::SoundFile::Create(dir.File("Explosion.Big.wav"));
    ASSERT_TRUE(file);
    // The base name "Explosion.Big" is cut to seven characters, so the key never reaches the later
    // dot.
    EXPECT_EQ(file->GetKey(), ShortKey("Explosi"));
    EXPECT_FALSE(file->IsStream());
    // 100 mono samples of 2 bytes make 200 bytes.
    EXPECT_EQ(file->GetSize(), 200u);
}

TEST(SoundFile, ConvertsEightBitSamplesToSixteenOnceAtLoad)
{
    sound_test::TempDir dir;
    sound_test::WaveSpec spec;
    spec.bits = 8;
    spec.rate = 22050;
    spec.data = {0, 64, 128, 192, 255};
    sound_test::WriteFile(dir.Path() / "Tick.wav", sound_test::WaveBytes(spec));
    std::unique_ptr<Tov::SoundFile> file = Tov::SoundFile::Create(dir.File("Tick.wav"));
    ASSERT_TRUE(file);
    const std::int16_t* samples = file->GetSamples16();
    std::vector<std::int16_t> got(samples, samples + 5);
    // Each unsigned byte becomes (value − 128) × 256: 0 gives −32768, 64 gives −16384 and 255
    // gives 32512.
    EXPECT_EQ(got, (std::vector<std::int16_t>{-32768, -16384, 0, 16384, 32512}));
}

TEST(SoundFile, FilesThatDoNotLoadGiveNoSoundFileAndALogLine)
{
    sound_test::TempDir dir;
    Log::Open(dir.File("Log.txt"));
    // Headers cut short, so the files exist but cannot be parsed.
    sound_test::WriteFile(dir.Path() / "Broken.wav", {'R', 'I', 'F', 'F', 0, 0});
    sound_test::WriteFile(dir.Path() / "Broken.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});
    // Each name must appear in the log, so every failure is logged with its path.
    const char* paths[] = {"Missing.wav", "Missing.ogg", "Broken.wav", "Broken.ogg"};
    for (const char* name : paths)
        EXPECT_FALSE(Tov::SoundFile::Create(dir.File(name))) << name;
    std::string log = ReadFile(dir.File("Log.txt"));
    for (const char* name : paths)
        EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST(SoundFile, AFolderADeviceOrAPathWithANulByteIsNoSoundFile)
{
    sound_test::TempDir dir;
    Log::Open(dir.File("Log.txt"));
    sound_test::WaveSpec spec;
    spec.data = sound_test::Pcm16Bytes(sound_test::Sine(440, 44100, 100, 1));
    sound_test::WriteFile(dir.Path() / "Shot.wav", sound_test::WaveBytes(spec));
    sound_test::WriteOgg(dir.Path() / "Theme.ogg", sound_test::Sine(440, 44100, 441, 1), 1, 44100);
    std::filesystem::create_directory(dir.Path() / "x.wav");
    std::filesystem::create_directory(dir.Path() / "x.ogg");
    // Links to /dev/zero put a device that reads zeros without end behind a sound extension.
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.wav");
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.ogg");
    // If the string were cut at the NUL, these paths would name the real Shot.wav or Theme.ogg, so
    // Create must refuse them rather than load those files.
    const std::string nul(1, '\0');
    const std::string paths[] = {dir.File("x.wav"), dir.File("x.ogg"), dir.File("zero.wav"), dir.File("zero.ogg"),
                                 dir.File("Shot.wav") + nul + ".wav", dir.File("Theme.ogg") + nul + ".ogg"};
    for (const std::string& path : paths)
        EXPECT_FALSE(Tov::SoundFile::Create(path)) << path;
    EXPECT_NE(ReadFile(dir.File("Log.txt")).find("x.wav]: not a regular file"), std::string::npos);
}

TEST(SoundFile, AnOggFileIsAStreamThatIsCheckedAtLoad)
{
    sound_test::TempDir dir;
    sound_test::WriteOgg(dir.Path() / "Theme.ogg", sound_test::Sine(440, 44100, 4410, 2), 2, 44100);
    std::unique_ptr<Tov::SoundFile> file = Tov::SoundFile::Create(dir.File("Theme.ogg"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->IsStream());
    EXPECT_EQ(file->GetKey(), ShortKey("Theme"));
    EXPECT_EQ(file->GetData(), nullptr);
}

}  // namespace
