/*
 * Lists the game's music tracks three ways (every track, the tracks under a fight, the boss-fight
 * tracks, each list a subset of the one before), builds the paths of a track's Ogg file and score
 * under QUILL_SOURCE_DIR, decodes a file into interleaved 16-bit samples, and finds the largest
 * frame-to-frame step over a span. Decode passes on only stereo, so callers that index frame * 2 +
 * channel get two channels or an empty vector.
 */
#include "tests/unit/tools/music_tracks.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/pcm_decoder.h"

namespace music_tracks {

const char* const kNames[15] = {"Title",     "Ancient", "Arsenal",   "Eschata",   "Relict",   "BossBattle",
                                 "JetKnight", "Autha",   "Esperanza", "FinalBoss", "Tutorial", "Result",
                                 // Area 2 (Arsenal)
                                 "Foundry",   "Mainframe",
                                 // Relict
                                 "Sanctum"};
const char* const kFightNames[12] = {"Ancient", "Arsenal", "Eschata", "Relict", "BossBattle",
                                     "JetKnight", "Autha", "Esperanza", "FinalBoss",
                                     // Area 2 (Arsenal)
                                     "Foundry", "Mainframe",
                                     // Relict
                                     "Sanctum"};
const char* const kBossNames[8] = {"BossBattle", "JetKnight", "Autha", "Esperanza", "FinalBoss",
                                   // Area 2 (Arsenal)
                                   "Foundry", "Mainframe",
                                   // Relict
                                   "Sanctum"};

std::string TrackPath(const std::string& name)
{
    return std::string(QUILL_SOURCE_DIR) + "/Data/Music/" + name + ".ogg";
}

std::string ScorePath(const std::string& name)
{
    return std::string(QUILL_SOURCE_DIR) + "/tools/music_maker/scores/" + name + ".txt";
}

// Reads 4096-byte chunks until the decoder reports 0. A negative count drops everything decoded so
// far and returns channel count 0, the same as a file that will not open. The count is in bytes,
// so read / 2 samples are kept.
DecodedOgg DecodeOgg(const std::string& path)
{
    std::unique_ptr<platform::PcmDecoder> decoder = platform::OpenOggDecoder(path);
    DecodedOgg decoded;
    if (!decoder)
        return decoded;
    std::vector<char> bytes(4096);
    for (int read; (read = decoder->Read(bytes.data(), 4096)) != 0;) {
        if (read < 0)
            return {};
        const auto* pcm = reinterpret_cast<const std::int16_t*>(bytes.data());
        decoded.samples.insert(decoded.samples.end(), pcm, pcm + read / 2);
    }
    decoded.channels = decoder->Channels();
    return decoded;
}

// A file that opens but is not stereo gives an empty vector, just as an unreadable one does.
std::vector<std::int16_t> Decode(const std::string& path)
{
    DecodedOgg decoded = DecodeOgg(path);
    return decoded.channels == 2 ? std::move(decoded.samples) : std::vector<std::int16_t>{};
}

// from_frame is raised to 1 so that frame - 1 never wraps: from 0 to 3 measures the steps 0 to 1
// and 1 to 2. Nothing checks to_frame against the vector. The samples are promoted to int, so a
// step of up to 65535 fits.
int LargestStep(const std::vector<std::int16_t>& stereo, std::size_t from_frame, std::size_t to_frame)
{
    int largest = 0;
    for (std::size_t frame = std::max<std::size_t>(from_frame, 1); frame < to_frame; ++frame)
        for (std::size_t channel = 0; channel < 2; ++channel)
            largest = std::max(largest, std::abs(stereo[frame * 2 + channel] - stereo[(frame - 1) * 2 + channel]));
    return largest;
}

}  // namespace music_tracks
