// Synthesises the game's sound effects, one definition each (game_effects.cpp).
//   quill_sfx_maker OUT_FOLDER       every effect, as OUT_FOLDER/<Name>.wav
//   quill_sfx_maker OUT_FOLDER NAME  one of them
// 16-bit mono WAV at 44100 Hz; the same definitions give the same bytes.
#include <cstdio>
#include <string>

#include "tools/sfx_maker/layer.h"
#include "tools/sound_maker/wav_writer.h"
#include "tools/synth/oscillator.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: quill_sfx_maker OUT_FOLDER [NAME]\n");
        return 2;
    }
    const std::string folder = argv[1];
    int written = 0;
    for (const EffectDefinition& effect : GameEffects()) {
        if (argc == 3 && effect.name != argv[2])
            continue;
        const std::string path = folder + "/" + effect.name + ".wav";
        if (!WriteWav(path, synth::kRate, RenderEffect(effect))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    if (written == 0) {
        std::fprintf(stderr, "no effect is named %s\n", argv[2]);
        return 2;
    }
    return 0;
}
