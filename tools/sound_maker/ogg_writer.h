#pragma once

#include <string>
#include <vector>

// Encodes mono samples (-1 to 1) as stereo Ogg Vorbis at the given VBR quality (-0.1 to 1).
// The stream's serial number is fixed, so the same samples give the same file.
bool WriteOgg(const std::string& path, int rate, const std::vector<float>& samples, float quality);

// The same with a left and a right channel of equal length.
bool WriteOggStereo(const std::string& path, int rate, const std::vector<float>& left, const std::vector<float>& right,
                    float quality);
