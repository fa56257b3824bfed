#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/synth/oscillator.h"

// A text score, read line by line (a word that begins with '#' starts a comment):
//   tempo BPM                       beats per minute
//   steps N                         steps per beat (default 4), the unit of every pattern
//   bar N                           steps per bar (default 16), the unit of section lengths
//   voice NAME key=value...         a melodic voice: wave=sine|square|saw|triangle|pulse,
//                                   duty, volume, pan (-1 left to 1 right), attack, decay,
//                                   sustain (level), release (seconds), cutoff (low-pass Hz,
//                                   0 none), detune (cents of a second oscillator), vibrato
//                                   (semitones), rate (vibrato Hz), echo (send to the echo)
//   drum NAME kind=K key=value...   a drum voice: kind=kick|snare|hat|openhat|tom|crash,
//                                   volume, pan, echo
//   pattern NAME VOICE STEPS...     one token per step: for a voice a note ("C4", "F#5",
//                                   "Bb3"), a chord ("C4+E4+G4"), "." to hold the last note
//                                   or "-" for silence; for a drum "x" (hit), "X" (accent)
//                                   or "."/"-" (none). "|" between bars is ignored;
//                                   "word*N" is the word N times, "(a b c)*N" the group.
//   section NAME BARS ENTRY...      patterns played together for BARS bars, each repeated to
//                                   fill them; an entry "name^N" is transposed N semitones
//   song ENTRY...                   the sections in order, "name*N" repeating one; the song
//                                   loops from its end back to its start
// Anything else, an unknown name or a malformed number is an error with its line number.
struct Instrument {
    bool drum = false;
    synth::Wave wave = synth::Wave::Square;
    std::string kind;  // of a drum
    double duty = 0.5;
    double volume = 0.2;
    double pan = 0.0;
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    double cutoff = 0.0;
    double detune = 0.0;
    double vibrato = 0.0;
    double rate = 5.0;
    double echo = 0.0;
};

// One step of a pattern: notes to start (frequencies in Hz), a hold of the last ones, or
// silence. A drum hit is a note of frequency 1 (2 for an accent).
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
};

struct Section {
    int bars = 0;
    std::vector<SectionEntry> entries;
};

struct Score {
    double tempo = 120.0;
    int steps_per_beat = 4;
    int steps_per_bar = 16;
    std::map<std::string, Instrument> voices;
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> song;

    double StepSeconds() const { return 60.0 / tempo / steps_per_beat; }
    int SongSteps() const;
};

// Reads a score; on an error returns false with the reason, "line N: ...", in `error`.
bool ReadScore(const std::string& text, Score& score, std::string& error);
