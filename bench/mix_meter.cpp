// How the effects stand against the music in a real play, as the game's own mixer outputs
// them at the default volumes. The replay is played twice, headless and frame for frame (a
// replay reproduces bit for bit): once with the effects group silent, once with the music
// group silent, each pulling one frame's worth of the first device's mix per play frame.
// Every stretch of one music track is then read in 400 ms windows, stepped by 100 ms: where
// effects sound, how far they stand over the music (median and 90th percentile).
// A third play, with both groups at their default volumes, gives the mix as the mixer adds
// it before it clips: its peak, how many seconds reach full scale, and the loudest second,
// the busiest moment, with its peak and its samples at or over full scale.
//   mix_meter [--replay=tests/fixtures/bot/Ancient.rep | --bot] [--world=Data/World/World.xml]
//             [--stage=0] [--config=tests/fixtures/bot/Config.xml] [--wav=prefix]
//             [--only=CutSml,CutMid,CutBig]
// Run from the project root. The play runs under the configuration's debug switches: by
// default the bot's, whose fighter is invincible, as its replay was recorded;
// --bot has the tests' bot play the area instead of a replay (the same bytes both times).
// --wav writes prefix_music.wav and prefix_effects.wav (both sides mixed to one) to listen to.
// --only measures those sounds of Data/Sound alone (base names): both plays then run in a
// scratch folder whose Data/ links every entry of ./Data but Sound/, which holds the named
// files as they are and every other WAV file silent, of its own length, so that the play and
// its sounds' lives are unchanged.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/headless_play.h"
#include "engine/input/config.h"
#include "engine/sound/sound_device_sdl.h"
#include "engine/sound/sound_file.h"
#include "engine/sound/sound_manager.h"
#include "engine/sound/wave_reader.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/world/world_replay_menu.h"
#include "gameplay/world/world_result.h"
#include "presentation/resource/sound_resource.h"
#include "presentation/screen/bgm_player.h"
#include "tests/support/default_keys.h"
#include "tests/support/pulled_audio_output.h"
#include "tests/unit/gameplay/world/fighter_bot.h"
#include "tools/sound_maker/wav_writer.h"
#include "tools/synth/loudness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerPlayFrame = Tov::SoundMixer::kRate / 60;
constexpr int kFrameLimit = 60 * 60 * 30;
constexpr double kWindow = 0.4;
constexpr double kStepSeconds = 0.1;
constexpr double kAudible = -60.0;  // LUFS: quieter effects are not counted
constexpr double kShortestStretch = 10.0;
// The mix of music and effects together is recorded this far under the mixer's full level
// (12 dB), so that what would clip is still measured; a peak past +12 dBFS reads +12.04.
constexpr float kHeadroom = 0.25f;

struct Options {
    std::string replay = "tests/fixtures/bot/Ancient.rep";
    // The bot's plays run with the fighter invulnerable, as its replay was recorded.
    std::string config = "tests/fixtures/bot/Config.xml";
    std::string world = "Data/World/World.xml";
    int stage = 0;
    bool bot = false;
    std::string wav;
    std::vector<std::string> only;  // sound files' base names; empty: every sound
};

// One play's mix, 16-bit stereo, and the music track of every play frame.
struct Mix {
    std::vector<std::int16_t> samples;
    std::vector<std::string> tracks;
};

std::string TrackOf(BgmPlayer& music)
{
    if (!music.GetVoice() || !music.GetTrack() || !music.GetTrack()->Get())
        return "";
    const std::string& path = music.GetTrack()->Get()->GetPath();
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mixer's output is scaled by `master_gain` before it clips.
Mix Record(const Options& options, float music_volume, float effect_volume, float master_gain = 1.0f)
{
    PulledAudioOutput* output = nullptr;
    Tov::SoundDeviceSdl* device = nullptr;
    const auto open = [&output](int, platform::AudioOutput::Mixer mixer) {
        auto made = std::make_unique<PulledAudioOutput>(std::move(mixer));
        output = made.get();
        return std::unique_ptr<platform::AudioOutput>(std::move(made));
    };
    SoundManager sounds(
        [&open, &device] {
            auto made = std::make_unique<Tov::SoundDeviceSdl>(open);
            device = made.get();
            return made;
        },
        [] { return std::unique_ptr<Tov::SoundDevice>(); });
    Mix mix;
    if (!sounds.Init())
        return mix;
    device->Mixer().SetMasterGain(master_gain);
    sounds.SetGroupVolume(0, music_volume);
    sounds.SetGroupVolume(1, effect_volume);
    HeadlessPlay play(options.world, options.config, &sounds);
    if (!play.IsLoaded())
        return mix;
    WorldStartParam start;
    start.stage = options.stage;
    if (!options.bot) {
        start.mode = WorldStartParam::kReplay;
        start.replay_path = options.replay;
    }
    play.Start(start);
    World& world = play.GetWorld();
    FighterBot bot;
    bool answer = false;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        if (world.IsOver() || play.IsStalled() || world.GetReplayMenu()->IsOpen() ||
            world.GetStageSequence()->GetIndex() > options.stage)
            break;
        answer = world.GetResult()->IsOpen() && !answer;
        if (answer)
            play.Frame({kKeyOk});
        else
            play.Frame(options.bot && !world.GetResult()->IsOpen() ? KeysOfBits(bot.Decide(world)) : std::vector<int>{});
        sounds.Update();
        const std::vector<std::int16_t> pulled = output->Pull(kFramesPerPlayFrame);
        mix.samples.insert(mix.samples.end(), pulled.begin(), pulled.end());
        mix.tracks.push_back(TrackOf(*play.GetMusic()));
    }
    return mix;
}

std::vector<float> Floats(const std::vector<std::int16_t>& samples, std::size_t from_frame, std::size_t to_frame)
{
    std::vector<float> out;
    for (std::size_t i = from_frame * 2; i < to_frame * 2 && i < samples.size(); ++i)
        out.push_back(static_cast<float>(samples[i]) / 32768.0f);
    return out;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5)];
}

void Report(const Mix& music, const Mix& effects)
{
    std::printf("%-16s %8s %8s %8s %8s %8s %8s %8s\n", "track", "from s", "length", "music", "effects", "median",
                "p90", "windows");
    const std::size_t frames = std::min(music.tracks.size(), effects.tracks.size());
    for (std::size_t begin = 0; begin < frames;) {
        std::size_t end = begin;
        while (end < frames && music.tracks[end] == music.tracks[begin])
            ++end;
        const double seconds = static_cast<double>(end - begin) / 60.0;
        if (!music.tracks[begin].empty() && seconds >= kShortestStretch) {
            const std::size_t from = begin * kFramesPerPlayFrame, to = end * kFramesPerPlayFrame;
            const std::vector<double> m = synth::WindowLoudness(Floats(music.samples, from, to), 2, kWindow);
            const std::vector<double> e = synth::WindowLoudness(Floats(effects.samples, from, to), 2, kWindow);
            std::vector<double> over, heard, played;
            for (std::size_t w = 0; w < m.size() && w < e.size(); ++w) {
                if (e[w] < kAudible || m[w] < kAudible)
                    continue;
                over.push_back(e[w] - m[w]);
                heard.push_back(e[w]);
                played.push_back(m[w]);
            }
            if (over.empty())
                std::printf("%-16s %8.1f %8.1f (no effects)\n", music.tracks[begin].c_str(), begin / 60.0, seconds);
            else
                std::printf("%-16s %8.1f %8.1f %8.1f %8.1f %+8.1f %+8.1f %8zu\n", music.tracks[begin].c_str(),
                            begin / 60.0, seconds, Percentile(played, 0.5), Percentile(heard, 0.5),
                            Percentile(over, 0.5), Percentile(over, 0.9), over.size());
        }
        begin = end;
    }
    std::printf("windows of %.1f s every %.1f s where both sound; music and effects in LUFS (medians), median and "
                "p90 of effects minus music in dB\n",
                kWindow, kStepSeconds);
}

double Dbfs(double peak)
{
    return peak <= 0.0 ? -120.0 : 20.0 * std::log10(peak / 32768.0);
}

// The play's mix of music and effects as the mixer adds them before it clips, from a play
// recorded kHeadroom under the default: every second's peak and its samples at or over full
// scale, the loudest of them and how many reach full scale at all.
void ReportFullScale(const Mix& together)
{
    const std::size_t second = static_cast<std::size_t>(Tov::SoundMixer::kRate) * 2;
    const double full_scale = 32767.0 * kHeadroom;
    int peak = 0, loudest_peak = 0, loudest_clipped = 0;
    std::size_t clipped_seconds = 0, loudest = 0;
    for (std::size_t from = 0; from < together.samples.size(); from += second) {
        int top = 0, clipped = 0;
        for (std::size_t i = from; i < std::min(from + second, together.samples.size()); ++i) {
            const int size = std::abs(static_cast<int>(together.samples[i]));
            top = std::max(top, size);
            clipped += size >= full_scale;
        }
        clipped_seconds += clipped > 0;
        if (top > loudest_peak)
            loudest_peak = top, loudest_clipped = clipped, loudest = from / second;
        peak = std::max(peak, top);
    }
    std::printf("music and effects together, before clipping: peak %+.2f dBFS, %zu of %zu seconds reach full scale; "
                "the loudest second from %zu s peaks at %+.2f dBFS with %d samples at or over full scale\n",
                Dbfs(peak / kHeadroom), clipped_seconds, (together.samples.size() + second - 1) / second, loudest,
                Dbfs(loudest_peak / kHeadroom), loudest_clipped);
}

bool WriteMono(const std::string& path, const std::vector<std::int16_t>& stereo)
{
    std::vector<float> mono;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
        mono.push_back((static_cast<float>(stereo[i]) + static_cast<float>(stereo[i + 1])) / 65536.0f);
    return WriteWav(path, Tov::SoundMixer::kRate, mono);
}

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from)
            names.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return names;
}

// A WAV file of the same rate and length as the one given, every sample 0.
bool WriteSilentCopy(const fs::path& from, const fs::path& to)
{
    std::ifstream in(from, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Tov::WaveReadResult read = Tov::ReadWave(bytes);
    if (!read.contents || read.contents->format.block_align == 0)
        return false;
    const std::size_t frames = read.contents->data.size() / read.contents->format.block_align;
    return WriteWav(to.string(), static_cast<int>(read.contents->format.samples_per_sec), std::vector<float>(frames, 0.0f));
}

// The scratch folder of --only, made from the working directory's Data/.
bool MakeFolderOfOnly(const std::vector<std::string>& only, const fs::path& scratch)
{
    std::error_code error;
    fs::create_directories(scratch / "Data" / "Sound", error);
    if (error)
        return false;
    const fs::path data = fs::absolute("Data");
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        const fs::path name = entry.path().filename();
        if (name != "Sound") {
            fs::create_symlink(entry.path(), scratch / "Data" / name, error);
            if (error)
                return false;
            continue;
        }
        for (const fs::directory_entry& sound : fs::directory_iterator(entry.path())) {
            const fs::path made = scratch / "Data" / "Sound" / sound.path().filename();
            const bool kept = std::find(only.begin(), only.end(), sound.path().stem().string()) != only.end();
            if (kept || sound.path().extension() != ".wav")
                fs::create_symlink(sound.path(), made, error);
            else if (!WriteSilentCopy(sound.path(), made))
                return false;
            if (error)
                return false;
        }
    }
    return true;
}

bool TakeOption(const char* argument, const char* name, std::string& value)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=')
        return false;
    value = argument + length + 1;
    return true;
}

// Both plays of the replay, and their report.
int Measure(const Options& options)
{
    const Config defaults;
    const Mix music = Record(options, defaults.GetBgmVolume(), 0.0f);
    const Mix effects = Record(options, 0.0f, defaults.GetSoundVolume());
    const Mix together = Record(options, defaults.GetBgmVolume(), defaults.GetSoundVolume(), kHeadroom);
    if (music.tracks.empty() || effects.tracks.empty()) {
        std::fprintf(stderr, "the play did not start (run from the project root)\n");
        return 1;
    }
    std::printf("%zu play frames (%.1f s), music %.2f, effects %.2f\n", music.tracks.size(), music.tracks.size() / 60.0,
                defaults.GetBgmVolume(), defaults.GetSoundVolume());
    Report(music, effects);
    ReportFullScale(together);
    if (!options.wav.empty() &&
        (!WriteMono(options.wav + "_music.wav", music.samples) || !WriteMono(options.wav + "_effects.wav", effects.samples))) {
        std::fprintf(stderr, "cannot write %s_*.wav\n", options.wav.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string stage, only;
        if (std::strcmp(argv[i], "--bot") == 0) {
            options.bot = true;
            continue;
        }
        if (TakeOption(argv[i], "--replay", options.replay) || TakeOption(argv[i], "--world", options.world) ||
            TakeOption(argv[i], "--config", options.config) ||
            TakeOption(argv[i], "--wav", options.wav))
            continue;
        if (TakeOption(argv[i], "--stage", stage)) {
            options.stage = std::atoi(stage.c_str());
            continue;
        }
        if (TakeOption(argv[i], "--only", only)) {
            options.only = SplitNames(only);
            continue;
        }
        std::fprintf(stderr, "usage: mix_meter [--replay=FILE | --bot] [--world=FILE] [--stage=N] [--config=FILE] "
                             "[--wav=PREFIX] [--only=NAME,...]\n");
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("mix_meter_" + std::to_string(::getpid()));
    const fs::path root = fs::current_path();
    if (!options.only.empty()) {
        for (std::string* path : {&options.replay, &options.config, &options.world, &options.wav})
            if (!path->empty())
                *path = fs::absolute(*path).string();
        if (!MakeFolderOfOnly(options.only, scratch)) {
            std::fprintf(stderr, "cannot make the scratch folder %s (run from the project root)\n", scratch.c_str());
            return 1;
        }
        fs::current_path(scratch);
        std::string names;
        for (const std::string& name : options.only)
            names += " " + name;
        std::printf("only these sounds:%s\n", names.c_str());
    }
    const int result = Measure(options);
    if (!options.only.empty()) {
        fs::current_path(root);
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    return result;
}
