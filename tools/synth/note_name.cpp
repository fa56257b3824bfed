/*
 * Turns a note name into its equal-tempered frequency by counting semitones from A4.
 */
#include "tools/synth/note_name.h"

#include <cmath>

namespace synth {

double NoteFrequency(const std::string& word)
{
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G')
        return 0.0;
    int step = kSteps[word[0] - 'A'];
    std::size_t at = 1;
    if (word[at] == '#')
        ++step, ++at;
    else if (word[at] == 'b')
        --step, ++at;
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '8')
        return 0.0;
    const int octave = word[at] - '0';
    // For C5: (5 - 4) * 12 + 0 - 9 = 3 semitones up, so 440 * 2^(3/12) is about 523.25 Hz.
    return 440.0 * std::pow(2.0, ((octave - 4) * 12 + step - 9) / 12.0);
}

}  // namespace synth
