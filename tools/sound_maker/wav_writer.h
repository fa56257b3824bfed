#pragma once

#include <string>
#include <vector>

// Writes mono samples (-1 to 1, clamped) as a RIFF "WAVE" file: a 16-byte "fmt " chunk
// (PCM, 1 channel, 16 bits) and one "data" chunk, little-endian.
bool WriteWav(const std::string& path, int rate, const std::vector<float>& samples);
