#pragma once

#include <vector>

#include "tools/music_maker/score.h"

struct StereoSamples {
    std::vector<float> left;
    std::vector<float> right;
};

// Plays a score into exactly one pass of its song, as a loop: whatever rings on past the
// end (a note's release, a drum's tail, the echo) is added back onto the start, so the last
// sample runs on into the first as it would into a second pass. Notes hold until the next
// note or silence of their pattern, or the end of their section. The mix is scaled so its
// peak is the score's.
StereoSamples RenderSong(const Score& score);
