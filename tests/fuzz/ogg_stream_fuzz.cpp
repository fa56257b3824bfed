// An Ogg Vorbis sound file loaded and streamed the way a looping voice streams it: a few
// fills of an odd-sized buffer, through the rewind at the end.
#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound_file.h"
#include "tests/fuzz/fuzz_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto file = Tov::SoundFile::Create(fuzz::WriteInput(data, size, "Input.ogg"));
    if (!file)
        return 0;
    Tov::OggStream stream;
    if (!stream.Open(*file))
        return 0;
    Tov::StreamBuffer buffer;
    buffer.data.resize(8195);
    for (int fill = 0; fill < 4; ++fill) {
        stream.Decode(buffer, fill % 2 == 0);
        if (buffer.end)
            break;
    }
    return 0;
}
