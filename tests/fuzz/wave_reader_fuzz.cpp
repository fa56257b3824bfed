// A WAV sound file loaded the way the game loads one: read, checked and converted to 16 bits.
#include "engine/sound/sound_file.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto file = Tov::SoundFile::Create(fuzz::WriteInput(data, size, "Input.wav"));
    if (file && file->GetFormat() && file->GetSize() > 0) {
        // The converted samples must cover the data in full.
        volatile std::int16_t last = file->GetSamples16()[file->GetSize() / file->GetFormat()->block_align *
                                                              file->GetFormat()->channels - 1];
        (void)last;
    }
    return 0;
}
