// One 32 KB fill of a looping Ogg stream whose file holds a single sample: the fill a
// music voice makes every frame or so. Its cost must not grow with the number of passes.
#include "engine/sound/ogg_stream.h"
#include "engine/sound/sound_file.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void LoopingOneSampleFill(benchmark::State& state)
{
    std::unique_ptr<Tov::SoundFile> file =
        Tov::SoundFile::Create(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/sound/one_sample.ogg");
    Tov::OggStream stream;
    if (!file || !stream.Open(*file)) {
        state.SkipWithError("the fixture does not load");
        return;
    }
    Tov::StreamBuffer buffer;
    buffer.data.resize(32768);
    for (auto _ : state) {
        stream.Decode(buffer, true);
        benchmark::DoNotOptimize(buffer.filled);
    }
}

}  // namespace

BENCHMARK(LoopingOneSampleFill)->Unit(benchmark::kMicrosecond);
