#include "tools/music_maker/song_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/music_maker/drum_hit.h"
#include "tools/music_maker/tone.h"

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
    double gain;  // of its section and entry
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

// Where a voice sits and how loud, as gains for the left and the right side.
struct Placement {
    double left;
    double right;
};

Placement Place(const Instrument& in, double gain)
{
    return {std::cos((in.pan + 1.0) * synth::kPi / 4.0) * gain, std::sin((in.pan + 1.0) * synth::kPi / 4.0) * gain};
}

void Write(const Instrument& in, const Placement& at, std::size_t frame, double sample, LoopBuffer& dry, LoopBuffer& send)
{
    dry.Add(frame, sample * at.left, sample * at.right);
    if (in.echo > 0.0)
        send.Add(frame, sample * at.left * in.echo, sample * at.right * in.echo);
}

// The low-pass cutoff over a note: steady, or gliding from `cutoff` to `sweep` while it is
// held, by the same factor every sample.
class Cutoff {
public:
    Cutoff(const Instrument& in, std::size_t held_frames)
        : hz_(in.cutoff),
          step_(in.sweep > 0.0 && in.cutoff > 0.0 ? std::pow(in.sweep / in.cutoff, 1.0 / std::max<std::size_t>(held_frames, 1)) : 1.0),
          until_(held_frames)
    {
    }
    double Next(std::size_t frame)
    {
        const double now = hz_;
        if (frame < until_)
            hz_ *= step_;
        return now;
    }

private:
    double hz_;
    double step_;
    std::size_t until_;
};

void RenderMelodic(const Note& note, LoopBuffer& dry, LoopBuffer& send)
{
    const Instrument& in = *note.instrument;
    const double held = static_cast<double>(note.length) / synth::kRate;
    const double release = std::max(in.release, 0.002);
    const double level_at_release = MelodicEnvelope(in, held);
    const auto frames = note.length + static_cast<std::size_t>(release * synth::kRate);
    const Placement at = Place(in, in.volume * note.gain);
    Tone tone(in, note.hz, note.seed);
    Cutoff cutoff(in, note.length);
    synth::OnePole low_1, low_2;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / synth::kRate;
        double envelope = t < held ? MelodicEnvelope(in, t) : level_at_release * std::pow(1.0 - (t - held) / release, 2.0);
        envelope = std::max(envelope, 0.0);
        const double bend = in.vibrato > 0.0 ? std::pow(2.0, in.vibrato / 12.0 * std::sin(2.0 * synth::kPi * in.rate * t)) : 1.0;
        double sample = tone.Next(t, bend);
        const double hz = cutoff.Next(i);
        if (hz > 0.0)
            sample = low_2.LowPass(low_1.LowPass(sample, hz), hz);
        Write(in, at, note.start + i, synth::Overdrive(sample, in.drive) * envelope, dry, send);
    }
}

// Drums: an accent (a "note" of 2) louder, a ghost (0.5) softer.
void RenderDrum(const Note& note, LoopBuffer& dry, LoopBuffer& send)
{
    const Instrument& in = *note.instrument;
    DrumHit hit(in, note.seed);
    const auto frames = static_cast<std::size_t>(hit.Seconds() * synth::kRate);
    const double accent = note.hz > 1.5 ? 1.4 : note.hz < 0.75 ? 0.45 : 1.0;
    const Placement at = Place(in, in.volume * accent * note.gain);
    for (std::size_t i = 0; i < frames; ++i)
        Write(in, at, note.start + i, hit.Next(static_cast<double>(i) / synth::kRate), dry, send);
}

std::size_t FrameOfStep(const Score& score, long long step)
{
    return static_cast<std::size_t>(std::llround(static_cast<double>(step) * score.StepSeconds() * synth::kRate));
}

// The notes of one pattern through one section: it enters at its bar and a note lasts until
// the pattern's next note or silence, or the section's end. Its level follows the section's
// glide from where each note starts.
void CollectNotes(const Score& score, const Section& section, std::size_t entry_index, long long first_step,
                  std::vector<Note>& notes)
{
    const SectionEntry& entry = section.entries[entry_index];
    const Pattern& pattern = score.patterns.at(entry.pattern);
    const Instrument* instrument = &score.voices.at(pattern.voice);
    const int steps = section.bars * score.steps_per_bar;
    const int enter = (entry.bar < 0 ? section.bars + entry.bar : entry.bar) * score.steps_per_bar;
    const int semitones = instrument->drum ? 0 : entry.transpose + section.shift;
    const double shift = std::pow(2.0, semitones / 12.0);
    const auto step_at = [&](int s) -> const Step& {
        return pattern.steps[static_cast<std::size_t>(s - enter) % pattern.steps.size()];
    };
    for (int s = enter; s < steps; ++s) {
        const Step& step = step_at(s);
        if (step.kind != Step::Start)
            continue;
        int end = s + 1;
        while (end < steps && step_at(end).kind == Step::Hold)
            ++end;
        const std::size_t start = FrameOfStep(score, first_step + s);
        const double along = static_cast<double>(s) / steps;
        const double gain = entry.gain * (section.gain + (section.to - section.gain) * along);
        for (std::size_t n = 0; n < step.notes.size(); ++n)
            notes.push_back({instrument, step.notes[n] * shift, start,
                             FrameOfStep(score, first_step + end) - start,
                             (entry_index * 4096 + static_cast<std::size_t>(s)) * 8 + n, gain});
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
            CollectNotes(score, section, e, step, notes);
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
    const double gain = peak > 0.0 ? score.peak / peak : 0.0;
    StereoSamples out;
    for (std::size_t i = 0; i < mix.Frames(); ++i) {
        out.left.push_back(static_cast<float>(mix.Left(i) * gain));
        out.right.push_back(static_cast<float>(mix.Right(i) * gain));
    }
    return out;
}
