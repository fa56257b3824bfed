#include "tools/music_maker/song_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Echo taps, in steps and gains, for the left and the right side: a ping-pong of
// dotted eighths at four steps a beat.
struct Tap {
    int steps;
    double gain;
};
constexpr Tap kLeftTaps[] = {{3, 0.40}, {9, 0.16}};
constexpr Tap kRightTaps[] = {{6, 0.30}, {12, 0.12}};

// A note's seed (its noise and starting phase) follows from where it stands in its section,
// so a section sounds the same every time it plays.
struct Note {
    const Instrument* instrument;
    double hz;
    std::size_t start;
    std::size_t length;
    std::size_t seed;
};

// A stereo loop that every write wraps round.
class LoopBuffer {
public:
    explicit LoopBuffer(std::size_t frames) : left_(frames), right_(frames) {}

    std::size_t Frames() const { return left_.size(); }
    void Add(std::size_t frame, double left, double right)
    {
        left_[frame % left_.size()] += left;
        right_[frame % right_.size()] += right;
    }
    double Left(std::size_t frame) const { return left_[frame % left_.size()]; }
    double Right(std::size_t frame) const { return right_[frame % right_.size()]; }

private:
    std::vector<double> left_;
    std::vector<double> right_;
};

double MelodicEnvelope(const Instrument& in, double t)
{
    const double attack = std::max(in.attack, 0.001);
    if (t < attack)
        return t / attack;
    return in.sustain + (1.0 - in.sustain) * std::exp(-(t - attack) / std::max(in.decay, 0.001));
}

void RenderMelodic(const Note& note, LoopBuffer& dry, LoopBuffer& send)
{
    const Instrument& in = *note.instrument;
    const double held = static_cast<double>(note.length) / synth::kRate;
    const double release = std::max(in.release, 0.002);
    const double level_at_release = MelodicEnvelope(in, held);
    const auto frames = note.length + static_cast<std::size_t>(release * synth::kRate);
    const double left_gain = std::cos((in.pan + 1.0) * synth::kPi / 4.0) * in.volume;
    const double right_gain = std::sin((in.pan + 1.0) * synth::kPi / 4.0) * in.volume;
    const double detuned = std::pow(2.0, in.detune / 1200.0);
    synth::OnePole low_1, low_2;
    double phase = static_cast<double>(note.seed % 97) / 97.0, phase_2 = phase;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        double envelope = t < held ? MelodicEnvelope(in, t) : level_at_release * std::pow(1.0 - (t - held) / release, 2.0);
        envelope = std::max(envelope, 0.0);
        const double bend = in.vibrato > 0.0 ? std::pow(2.0, in.vibrato / 12.0 * std::sin(2.0 * synth::kPi * in.rate * t)) : 1.0;
        double sample = synth::Oscillate(in.wave, phase, in.duty);
        if (in.detune != 0.0)
            sample = 0.5 * (sample + synth::Oscillate(in.wave, phase_2, in.duty));
        phase += note.hz * bend / synth::kRate;
        phase_2 += note.hz * bend * detuned / synth::kRate;
        if (in.cutoff > 0.0)
            sample = low_2.LowPass(low_1.LowPass(sample, in.cutoff), in.cutoff);
        sample *= envelope;
        dry.Add(note.start + i, sample * left_gain, sample * right_gain);
        if (in.echo > 0.0)
            send.Add(note.start + i, sample * left_gain * in.echo, sample * right_gain * in.echo);
    }
}

// Drums from noise and falling tones: one shape per kind, `accent` louder.
void RenderDrum(const Note& note, LoopBuffer& dry, LoopBuffer& send)
{
    const Instrument& in = *note.instrument;
    const std::string& kind = in.kind;
    const double seconds = kind == "crash" ? 1.8 : kind == "kick" || kind == "openhat" || kind == "tom" ? 0.4 : 0.3;
    const auto frames = static_cast<std::size_t>(seconds * synth::kRate);
    const double gain = in.volume * (note.hz > 1.5 ? 1.4 : 1.0);
    const double left_gain = std::cos((in.pan + 1.0) * synth::kPi / 4.0) * gain;
    const double right_gain = std::sin((in.pan + 1.0) * synth::kPi / 4.0) * gain;
    synth::Noise noise(static_cast<std::uint32_t>(note.seed * 2654435761u + 1u));
    synth::OnePole high;
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        const double fade = std::min(1.0, (seconds - t) / 0.01);  // no click where the tail is cut
        double sample = 0.0;
        if (kind == "kick") {
            sample = std::sin(2.0 * synth::kPi * phase) * std::exp(-t / 0.18) + noise.Next() * 0.3 * std::exp(-t / 0.004);
            phase += (45.0 + 110.0 * std::exp(-t / 0.03)) / synth::kRate;
        } else if (kind == "snare") {
            sample = high.HighPass(noise.Next(), 1200.0) * 0.8 * std::exp(-t / 0.07) +
                     synth::Oscillate(synth::Wave::Triangle, phase) * 0.5 * std::exp(-t / 0.05);
            phase += (150.0 + 40.0 * std::exp(-t / 0.02)) / synth::kRate;
        } else if (kind == "hat" || kind == "openhat") {
            sample = high.HighPass(noise.Next(), kind == "hat" ? 7000.0 : 6000.0) * std::exp(-t / (kind == "hat" ? 0.015 : 0.12));
        } else if (kind == "tom") {
            sample = std::sin(2.0 * synth::kPi * phase) * std::exp(-t / 0.12);
            phase += (100.0 + 100.0 * std::exp(-t / 0.05)) / synth::kRate;
        } else {
            sample = high.HighPass(noise.Next(), 4000.0) * std::exp(-t / 0.5) * 0.6;
        }
        sample *= fade;
        dry.Add(note.start + i, sample * left_gain, sample * right_gain);
        if (in.echo > 0.0)
            send.Add(note.start + i, sample * left_gain * in.echo, sample * right_gain * in.echo);
    }
}

std::size_t FrameOfStep(const Score& score, long long step)
{
    return static_cast<std::size_t>(std::llround(static_cast<double>(step) * score.StepSeconds() * synth::kRate));
}

// The notes of one pattern through one section: a note lasts until the pattern's next note
// or silence, or the section's end.
void CollectNotes(const Score& score, const SectionEntry& entry, std::size_t entry_index, long long first_step, int steps,
                  std::vector<Note>& notes)
{
    const Pattern& pattern = score.patterns.at(entry.pattern);
    const Instrument* instrument = &score.voices.at(pattern.voice);
    const double shift = instrument->drum ? 1.0 : std::pow(2.0, entry.transpose / 12.0);
    for (int s = 0; s < steps; ++s) {
        const Step& step = pattern.steps[static_cast<std::size_t>(s) % pattern.steps.size()];
        if (step.kind != Step::Start)
            continue;
        int end = s + 1;
        while (end < steps && pattern.steps[static_cast<std::size_t>(end) % pattern.steps.size()].kind == Step::Hold)
            ++end;
        const std::size_t start = FrameOfStep(score, first_step + s);
        for (std::size_t n = 0; n < step.notes.size(); ++n)
            notes.push_back({instrument, step.notes[n] * shift, start, FrameOfStep(score, first_step + end) - start,
                             (entry_index * 4096 + static_cast<std::size_t>(s)) * 8 + n});
    }
}

void AddEcho(const Score& score, const LoopBuffer& send, LoopBuffer& mix)
{
    const std::size_t frames = mix.Frames();
    for (std::size_t i = 0; i < frames; ++i) {
        double left = 0.0, right = 0.0;
        for (const Tap& tap : kLeftTaps)
            left += send.Left(i + frames - FrameOfStep(score, tap.steps) % frames) * tap.gain;
        for (const Tap& tap : kRightTaps)
            right += send.Right(i + frames - FrameOfStep(score, tap.steps) % frames) * tap.gain;
        mix.Add(i, left, right);
    }
}

}  // namespace

StereoSamples RenderSong(const Score& score)
{
    std::vector<Note> notes;
    long long step = 0;
    for (const std::string& name : score.song) {
        const Section& section = score.sections.at(name);
        const int steps = section.bars * score.steps_per_bar;
        for (std::size_t e = 0; e < section.entries.size(); ++e)
            CollectNotes(score, section.entries[e], e, step, steps, notes);
        step += steps;
    }
    LoopBuffer mix(FrameOfStep(score, score.SongSteps()));
    LoopBuffer send(mix.Frames());
    for (const Note& note : notes) {
        if (note.instrument->drum)
            RenderDrum(note, mix, send);
        else
            RenderMelodic(note, mix, send);
    }
    AddEcho(score, send, mix);
    double peak = 0.0;
    for (std::size_t i = 0; i < mix.Frames(); ++i)
        peak = std::max({peak, std::abs(mix.Left(i)), std::abs(mix.Right(i))});
    const double gain = peak > 0.0 ? kMusicPeak / peak : 0.0;
    StereoSamples out;
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        out.left.push_back(static_cast<float>(mix.Left(i) * gain));
        out.right.push_back(static_cast<float>(mix.Right(i) * gain));
    }
    return out;
}
