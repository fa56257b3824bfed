/*
 * Encodes float samples into an Ogg Vorbis file with libvorbis. WriteOggStereo sets up the encoder
 * and writes the three header packets onto their own pages. It then feeds the samples in blocks of
 * 1024, turning each analysed block into packets and pages as it goes. Finally it signals the end
 * of the stream and flushes. Encoder frees the library state in the reverse order of setup on
 * every return, and mono passes the same samples to both channels.
 */
#include "tools/sound_maker/ogg_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace {

constexpr int kSerialNumber = 7;
constexpr long kBlock = 1024;

struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised. Info and comment are set up first, so they
    // are cleared whether or not this is set.
    bool started = false;

    ~Encoder()
    {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool WritePages(Encoder& encoder, std::FILE* file, bool flush)
{
    ogg_page page;
    // pageout emits only full pages, while flush forces out whatever is buffered. Flushing after
    // the headers makes the audio start on a fresh page.
    while (flush ? ogg_stream_flush(&encoder.stream, &page) : ogg_stream_pageout(&encoder.stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) !=
                static_cast<std::size_t>(page.body_len))
            return false;
    }
    return true;
}

bool DrainBlocks(Encoder& encoder, std::FILE* file)
{
    ogg_packet packet;
    // Each ready block goes through the bitrate manager, which can release several packets or
    // none, so packets are drained in an inner loop.
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet)) {
            ogg_stream_packetin(&encoder.stream, &packet);
            if (!WritePages(encoder, file, false))
                return false;
        }
    }
    return true;
}

}  // namespace

bool WriteOgg(const std::string& path, int rate, const std::vector<float>& samples, float quality)
{
    return WriteOggStereo(path, rate, samples, samples, quality);
}

bool WriteOggStereo(const std::string& path, int rate, const std::vector<float>& left, const std::vector<float>& right,
                    float quality)
{
    // Channels of different lengths fail before anything is set up.
    if (left.size() != right.size())
        return false;
    Encoder encoder;
    vorbis_info_init(&encoder.info);
    vorbis_comment_init(&encoder.comment);
    // Quality is clamped to the range -0.1 to 1.0. Any nonzero result, such as one for a rate the
    // encoder rejects, fails.
    if (vorbis_encode_init_vbr(&encoder.info, 2, rate, std::clamp(quality, -0.1f, 1.0f)) != 0)
        return false;
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    ogg_stream_init(&encoder.stream, kSerialNumber);
    encoder.started = true;

    // The file is opened only after the encoder is set up, and the unique_ptr closes it on every
    // return.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &header);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    if (!WritePages(encoder, file.get(), true))
        return false;

    for (std::size_t at = 0; at < left.size(); at += kBlock) {
        // The last block may be short. For example, 2500 samples go in as 1024, 1024 and 452.
        const long count = static_cast<long>(std::min<std::size_t>(kBlock, left.size() - at));
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, count);
        for (long i = 0; i < count; ++i) {
            buffer[0][i] = std::clamp(left[at + static_cast<std::size_t>(i)], -1.0f, 1.0f);
            buffer[1][i] = std::clamp(right[at + static_cast<std::size_t>(i)], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        if (!DrainBlocks(encoder, file.get()))
            return false;
    }
    // Writing zero samples marks the end of the stream, so the remaining blocks come out. The
    // closing flush then writes the last partial page.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    return DrainBlocks(encoder, file.get()) && WritePages(encoder, file.get(), true);
}
