// Plays the game's music from text scores (score.h) into looping stereo Ogg Vorbis.
//   quill_music_maker SCORE.txt OUT.ogg [QUALITY]
// QUALITY is the Vorbis VBR quality, -0.1 to 1 (default 0). A song must last 60 to 150
// seconds before it loops. The same score gives the same bytes. The written file is read
// back: one whose loop seam the encoding roughened is refused.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/music_maker/loop_seam.h"
#include "tools/music_maker/score.h"
#include "tools/music_maker/song_renderer.h"
#include "tools/sound_maker/ogg_writer.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: quill_music_maker SCORE.txt OUT.ogg [QUALITY]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Score score;
    std::string error;
    if (!in || !ReadScore(text, score, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], in ? error.c_str() : "cannot read");
        return 2;
    }
    const double seconds = score.SongSteps() * score.StepSeconds();
    if (seconds < 60.0 || seconds > 150.0) {
        std::fprintf(stderr, "%s: the song lasts %.1f seconds, not 60 to 150\n", argv[1], seconds);
        return 2;
    }
    float quality = 0.0f;
    if (argc == 4) {
        const std::string q = argv[3];
        auto [end, failed] = std::from_chars(q.data(), q.data() + q.size(), quality);
        if (failed != std::errc() || end != q.data() + q.size()) {
            std::fprintf(stderr, "not a quality: %s\n", argv[3]);
            return 2;
        }
    }
    const StereoSamples song = RenderSong(score);
    if (!WriteOggStereo(argv[2], synth::kRate, song.left, song.right, quality)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::string why;
    if (!loop_seam::SeamSurvivesEncoding(loop_seam::Quantised(song), loop_seam::DecodeStereoOgg(argv[2]), why)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], why.c_str());
        return 1;
    }
    return 0;
}
