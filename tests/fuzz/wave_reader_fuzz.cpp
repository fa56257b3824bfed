// A WAV sound file loaded the way the game loads one (read, checked, converted to 16 bits),
// then played through the mixer for a moment at its own rate.
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_mixer.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto file = Tov::SoundFile::Create(fuzz::WriteInput(data, size, "Input.wav"));
    if (!file || !file->GetFormat())
        return 0;
    const Tov::SoundFormat& format = *file->GetFormat();
    Tov::MixerVoice voice;
    voice.samples = file->GetSamples16();
    voice.frames = file->GetSize() / format.block_align;
    voice.channels = format.channels;
    voice.loop = size % 2 == 0;
    voice.playing = true;
    voice.SetRate(format.samples_per_sec, Tov::SoundMixer::kRate);
    Tov::SoundMixer mixer;
    mixer.Add(&voice);
    std::vector<std::int16_t> out(2 * 512);
    mixer.Mix(out.data(), 512);
    return 0;
}
