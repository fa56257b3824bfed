#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/synth/oscillator.h"

// A text score, read line by line (a word that begins with '#' starts a comment):
//   tempo BPM                       beats per minute
//   steps N                         steps per beat (default 4), the unit of every pattern
//   bar N                           steps per bar (default 16), the unit of section lengths
//   peak P                          the mix is scaled so its loudest sample is P (0.01 to
//                                   kMusicPeak, the default): quieter tracks peak lower
//   voice NAME key=value...         a melodic voice: wave=sine|square|saw|triangle|pulse
//                                   (plain waves), fm (a sine whose phase a second sine at
//                                   `ratio` times the pitch moves by `index`, the depth
//                                   falling with the decay: bells, brass, keys), pluck (a
//                                   plucked string, `decay` its ring in seconds), supersaw
//                                   (seven saws spread over `detune` cents), choir (voices
//                                   singing "ah", `detune` cents apart) or noise (filtered
//                                   noise for sweeps and wind);
//                                   duty, volume, pan (-1 left to 1 right), attack, decay,
//                                   sustain (level), release (seconds), cutoff (low-pass Hz,
//                                   0 none), sweep (the cutoff glides to this many Hz over
//                                   the note), detune (cents of a second oscillator), drive
//                                   (overdrive, 0 clean), vibrato (semitones), rate (vibrato
//                                   Hz), echo (send to the echo), ratio, index (of fm)
//   drum NAME kind=K key=value...   a drum voice: kind=kick|snare|hat|openhat|tom|crash|
//                                   clap|rim|ride|shaker|boom (a deep impact), volume,
//                                   pan, echo, pitch (a tuning factor, 1 as built)
//   pattern NAME VOICE STEPS...     one token per step: for a voice a note ("C4", "F#5",
//                                   "Bb3"), a chord ("C4+E4+G4"), "." to hold the last note
//                                   or "-" for silence; for a drum "x" (hit), "X" (accent),
//                                   "o" (ghost, soft) or "."/"-" (none). "|" between bars is
//                                   ignored; "word*N" is the word N times, "(a b c)*N" the
//                                   group.
//   section NAME BARS OPTION... ENTRY...
//                                   patterns played together for BARS bars, each repeated to
//                                   fill them. Options: gain=G (every entry's level, default
//                                   1), to=G (the level glides from gain to G by the
//                                   section's end: swells and fades), shift=N (every voice,
//                                   not the drums, transposed N semitones). An entry is a
//                                   pattern with any of: "^N" transposed N semitones, "@B"
//                                   entering at bar B of the section (0 the first; -1 the
//                                   last, for fills), "~G" at G times the level. An entry
//                                   never runs past the section's end.
//   song ENTRY...                   the sections in order, "name*N" repeating one; the song
//                                   loops from its end back to its start
// Anything else, an unknown name or a malformed number is an error with its line number.
// The peak of a mix at full level; a score's `peak` may only lower it.
constexpr double kMusicPeak = 0.42;

enum class Timbre { Plain, Fm, Pluck, Supersaw, Choir, Noise };
enum class DrumKind { Kick, Snare, Hat, OpenHat, Tom, Crash, Clap, Rim, Ride, Shaker, Boom };

struct Instrument {
    bool drum = false;
    Timbre timbre = Timbre::Plain;
    synth::Wave wave = synth::Wave::Square;  // of a plain voice
    DrumKind kind = DrumKind::Kick;          // of a drum
    double duty = 0.5;
    double volume = 0.2;
    double pan = 0.0;
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    double cutoff = 0.0;
    double sweep = 0.0;
    double detune = 0.0;
    double drive = 0.0;
    double vibrato = 0.0;
    double rate = 5.0;
    double echo = 0.0;
    double ratio = 2.0;
    double index = 1.0;
    double pitch = 1.0;
};

// One step of a pattern: notes to start (frequencies in Hz), a hold of the last ones, or
// silence. A drum hit is a note of frequency 1 (2 for an accent, 0.5 for a ghost).
struct Step {
    enum Kind { Start, Hold, Rest } kind = Rest;
    std::vector<double> notes;
};

struct Pattern {
    std::string voice;
    std::vector<Step> steps;
};

struct SectionEntry {
    std::string pattern;
    int transpose = 0;
    int bar = 0;  // where it enters; negative counts back from the section's end
    double gain = 1.0;
};

struct Section {
    int bars = 0;
    double gain = 1.0;
    double to = 1.0;  // the level at the section's end, the gain unless set
    int shift = 0;
    std::vector<SectionEntry> entries;
};

struct Score {
    double tempo = 120.0;
    int steps_per_beat = 4;
    int steps_per_bar = 16;
    double peak = kMusicPeak;
    std::map<std::string, Instrument> voices;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> song;

    double StepSeconds() const { return 60.0 / tempo / steps_per_beat; }
    int SongSteps() const;
};

// Reads a score; on an error returns false with the reason, "line N: ...", in `error`.
bool ReadScore(const std::string& text, Score& score, std::string& error);
