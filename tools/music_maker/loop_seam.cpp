/*
 * Checks that encoding does not roughen a looping track's seam. The rendered floats become
 * interleaved 16-bit stereo. The decoded Ogg file is read the same way. Both are measured by their
 * largest sample step across the wrap from end to start, and then compared.
 */
#include "tools/music_maker/loop_seam.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/pcm_decoder.h"

namespace loop_seam {
namespace {

// Frames on each side of the seam: under a millisecond, so only the seam's own neighbourhood.
constexpr std::size_t kAround = 32;
// The codec's own roughness: a step a little larger than the music's, by a factor and a few
// quantisation steps of its noise.
constexpr double kCodecFactor = 1.15;
// For example, a clean seam step of 1000 allows a decoded step of up to 1000·1.15 + 8 = 1158.
constexpr int kCodecNoise = 8;

}  // namespace

std::vector<std::int16_t> Quantised(const StereoSamples& song)
{
    std::vector<std::int16_t> stereo;
    stereo.reserve(song.left.size() * 2);
    // `song.right` must hold at least as many samples as `song.left`.
    for (std::size_t i = 0; i < song.left.size(); ++i)
        for (float sample : {song.left[i], song.right[i]})
            stereo.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    return stereo;
}

int LargestStepAroundTheSeam(const std::vector<std::int16_t>& stereo)
{
    // Anything under 64 frames gives 0, so the end and start windows never overlap.
    if (stereo.size() < kAround * 4)
        return 0;
    // `around` holds the last 32 frames and then the first 32, so the seam's own step falls
    // between frames 31 and 32.
    std::vector<std::int16_t> around(stereo.end() - static_cast<std::ptrdiff_t>(kAround * 2), stereo.end());
    around.insert(around.end(), stereo.begin(), stereo.begin() + static_cast<std::ptrdiff_t>(kAround * 2));
    int largest = 0;
    for (std::size_t frame = 1; frame < kAround * 2; ++frame)
        for (std::size_t channel = 0; channel < 2; ++channel)
            largest = std::max(largest, std::abs(around[frame * 2 + channel] - around[(frame - 1) * 2 + channel]));
    return largest;
}

bool SeamSurvivesEncoding(const std::vector<std::int16_t>& rendered, const std::vector<std::int16_t>& decoded,
    std::string& why)
{
    // A different frame count means the file is not one exact pass of the song, so its seam cannot
    // be compared.
    if (decoded.size() != rendered.size()) {
        why = "the file is not one pass of its score (" + std::to_string(decoded.size() / 2) + " frames against " +
            std::to_string(rendered.size() / 2) + ")";
        return false;
    }
    const int clean = LargestStepAroundTheSeam(rendered);
    const int heard = LargestStepAroundTheSeam(decoded);
    if (heard > clean * kCodecFactor + kCodecNoise) {
        why = "the encoding roughens the loop's seam: it steps by " + std::to_string(heard) +
            " where the rendered loop steps by " + std::to_string(clean);
        return false;
    }
    return true;
}

std::vector<std::int16_t> DecodeStereoOgg(const std::string& path)
{
    std::unique_ptr<platform::PcmDecoder> decoder = platform::OpenOggDecoder(path);
    if (!decoder || decoder->Channels() != 2)
        return {};
    std::vector<std::int16_t> stereo;
    std::vector<char> bytes(4096);
    // `Read` returns a byte count: 0 ends the stream, and a negative value discards everything
    // read so far.
    for (int read; (read = decoder->Read(bytes.data(), static_cast<int>(bytes.size()))) != 0;) {
        if (read < 0)
            return {};
        const auto* pcm = reinterpret_cast<const std::int16_t*>(bytes.data());
        stereo.insert(stereo.end(), pcm, pcm + read / 2);
    }
    return stereo;
}

}  // namespace loop_seam
