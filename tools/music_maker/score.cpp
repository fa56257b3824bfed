/*
 * Turns score text into a Score. ReadScore splits the text into lines, drops comments and splits
 * each line into words. ReadLine then sends each non-empty line, by its first word, to the reader
 * for settings, instruments, patterns, sections or the song. Names are looked up as they are met,
 * so a pattern must follow its voice, a section must follow its patterns and the song must follow
 * its sections. Redefining a name replaces it. Every reader throws ScoreError, and ReadScore turns
 * it into "line N: reason" and a false result.
 */
#include "tools/music_maker/score.h"

#include "tools/synth/note_name.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// A reading error; ReadScore adds the line number.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only a parse of the whole string counts. "1.5x" stops at 'x', "" and "+2" do not parse, and
// "inf" or "nan" parse but fail the finiteness test, so callers get a finite double or a
// ScoreError.
double Number(const std::string& text)
{
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw ScoreError("not a number: " + text);
    return value;
}

// The same whole-string rule applies to integers. "3.0" stops at '.', and a value beyond int's
// range is reported instead of wrapping.
int WholeNumber(const std::string& text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ScoreError("not a whole number: " + text);
    return value;
}

// A bound as a score would write it: "0.01", "50".
std::string BoundText(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

void SetTimbre(Instrument& instrument, const std::string& name)
{
    // A plain wave name also resets the timbre to Plain, so in "wave=fm wave=saw" the last word
    // wins. A timbre name leaves `wave` as it was.
    static const std::map<std::string, synth::Wave> waves = {
        {"sine", synth::Wave::Sine},         {"square", synth::Wave::Square}, {"saw", synth::Wave::Saw},
        {"triangle", synth::Wave::Triangle}, {"pulse", synth::Wave::Pulse},
    };
    static const std::map<std::string, Timbre> timbres = {
        {"fm", Timbre::Fm},       {"pluck", Timbre::Pluck}, {"supersaw", Timbre::Supersaw},
        {"choir", Timbre::Choir}, {"noise", Timbre::Noise},
    };
    if (const auto wave = waves.find(name); wave != waves.end()) {
        instrument.timbre = Timbre::Plain;
        instrument.wave = wave->second;
    } else if (const auto timbre = timbres.find(name); timbre != timbres.end()) {
        instrument.timbre = timbre->second;
    } else {
        throw ScoreError("no such wave: " + name);
    }
}

DrumKind DrumNamed(const std::string& name)
{
    static const std::map<std::string, DrumKind> kinds = {
        {"kick", DrumKind::Kick}, {"snare", DrumKind::Snare}, {"hat", DrumKind::Hat},       {"openhat", DrumKind::OpenHat},
        {"tom", DrumKind::Tom},   {"crash", DrumKind::Crash}, {"clap", DrumKind::Clap},     {"rim", DrumKind::Rim},
        {"ride", DrumKind::Ride}, {"shaker", DrumKind::Shaker}, {"boom", DrumKind::Boom},
    };
    const auto found = kinds.find(name);
    if (found == kinds.end())
        throw ScoreError("no such drum: " + name);
    return found->second;
}

// A setting's value, checked against the range that makes sense for it.
double Setting(const std::string& key, const std::string& text, double low, double high)
{
    // Both bounds are inclusive. With 0 to 50, "50" passes and "50.5" throws "drive runs from 0 to
    // 50".
    const double value = Number(text);
    if (value < low || value > high)
        throw ScoreError(key + " runs from " + BoundText(low) + " to " + BoundText(high));
    return value;
}

void SetInstrumentValue(Instrument& instrument, const std::string& key, const std::string& value, bool& has_kind)
{
    // This map is built on every call because its pointers lead into this instrument's fields.
    const std::map<std::string, double*> numbers = {
        {"duty", &instrument.duty},       {"volume", &instrument.volume},   {"pan", &instrument.pan},
        {"attack", &instrument.attack},   {"decay", &instrument.decay},     {"sustain", &instrument.sustain},
        {"release", &instrument.release}, {"cutoff", &instrument.cutoff},   {"detune", &instrument.detune},
        {"vibrato", &instrument.vibrato}, {"rate", &instrument.rate},       {"echo", &instrument.echo},
        {"sweep", &instrument.sweep},     {"drive", &instrument.drive},     {"ratio", &instrument.ratio},
        {"index", &instrument.index},     {"pitch", &instrument.pitch},
    };
    // wave is read only for melodic voices and kind only for drums. Otherwise the key finds no
    // numeric entry and is reported as no such setting. drive and index are held to 0..50 and
    // ratio and pitch to 0.1..16, while other numeric keys take any finite number. A repeated key
    // overwrites the earlier value.
    if (key == "wave" && !instrument.drum) {
        SetTimbre(instrument, value);
    } else if (key == "kind" && instrument.drum) {
        instrument.kind = DrumNamed(value);
        has_kind = true;
    } else if (key == "drive" || key == "index") {
        *numbers.at(key) = Setting(key, value, 0.0, 50.0);
    } else if (key == "ratio" || key == "pitch") {
        *numbers.at(key) = Setting(key, value, 0.1, 16.0);
    } else if (numbers.count(key)) {
        *numbers.at(key) = Number(value);
    } else {
        throw ScoreError("no such setting: " + key);
    }
}

Instrument ReadInstrument(bool drum, const std::vector<std::string>& words)
{
    Instrument instrument;
    instrument.drum = drum;
    // Without this flag, a drum with no kind= would pass as the default kick.
    bool has_kind = false;
    // Words 0 and 1 are the command and the name. The split is at the first '=', so "volume="
    // gives an empty value that Number rejects.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos)
            throw ScoreError("expected key=value: " + words[i]);
        SetInstrumentValue(instrument, words[i].substr(0, equals), words[i].substr(equals + 1), has_kind);
    }
    if (drum && !has_kind)
        throw ScoreError("a drum needs kind=");
    return instrument;
}

Step ReadStep(const std::string& word, bool drum)
{
    // '.' holds the last note on a voice but is no hit on a drum. That is why the pattern's voice
    // must be known before its steps are read.
    if (word == ".")
        return {drum ? Step::Rest : Step::Hold, {}};
    if (word == "-")
        return {Step::Rest, {}};
    if (drum) {
        // A hit's strength travels as the step's single note: 1 for x, 2 for X and 0.5 for o.
        static const std::map<std::string, double> hits = {{"x", 1.0}, {"X", 2.0}, {"o", 0.5}};
        const auto hit = hits.find(word);
        if (hit == hits.end())
            throw ScoreError("a drum step is x, X, o, . or -: " + word);
        return {Step::Start, {hit->second}};
    }
    Step step{Step::Start, {}};
    std::istringstream notes(word);
    std::string note;
    // Each '+'-separated name becomes one frequency, so "C4+E4+G4" gives a three-note chord. A
    // return of 0 marks a name NoteFrequency cannot read.
    while (std::getline(notes, note, '+')) {
        const double hz = synth::NoteFrequency(note);
        if (hz == 0.0)
            throw ScoreError("not a note: " + note);
        step.notes.push_back(hz);
    }
    return step;
}

// Splits "word*N" into the word and N (1 without a star).
std::pair<std::string, int> Repeated(const std::string& word)
{
    // The split is at the last '*'. "C4*4" gives ("C4", 4), while "C4*" fails as not a whole
    // number.
    const std::size_t star = word.rfind('*');
    if (star == std::string::npos)
        return {word, 1};
    const int times = WholeNumber(word.substr(star + 1));
    if (times < 1 || times > 256)
        throw ScoreError("a repeat runs 1 to 256 times: " + word);
    return {word.substr(0, star), times};
}

// The step words of a pattern with "|" left out, "word*N" written out N times and a group
// "(a b c)*N" written out N times.
std::vector<std::string> ExpandSteps(const std::vector<std::string>& words, std::size_t first)
{
    std::vector<std::string> steps;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (words[i] == "|")
            continue;
        // Words come from whitespace splitting, so front() always has a character. Words inside a
        // group are copied as written, and a "word*N" there is not expanded.
        if (words[i].front() != '(') {
            auto [word, times] = Repeated(words[i]);
            steps.insert(steps.end(), static_cast<std::size_t>(times), word);
            continue;
        }
        std::vector<std::string> group;
        std::string word = words[i].substr(1);
        // Words are gathered, the first without its '(', until one holds ')'. A group that opens
        // and closes in one word, such as "(C4)*2", skips this loop.
        while (word.find(')') == std::string::npos) {
            group.push_back(word);
            if (++i == words.size())
                throw ScoreError("a group without ')'");
            word = words[i];
        }
        const std::size_t close = word.find(')');
        // A bare ")" or ")*N" adds no empty step.
        if (close > 0)
            group.push_back(word.substr(0, close));
        // Prefixing "x" lets Repeated read the tail after ')'. ")*3" becomes ("x", 3) and ")"
        // becomes ("x", 1), while a tail such as ")y" leaves "xy" and is rejected. For example,
        // "(C4 D4)*2 E4" expands to C4 D4 C4 D4 E4.
        auto [rest, times] = Repeated("x" + word.substr(close + 1));
        if (rest != "x")
            throw ScoreError("expected ')' or ')*N': " + word);
        for (int t = 0; t < times; ++t)
            steps.insert(steps.end(), group.begin(), group.end());
    }
    return steps;
}

Pattern ReadPattern(const Score& score, const std::vector<std::string>& words)
{
    const auto voice = score.voices.find(words.at(2));
    if (voice == score.voices.end())
        throw ScoreError("no such voice: " + words[2]);
    Pattern pattern{words[2], {}};
    for (const std::string& word : ExpandSteps(words, 3))
        pattern.steps.push_back(ReadStep(word, voice->second.drum));
    // This catches a pattern whose words were only "|" or an empty "()".
    if (pattern.steps.empty())
        throw ScoreError("a pattern needs steps");
    return pattern;
}

// "pattern^N@B~G": the marks may come in any order, each at most once.
SectionEntry ReadEntry(const Score& score, const Section& section, const std::string& word)
{
    // With no mark, first_mark is npos, so the whole word is the name and the loop never runs.
    const std::size_t first_mark = word.find_first_of("^@~");
    SectionEntry entry;
    entry.pattern = word.substr(0, first_mark);
    if (!score.patterns.count(entry.pattern))
        throw ScoreError("no such pattern: " + entry.pattern);
    std::string seen;
    for (std::size_t at = first_mark; at != std::string::npos;) {
        const char mark = word[at];
        const std::size_t next = word.find_first_of("^@~", at + 1);
        // A value runs from after its mark to the next mark. "bass^-12@2~0.5" gives transpose -12,
        // bar 2 and gain 0.5, and an empty value such as "bass^" fails as not a whole number.
        const std::string value = word.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        // A mark already in seen is an error, so "bass^2^3" does not silently overwrite.
        if (seen.find(mark) != std::string::npos)
            throw ScoreError(std::string("a second '") + mark + "' in " + word);
        seen += mark;
        if (mark == '^')
            entry.transpose = WholeNumber(value);
        else if (mark == '@')
            entry.bar = WholeNumber(value);
        else
            entry.gain = Setting("a level", value, 0.0, 4.0);
        at = next;
    }
    // This check relies on section.bars being set first. In a 4-bar section, bars -4 through 3
    // pass.
    if (entry.bar >= section.bars || entry.bar < -section.bars)
        throw ScoreError("no bar " + std::to_string(entry.bar) + " in a section of " + std::to_string(section.bars));
    return entry;
}

// A section option "key=value", or false for a word that is no option.
bool ReadSectionOption(Section& section, const std::string& word, bool& has_to)
{
    const std::size_t equals = word.find('=');
    // The first word without '=' ends the options, so options must come before every entry. An
    // option written after an entry is read as a pattern name and fails.
    if (equals == std::string::npos)
        return false;
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "gain") {
        section.gain = Setting(key, value, 0.0, 4.0);
    } else if (key == "to") {
        section.to = Setting(key, value, 0.0, 4.0);
        has_to = true;
    } else if (key == "shift") {
        section.shift = WholeNumber(value);
        if (section.shift < -24 || section.shift > 24)
            throw ScoreError("shift runs from -24 to 24");
    } else {
        throw ScoreError("no such section option: " + key);
    }
    return true;
}

Section ReadSection(const Score& score, const std::vector<std::string>& words)
{
    Section section;
    // Bars are read first because ReadEntry checks each entry's bar against them.
    section.bars = WholeNumber(words.at(2));
    if (section.bars < 1 || section.bars > 64)
        throw ScoreError("a section runs 1 to 64 bars");
    bool has_to = false;
    std::size_t i = 3;
    while (i < words.size() && ReadSectionOption(section, words[i], has_to))
        ++i;
    // Without to=, the end level equals the gain, so the level stays flat. "gain=0 to=1" makes a
    // swell in either word order.
    if (!has_to)
        section.to = section.gain;
    for (; i < words.size(); ++i)
        section.entries.push_back(ReadEntry(score, section, words[i]));
    return section;
}

void ReadSong(Score& score, const std::vector<std::string>& words)
{
    // Every song line appends to the same list, so several song lines chain in order, and a bare
    // "song" adds nothing.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::size_t star = words[i].find('*');
        const std::string name = words[i].substr(0, star);
        // This splits at the first '*'. The name is checked before the count, and "verse*" fails
        // as not a whole number.
        const int times = star == std::string::npos ? 1 : WholeNumber(words[i].substr(star + 1));
        if (!score.sections.count(name))
            throw ScoreError("no such section: " + name);
        if (times < 1 || times > 64)
            throw ScoreError("a section repeats 1 to 64 times");
        for (int t = 0; t < times; ++t)
            score.song.push_back(name);
    }
}

void ReadLine(Score& score, const std::vector<std::string>& words)
{
    const std::string& command = words[0];
    // Each command is matched together with its word count, so "tempo" with no value falls through
    // to "cannot read". These settings only store values, so their place among the other lines
    // does not matter.
    if (command == "tempo" && words.size() == 2) {
        score.tempo = Number(words[1]);
        if (score.tempo < 30.0 || score.tempo > 300.0)
            throw ScoreError("tempo runs from 30 to 300");
    } else if (command == "steps" && words.size() == 2) {
        score.steps_per_beat = WholeNumber(words[1]);
        if (score.steps_per_beat < 1 || score.steps_per_beat > 16)
            throw ScoreError("steps run from 1 to 16");
    } else if (command == "peak" && words.size() == 2) {
        score.peak = Setting("peak", words[1], 0.01, kMusicPeak);
    } else if (command == "bar" && words.size() == 2) {
        score.steps_per_bar = WholeNumber(words[1]);
        if (score.steps_per_bar < 1 || score.steps_per_bar > 64)
            throw ScoreError("a bar runs 1 to 64 steps");
    } else if ((command == "voice" || command == "drum") && words.size() >= 2) {
        // A voice may carry no settings. Patterns keep only the voice's name, so they pick up a
        // redefinition.
        score.voices[words[1]] = ReadInstrument(command == "drum", words);
    } else if (command == "pattern" && words.size() >= 3) {
        score.patterns[words[1]] = ReadPattern(score, words);
    } else if (command == "section" && words.size() >= 3) {
        score.sections[words[1]] = ReadSection(score, words);
    } else if (command == "song") {
        ReadSong(score, words);
    } else {
        throw ScoreError("cannot read: " + command);
    }
}

// A comment starts at a '#' that begins a word; inside a word it is a sharp.
std::string WithoutComment(const std::string& line)
{
    // A '#' at the line's start or after a space or tab opens a comment, so "F#4" keeps its sharp
    // while "C4 #note" loses "#note".
    for (std::size_t at = 0; at < line.size(); ++at)
        if (line[at] == '#' && (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t'))
            return line.substr(0, at);
    return line;
}

}  // namespace

int Score::SongSteps() const
{
    // A 4-bar section played twice at 16 steps a bar gives 128 steps. sections.at relies on
    // ReadSong having checked every name.
    int steps = 0;
    for (const std::string& name : song)
        steps += sections.at(name).bars * steps_per_bar;
    return steps;
}

bool ReadScore(const std::string& text, Score& score, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    // number counts the lines read, so an error names the line in progress. The no-song error
    // carries the last line's number.
    int number = 0;
    try {
        while (std::getline(lines, line)) {
            ++number;
            line = WithoutComment(line);
            std::istringstream split(line);
            std::vector<std::string> words;
            for (std::string word; split >> word;)
                words.push_back(word);
            if (!words.empty())
                ReadLine(score, words);
        }
        // The score is filled in place and never cleared, so after a failure it keeps what earlier
        // lines set.
        if (score.song.empty())
            throw ScoreError("the score has no song");
    } catch (const ScoreError& e) {
        error = "line " + std::to_string(number) + ": " + e.what();
        return false;
    }
    return true;
}
