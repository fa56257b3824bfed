#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The game's music tracks as the tests read them.
namespace music_tracks {

extern const char* const kNames[15];
extern const char* const kFightNames[12];  // the tracks that play under a fight
extern const char* const kBossNames[8];   // the tracks of the boss fights

std::string TrackPath(const std::string& name);
std::string ScorePath(const std::string& name);

// A whole Ogg Vorbis file decoded: 16-bit samples interleaved, and their channel count
// (0 and no samples if it cannot be read).
struct DecodedOgg {
    std::vector<std::int16_t> samples;
    int channels = 0;
};
DecodedOgg DecodeOgg(const std::string& path);

// The whole decoded track, 16-bit stereo interleaved; empty if it cannot be read.
std::vector<std::int16_t> Decode(const std::string& path);

// The largest change from one frame to the next on either side, over frames from..to-1.
int LargestStep(const std::vector<std::int16_t>& stereo, std::size_t from_frame, std::size_t to_frame);

}  // namespace music_tracks
