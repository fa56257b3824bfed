#pragma once

#include <string>

namespace synth {

// The frequency of a note written as a letter, an optional sharp or flat and an octave:
// "A4" is 440 Hz, "F#5" and "Bb3" as expected, equal temperament. 0 for a word that is
// no note.
double NoteFrequency(const std::string& word);

}  // namespace synth
