#pragma once

#include "engine/sound/sound_format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tov {

// A WAV file in memory: a RIFF form of type "WAVE" holding a "fmt " chunk and, after it, a
// "data" chunk; other chunks are skipped, and every chunk of odd size is followed by one pad
// byte. Of the "fmt " chunk (16 bytes at least) the first 18 bytes are kept; a shorter chunk
// leaves the extra size 0. Only PCM is taken (or extensible PCM, whose sub-format is read from
// a chunk of 40 bytes or more): 1 or 2 channels, 8 or 16 bits, a rate of 1,000 to 384,000 Hz and a block
// align of channels × bytes per sample. A form or chunk that claims more bytes than the
// file holds, a missing chunk and an empty "data" chunk are refused; sample data that ends
// inside a frame is cut to whole frames.
struct WaveContents {
    SoundFormat format;
    std::vector<std::uint8_t> data;
};

struct WaveReadResult {
    std::optional<WaveContents> contents;
    std::string error;  // why the file was refused, for the log
};

WaveReadResult ReadWave(std::span<const std::uint8_t> file);

}  // namespace Tov
