#pragma once
// A looping track is heard from its end straight into its start. The codec must leave that
// seam as smooth as the rendered audio: the largest step between neighbouring samples in
// the frames either side of it may grow by the codec's own roughness, no more.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/music_maker/song_renderer.h"

namespace loop_seam {

// Interleaved 16-bit stereo, as the renderer's floats become when written.
std::vector<std::int16_t> Quantised(const StereoSamples& song);

// The largest step around the seam of interleaved stereo, the seam's own step among them.
int LargestStepAroundTheSeam(const std::vector<std::int16_t>& stereo);

// Whether the decoded file plays one pass of the rendered song with a seam no rougher than
// the codec allows; otherwise says why.
bool SeamSurvivesEncoding(const std::vector<std::int16_t>& rendered, const std::vector<std::int16_t>& decoded,
    std::string& why);

// The interleaved stereo of an Ogg Vorbis file, empty when it cannot be read or is not stereo.
std::vector<std::int16_t> DecodeStereoOgg(const std::string& path);

}  // namespace loop_seam
