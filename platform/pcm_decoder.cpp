/*
 * Decodes an Ogg Vorbis file through libvorbisfile into 16-bit signed little-endian PCM.
 * OpenOggDecoder opens the file with the regular-file checks, hands the stream to ov_open and
 * returns the decoder only when that and ov_info succeed; opened_ records whether ov_clear is owed
 * at destruction.
 */
#include "platform/pcm_decoder.h"

#include "platform/regular_file.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <vorbis/vorbisfile.h>

namespace platform {
namespace {

constexpr int kLittleEndian = 0;
constexpr int kSixteenBits = 2;
constexpr int kSigned = 1;

class OggDecoder final : public PcmDecoder {
public:
    ~OggDecoder() override
    {
        if (opened_)
            ov_clear(&file_);
    }

    // ov_open takes the stream over: ov_clear closes it, and so does a failed open here.
    bool Open(const std::string& path)
    {
        std::FILE* stream = OpenRegularFile(path);
        if (!stream)
            return false;
        if (ov_open(stream, &file_, nullptr, 0) != 0) {
            std::fclose(stream);
            return false;
        }
        // Set before ov_info is checked, so that a decoder dropped because info is null still has
        // its file cleared by the destructor.
        opened_ = true;
        vorbis_info* info = ov_info(&file_, 0);
        if (!info)
            return false;
        channels_ = info->channels;
        // The rate is a long; it is clamped into int, so a negative rate becomes 0.
        rate_ = static_cast<int>(std::clamp<long>(info->rate, 0, std::numeric_limits<int>::max()));
        return true;
    }

    int Channels() const override { return channels_; }
    int Rate() const override { return rate_; }

    bool LinksShareFormat() const override
    {
        // ov_info and ov_streams take a non-const file but change nothing.
        auto* file = const_cast<OggVorbis_File*>(&file_);
        const vorbis_info* first = ov_info(file, 0);
        // Each later link is compared with link 0; a stream of one link gives true, and a null
        // info on either side gives false.
        for (long link = 1; link < ov_streams(file); ++link) {
            const vorbis_info* info = ov_info(file, static_cast<int>(link));
            if (!first || !info || info->channels != first->channels || info->rate != first->rate)
                return false;
        }
        return true;
    }

    int Read(char* out, int max_bytes) override
    {
        // The link number ov_read reports is not used; format changes between links are checked
        // through LinksShareFormat instead.
        int section = 0;
        long result = ov_read(&file_, out, max_bytes, kLittleEndian, kSixteenBits, kSigned, &section);
        // OV_HOLE is tested first because it is negative too, yet marks a gap after which reading
        // may go on.
        if (result == OV_HOLE)
            return kHole;
        if (result < 0)
            return kError;
        return static_cast<int>(result);
    }

    // Seeks to time 0; fails with a nonzero result when the stream cannot seek.
    bool Rewind() override { return ov_time_seek(&file_, 0.0) == 0; }

private:
    OggVorbis_File file_{};
    bool opened_ = false;
    int channels_ = 0;
    int rate_ = 0;
};

}  // namespace

std::unique_ptr<PcmDecoder> OpenOggDecoder(const std::string& path)
{
    // When Open fails, the unique_ptr destroys the decoder here.
    auto decoder = std::make_unique<OggDecoder>();
    if (!decoder->Open(path))
        return nullptr;
    return decoder;
}

}  // namespace platform
