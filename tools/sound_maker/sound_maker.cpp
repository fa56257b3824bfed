// Synthesises the game's sounds.
//   tone OUT.wav --wave sine|square|saw|triangle --freq HZ [--end-freq HZ] --ms N [--volume V] [--kind K]
//   noise OUT.wav --ms N [--volume V] [--kind K]         white noise from a fixed seed
//   music OUT.ogg --bpm N --melody NOTES [--bass NOTES] [--repeat N] [--quality Q] [--kind K]
// Tones and noises are 16-bit mono WAV at 44100 Hz with a short attack and a linear decay;
// music is Ogg Vorbis, stereo at 44100 Hz. With --kind blast|move|hit|menu a sound is
// levelled as a sound effect of that kind instead (tools/synth/effect_level.h): no offset,
// limited, as loud as the kind; --volume is then ignored. NOTES are space-separated beats: a note name
// with its octave ("C4", "F#5", "Bb3") or "-" for a rest. The same options give the same
// bytes, so a run reproduces the committed files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sound_maker/ogg_writer.h"
#include "tools/sound_maker/wav_writer.h"
#include "tools/synth/effect_level.h"
#include "tools/synth/note_name.h"
#include "tools/tool_args.h"

namespace {

const char* const kUsage =
    "usage: quill_sound_maker tone OUT.wav --wave sine|square|saw|triangle --freq HZ [--end-freq HZ] --ms N [--volume V] [--kind K]\n"
    "       quill_sound_maker noise OUT.wav --ms N [--volume V] [--kind K]\n"
    "       quill_sound_maker music OUT.ogg --bpm N --melody NOTES [--bass NOTES] [--repeat N] [--quality Q] [--kind K]\n"
    "       K: blast|move|hit|menu\n";

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

double Wave(const std::string& shape, double phase)
{
    const double cycle = phase - std::floor(phase);
    if (shape == "square")
        return cycle < 0.5 ? 1.0 : -1.0;
    if (shape == "saw")
        return 2.0 * cycle - 1.0;
    if (shape == "triangle")
        return 1.0 - 4.0 * std::abs(cycle - 0.5);
    return std::sin(2.0 * kPi * cycle);
}

// 5 ms of attack, then a linear fall to silence at the end.
double Envelope(int index, int count)
{
    const double attack = std::min(1.0, index / (0.005 * kRate));
    return attack * (1.0 - static_cast<double>(index) / count);
}

std::vector<float> Tone(const ToolArgs& args)
{
    const std::string shape = args.TextOr("wave", "sine");
    const double start = args.Number("freq");
    const double end = args.NumberOr("end-freq", start);
    const int count = args.Int("ms") * kRate / 1000;
    const double volume = args.NumberOr("volume", 0.5);
    std::vector<float> samples(static_cast<std::size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        const double frequency = start + (end - start) * i / count;
        samples[static_cast<std::size_t>(i)] = static_cast<float>(Wave(shape, phase) * Envelope(i, count) * volume);
        phase += frequency / kRate;
    }
    return samples;
}

std::vector<float> Noise(const ToolArgs& args)
{
    const int count = args.Int("ms") * kRate / 1000;
    const double volume = args.NumberOr("volume", 0.5);
    std::vector<float> samples(static_cast<std::size_t>(count));
    std::uint32_t state = 0x12345678u;
    for (int i = 0; i < count; ++i) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        samples[static_cast<std::size_t>(i)] = static_cast<float>(white * Envelope(i, count) * volume);
    }
    return samples;
}

// "A4" is 440 Hz; -1 for a rest, 0 for a word that is no note.
double NoteFrequency(const std::string& word)
{
    return word == "-" ? -1.0 : synth::NoteFrequency(word);
}

void AddVoice(const ToolArgs& args, const std::string& notes, const std::string& shape, double volume,
              int beat_samples, std::vector<float>& mix)
{
    std::istringstream words(notes);
    std::string word;
    std::size_t start = 0;
    while (words >> word) {
        const double frequency = NoteFrequency(word);
        if (frequency == 0.0)
            args.Fail("not a note: " + word);
        for (int i = 0; frequency > 0.0 && i < beat_samples && start + i < mix.size(); ++i) {
            const double phase = frequency * i / kRate;
            mix[start + static_cast<std::size_t>(i)] += static_cast<float>(Wave(shape, phase) * Envelope(i, beat_samples) * volume);
        }
        start += static_cast<std::size_t>(beat_samples);
    }
}

std::size_t BeatCount(const std::string& notes)
{
    std::istringstream words(notes);
    std::size_t count = 0;
    std::string word;
    while (words >> word)
        ++count;
    return count;
}

std::vector<float> Music(const ToolArgs& args)
{
    const int bpm = args.Int("bpm");
    if (bpm < 20 || bpm > 600)
        args.Fail("--bpm runs from 20 to 600");
    const int beat_samples = kRate * 60 / bpm;
    const std::string melody = args.Text("melody");
    const std::string bass = args.TextOr("bass", "");
    const std::size_t beats = std::max(BeatCount(melody), BeatCount(bass));
    std::vector<float> one(beats * static_cast<std::size_t>(beat_samples));
    AddVoice(args, melody, "triangle", 0.35, beat_samples, one);
    AddVoice(args, bass, "square", 0.12, beat_samples, one);
    std::vector<float> all;
    for (int i = 0; i < std::clamp(args.IntOr("repeat", 1), 1, 64); ++i)
        all.insert(all.end(), one.begin(), one.end());
    return all;
}

std::vector<float> Levelled(const ToolArgs& args, const std::vector<float>& samples)
{
    if (!args.Has("kind"))
        return samples;
    static const std::pair<const char*, synth::SoundKind> kKinds[] = {
        {"blast", synth::SoundKind::Blast}, {"move", synth::SoundKind::Move},
        {"hit", synth::SoundKind::Hit}, {"menu", synth::SoundKind::Menu}};
    const std::string name = args.Text("kind");
    for (const auto& [word, kind] : kKinds)
        if (name == word)
            return synth::LevelSound(std::vector<double>(samples.begin(), samples.end()), kind);
    args.Fail("--kind is blast, move, hit or menu");
}

}  // namespace

int main(int argc, char** argv)
{
    ToolArgs args(argc, argv, kUsage);
    if (args.Plain().size() != 1)
        args.Fail("one output file is needed");
    const std::string& out = args.Plain()[0];
    const std::string& command = args.Command();
    if ((command == "tone" || command == "noise") && (args.Int("ms") < 1 || args.Int("ms") > 60000))
        args.Fail("--ms runs from 1 to 60000");
    bool written = false;
    if (command == "tone")
        written = WriteWav(out, kRate, Levelled(args, Tone(args)));
    else if (command == "noise")
        written = WriteWav(out, kRate, Levelled(args, Noise(args)));
    else if (command == "music")
        written = WriteOgg(out, kRate, Levelled(args, Music(args)), static_cast<float>(args.NumberOr("quality", 0.2)));
    else
        args.Fail("unknown command " + command);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
