// The music maker's score reader and its renderer of looping songs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/music_maker/score.h"
#include "tools/music_maker/song_renderer.h"
#include "tools/synth/note_name.h"

namespace {

// One bar a second at 240 beats a minute; the pad's last chord rings on for a second past
// the end and the echo repeats it later still.
const char* const kVoices =
    "tempo 240\n"
    "voice pad wave=saw attack=0.01 decay=0.2 sustain=0.8 release=1.0 echo=0.5\n"
    "drum kick kind=kick\n"
    "pattern chords pad C4+E4 .*7 | G3+D4 .*7\n"
    "pattern beat kick x . . . x . x .\n"
    "section a 1 chords beat\n";

// Parses a score and records a test failure with the reader's message when parsing fails. It still
// returns the score, so the caller's own checks go on and fail visibly.
Score Read(const std::string& text)
{
    Score score;
    std::string error;
    EXPECT_TRUE(ReadScore(text, score, error)) << error;
    return score;
}

// kVoices' song is one bar at 240 beats a minute, which is 44100 samples, yet its last chord rings
// past the end. Rendered once, that tail must already be wrapped onto the start, so the single
// pass repeated matches two passes to within 1e-5.
TEST(SongRenderer, ASongLoopsAsIfItWerePlayedOnAndOn)
{
    const StereoSamples once = RenderSong(Read(std::string(kVoices) + "song a\n"));
    const StereoSamples twice = RenderSong(Read(std::string(kVoices) + "song a a\n"));
    ASSERT_EQ(once.left.size(), 44100u);
    ASSERT_EQ(twice.left.size(), 2 * once.left.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < twice.left.size(); ++i) {
        // Sample 44110 of the two passes is compared with sample 10 of the one pass.
        const std::size_t j = i % once.left.size();
        differing += std::abs(twice.left[i] - once.left[j]) > 1e-5f || std::abs(twice.right[i] - once.right[j]) > 1e-5f;
    }
    EXPECT_EQ(differing, 0u) << "one pass, looped, is not what two passes play";
}

TEST(SongRenderer, PeaksAtTheMusicLevel)
{
    const StereoSamples song = RenderSong(Read(std::string(kVoices) + "song a\n"));
    float peak = 0.0f;
    for (std::size_t i = 0; i < song.left.size(); ++i)
        peak = std::max({peak, std::abs(song.left[i]), std::abs(song.right[i])});
    // With no peak line, the song's loudest sample lands on kMusicPeak; PeaksWhereTheScoreSays
    // shows a peak line replacing it.
    EXPECT_NEAR(peak, kMusicPeak, 1e-6);
}

TEST(ScoreReader, ExpandsRepeatsAndGroupsAndTransposes)
{
    // run holds 9 steps: (C4 D4)*2 gives four, E4*2 two, '.' and '-' one each and the chord one,
    // while '|' adds none. So step 2 is the second C4 and step 5 the second E4. Section a is one
    // bar and b two, at 16 steps a bar, so the song a a b holds 64 steps.
    const Score score = Read(std::string(kVoices) +
                             "pattern run pad (C4 D4)*2 E4*2 . - | F#4+Bb4\n"
                             "section b 2 run^12\n"
                             "song a*2 b\n");
    const Pattern& run = score.patterns.at("run");
    ASSERT_EQ(run.steps.size(), 9u);
    EXPECT_EQ(run.steps[2].notes.at(0), synth::NoteFrequency("C4"));
    EXPECT_EQ(run.steps[5].notes.at(0), synth::NoteFrequency("E4"));
    // In a voice's pattern '.' holds the note and '-' rests; in a drum's pattern both rest, as
    // ReadsTheNewVoicesAndDrums shows.
    EXPECT_EQ(run.steps[6].kind, Step::Hold);
    EXPECT_EQ(run.steps[7].kind, Step::Rest);
    EXPECT_EQ(run.steps[8].notes.size(), 2u);
    EXPECT_EQ(score.sections.at("b").entries.at(0).transpose, 12);
    EXPECT_EQ(score.song, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(score.SongSteps(), 2 * 16 + 2 * 16);
    EXPECT_NEAR(synth::NoteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(synth::NoteFrequency("C#5") / synth::NoteFrequency("Db5"), 1.0, 1e-12);
}

// A line that is wrong, added to the good voices, and the error it must give.
struct Mistake {
    const char* line;
    const char* error;
};

template <std::size_t N>
void ExpectMistakesNamed(const Mistake (&mistakes)[N])
{
    for (const Mistake& m : mistakes) {
        Score score;
        std::string error;
        EXPECT_FALSE(ReadScore(std::string(kVoices) + m.line + "\nsong a\n", score, error)) << m.line;
        EXPECT_EQ(error, m.error) << m.line;
    }
}

TEST(ScoreReader, NamesTheLineOfEveryMistake)
{
    const Mistake mistakes[] = {
        {"tempo fast", "line 7: not a number: fast"},
        {"tempo 900", "line 7: tempo runs from 30 to 300"},
        {"voice lead wave=organ", "line 7: no such wave: organ"},
        {"voice lead loud=1", "line 7: no such setting: loud"},
        {"drum tick", "line 7: a drum needs kind="},
        {"pattern p nobody C4", "line 7: no such voice: nobody"},
        {"pattern p pad H4", "line 7: not a note: H4"},
        {"pattern p kick O", "line 7: a drum step is x, X, o, . or -: O"},
        {"pattern p pad (C4 D4", "line 7: a group without ')'"},
        {"section s 1 missing", "line 7: no such pattern: missing"},
        {"song a nowhere", "line 7: no such section: nowhere"},
        {"song a*0", "line 7: a section repeats 1 to 64 times"},
        {"loop a", "line 7: cannot read: loop"},
    };
    ExpectMistakesNamed(mistakes);
    Score score;
    std::string error;
    EXPECT_FALSE(ReadScore(kVoices, score, error));
    EXPECT_EQ(error, "line 6: the score has no song");
}

// One bar a second again, with dry voices that stop at once, so what plays where can be
// read off the samples.
const char* const kDry =
    "tempo 240\n"
    "voice tone wave=sine volume=0.3 attack=0.001 decay=1 sustain=1 release=0.002\n"
    "drum tick kind=rim\n"
    "pattern note tone A4 .*15\n"
    "pattern beats tone (A4 . . .)*4\n"
    "pattern ticks tick x . . . x . . . x . . . x . . .\n";

// The loudest sample of both sides from `from` to `to` seconds.
float PeakBetween(const StereoSamples& song, double from, double to)
{
    float peak = 0.0f;
    // Seconds become sample indices at 44100 a second. last is clamped to the song's length, and a
    // window that starts past the end returns 0.
    const auto first = static_cast<std::size_t>(from * 44100), last = std::min(song.left.size(), static_cast<std::size_t>(to * 44100));
    for (std::size_t i = first; i < last; ++i)
        peak = std::max({peak, std::abs(song.left[i]), std::abs(song.right[i])});
    return peak;
}

// Upward zero crossings of the left side a second, over `from` to `to` seconds.
double CrossingsPerSecond(const StereoSamples& song, double from, double to)
{
    // Only the left side is read. For a pure tone the count is about its frequency, so A4 gives
    // about 440. Nothing clamps `to`, so it must stay within the song.
    int crossings = 0;
    const auto first = static_cast<std::size_t>(from * 44100), last = static_cast<std::size_t>(to * 44100);
    for (std::size_t i = first + 1; i < last; ++i)
        crossings += song.left[i - 1] < 0.0f && song.left[i] >= 0.0f;
    return crossings / (to - from);
}

TEST(SongRenderer, AnEntryEntersAtItsBar)
{
    // note@1 in a two-bar section enters at the second bar, 1 to 2 s; note@-1 in a three-bar
    // section enters at the last bar, 2 to 3 s. The windows keep 0.01 s from each bar line, clear
    // of the voice's 0.001 s attack and 0.002 s release.
    const StereoSamples song = RenderSong(Read(std::string(kDry) + "section s 2 note@1\nsong s\n"));
    ASSERT_EQ(song.left.size(), 2u * 44100u);
    EXPECT_LT(PeakBetween(song, 0.01, 0.99), 1e-4f) << "the note sounds before its bar";
    EXPECT_GT(PeakBetween(song, 1.01, 1.99), 0.8 * kMusicPeak) << "the note is missing from its bar";
    const StereoSamples last = RenderSong(Read(std::string(kDry) + "section s 3 note@-1\nsong s\n"));
    EXPECT_LT(PeakBetween(last, 0.01, 1.99), 1e-4f) << "a fill in the last bar sounds before it";
    EXPECT_GT(PeakBetween(last, 2.01, 2.99), 0.8 * kMusicPeak) << "a fill in the last bar is missing";
}

TEST(SongRenderer, SectionsAndEntriesSetTheirLevels)
{
    // A section's gain and an entry's ~ multiply, so 0.5 and 0.5 give 0.25. A section falling from
    // gain 1 to 0 over four bars still peaks at 1 within it, where the fall begins.
    struct Case {
        const char* song;
        double from, to;  // the second whose peak is measured against the loudest bar's
        double level;
    } cases[] = {
        {"section loud 1 note\nsection soft 1 gain=0.5 note\nsong loud soft\n", 1.01, 1.99, 0.5},
        {"section loud 1 note\nsection soft 1 note~0.25\nsong loud soft\n", 1.01, 1.99, 0.25},
        {"section loud 1 note\nsection both 1 gain=0.5 note~0.5\nsong loud both\n", 1.01, 1.99, 0.25},
        {"section loud 1 note\nsection fall 4 gain=1 to=0 note\nsong loud fall\n", 1.01, 4.99, 1.0},
    };
    for (const Case& c : cases) {
        const StereoSamples song = RenderSong(Read(std::string(kDry) + c.song));
        // The first bar, the section at full level, is the loudest, and every other level is
        // measured against it.
        const float loudest = PeakBetween(song, 0.0, 1.0);
        EXPECT_NEAR(PeakBetween(song, c.from, c.to) / loudest, c.level, 0.02) << c.song;
    }
}

TEST(SongRenderer, AGlideFallsFromItsGainToItsEnd)
{
    // beats strikes A4 at 0, 0.25, 0.5 and 0.75 s, and each window holds one strike: the first at
    // level 1, the fourth at 1 - 0.5 times 0.75 = 0.625.
    const StereoSamples song = RenderSong(Read(std::string(kDry) + "section fall 1 gain=1 to=0.5 beats\nsong fall\n"));
    const float first = PeakBetween(song, 0.0, 0.2), last = PeakBetween(song, 0.75, 0.95);
    EXPECT_NEAR(last / first, 1.0 - 0.5 * 0.75, 0.02) << "the fourth tick of four stands three quarters down the glide";
}

TEST(SongRenderer, AShiftTransposesTheVoicesButNotTheDrums)
{
    // Upward crossings read the pitch: A4 gives 440 and shift=12 gives 880. shift=-12 with ^7 adds
    // up to -5 semitones, so 440 times 2^(-5/12), about 329.6, the same as 220 times 2^(7/12).
    const double plain = CrossingsPerSecond(RenderSong(Read(std::string(kDry) + "section s 1 note\nsong s\n")), 0.1, 0.9);
    const double up = CrossingsPerSecond(RenderSong(Read(std::string(kDry) + "section s 1 shift=12 note\nsong s\n")), 0.1, 0.9);
    const double both = CrossingsPerSecond(RenderSong(Read(std::string(kDry) + "section s 1 shift=-12 note^7\nsong s\n")), 0.1, 0.9);
    EXPECT_NEAR(plain, 440.0, 2.0);
    EXPECT_NEAR(up, 880.0, 2.0) << "shift=12 is an octave up";
    EXPECT_NEAR(both, 220.0 * std::pow(2.0, 7.0 / 12.0), 2.0) << "a shift and an entry's transpose add up";
    const std::string hits = "pattern hits tick X . . . x . . . o . . . x . . .\n";
    const StereoSamples drums = RenderSong(Read(std::string(kDry) + hits + "section s 1 hits\nsong s\n"));
    const StereoSamples shifted = RenderSong(Read(std::string(kDry) + hits + "section s 1 shift=5 hits^3\nsong s\n"));
    // The drum render must match sample for sample, even though shift=5 and ^3 together would move
    // a voice eight semitones.
    EXPECT_EQ(drums.left, shifted.left) << "a drum is not transposed";
}

TEST(SongRenderer, PeaksWhereTheScoreSays)
{
    // peak 0.25 takes the place of kMusicPeak as the level the loudest sample is scaled to.
    const StereoSamples song = RenderSong(Read(std::string(kVoices) + "peak 0.25\nsong a\n"));
    EXPECT_NEAR(PeakBetween(song, 0.0, 1.0), 0.25, 1e-6);
}

// How well the left side matches itself `lag` samples later, 1 for a perfect repeat, over
// the fifth of a second after the first tenth.
double SelfMatch(const StereoSamples& song, std::size_t lag)
{
    // The sum runs over samples 4410 to 13229 and is divided by the power of that window alone. It
    // is 1 for a perfect repeat and near -1 at half the period of a sine. With lag under 260 the
    // last index stays under 13489, inside the one-second song.
    double match = 0.0, power = 0.0;
    for (std::size_t i = 4410; i < 4410 + 8820; ++i) {
        match += song.left[i] * song.left[i + lag];
        power += song.left[i] * song.left[i];
    }
    return match / power;
}

TEST(SongRenderer, EveryTimbreSoundsAtItsPitch)
{
    for (const char* wave : {"sine", "square", "saw", "triangle", "pulse", "fm", "pluck", "supersaw", "choir"}) {
        const StereoSamples song = RenderSong(Read("tempo 240\nvoice v wave=" + std::string(wave) +
                                                   " volume=0.3 sustain=1 decay=2 ratio=2 index=1.5\n"
                                                   "pattern p v A3 .*15\nsection s 1 p\nsong s\n"));
        // A3 is 220 Hz, a period of 200.45 samples: the tone repeats there and not half-way.
        std::size_t best_lag = 150;
        // A3's period is 200.45 samples, so within 1.0 the best lag must be 200 or 201. The search
        // from 150 to 259 leaves out both half the period and twice it, and the strict > keeps the
        // earliest of equal matches.
        for (std::size_t lag = 150; lag < 260; ++lag)
            best_lag = SelfMatch(song, lag) > SelfMatch(song, best_lag) ? lag : best_lag;
        EXPECT_NEAR(static_cast<double>(best_lag), 44100.0 / 220.0, 1.0) << wave;
        EXPECT_GT(SelfMatch(song, 200), 0.7) << wave << " does not repeat at its period";
        EXPECT_LT(SelfMatch(song, 100), 0.5) << wave << " repeats at half its period: an octave too high";
    }
}

TEST(SongRenderer, EveryDrumStrikesAndDiesAway)
{
    for (const char* kind : {"kick", "snare", "hat", "openhat", "tom", "crash", "clap", "rim", "ride", "shaker", "boom"}) {
        // At 30 beats a minute a bar lasts 8 s, so the one hit has the song to itself. Its peak is
        // the song's peak, kMusicPeak, and from 2 to 4 s every sample must be exactly 0.
        const StereoSamples song = RenderSong(Read("tempo 30\ndrum d kind=" + std::string(kind) +
                                                   "\npattern p d x .*15\nsection s 1 p\nsong s\n"));
        EXPECT_NEAR(PeakBetween(song, 0.0, 0.1), kMusicPeak, 1e-6) << kind << " does not strike at once";
        EXPECT_EQ(PeakBetween(song, 2.0, 4.0), 0.0f) << kind << " rings on past two seconds";
    }
}

TEST(SongRenderer, AccentsAreLouderAndGhostsSofter)
{
    const StereoSamples song = RenderSong(Read(std::string(kDry) + "pattern hits tick X . . . x . . . o . . . - . . .\n"
                                                                   "section s 1 hits\nsong s\n"));
    // Strikes fall at 0, 0.25, 0.5 and 0.75 s, and each window holds one: X, then x, then o. The
    // last step, '-', rests.
    const float accent = PeakBetween(song, 0.0, 0.2), hit = PeakBetween(song, 0.25, 0.45), ghost = PeakBetween(song, 0.5, 0.7);
    EXPECT_GT(accent, hit * 1.2f);
    EXPECT_LT(ghost, hit * 0.6f);
    EXPECT_GT(ghost, 0.0f);
}

TEST(ScoreReader, ReadsSectionOptionsAndEntryMarks)
{
    // Marks after a pattern name come in any order: ^ transposes, @ picks the bar (here -1, the
    // last of four), and ~ sets the level, which is 1.0 when left out.
    const Score score = Read(std::string(kVoices) +
                             "peak 0.3\n"
                             "section b 4 gain=0.5 to=1.5 shift=-2 chords^3@-1~0.25 beat@2 chords~2^-5\n"
                             "section c 2 gain=0.7 beat\n"
                             "song a b c\n");
    EXPECT_DOUBLE_EQ(score.peak, 0.3);
    const Section& b = score.sections.at("b");
    EXPECT_DOUBLE_EQ(b.gain, 0.5);
    EXPECT_DOUBLE_EQ(b.to, 1.5);
    EXPECT_EQ(b.shift, -2);
    ASSERT_EQ(b.entries.size(), 3u);
    EXPECT_EQ(b.entries[0].pattern, "chords");
    EXPECT_EQ(b.entries[0].transpose, 3);
    EXPECT_EQ(b.entries[0].bar, -1);
    EXPECT_DOUBLE_EQ(b.entries[0].gain, 0.25);
    EXPECT_EQ(b.entries[1].bar, 2);
    EXPECT_DOUBLE_EQ(b.entries[1].gain, 1.0);
    EXPECT_EQ(b.entries[2].transpose, -5) << "marks come in any order";
    EXPECT_DOUBLE_EQ(b.entries[2].gain, 2.0);
    EXPECT_DOUBLE_EQ(score.sections.at("c").to, 0.7) << "without to= the level stays at the gain";
    EXPECT_DOUBLE_EQ(score.sections.at("a").gain, 1.0);
    EXPECT_EQ(score.sections.at("a").shift, 0);
}

TEST(ScoreReader, ReadsTheNewVoicesAndDrums)
{
    // A drum pattern keeps each strike's level in notes: X is 2, x is 1 and o is 0.5, while '-'
    // and '.' both rest. A voice with a plain wave such as saw is Timbre::Plain and keeps its
    // wave.
    const Score score = Read(std::string(kVoices) +
                             "voice bell wave=fm ratio=3.5 index=2 sweep=4000 drive=1.5\n"
                             "voice string wave=pluck\nvoice wall wave=supersaw\nvoice ah wave=choir\nvoice wind wave=noise\n"
                             "drum boom kind=boom pitch=0.5\n"
                             "pattern hits boom X x o - .\n"
                             "song a\n");
    const Instrument& bell = score.voices.at("bell");
    EXPECT_EQ(bell.timbre, Timbre::Fm);
    EXPECT_DOUBLE_EQ(bell.ratio, 3.5);
    EXPECT_DOUBLE_EQ(bell.index, 2.0);
    EXPECT_DOUBLE_EQ(bell.sweep, 4000.0);
    EXPECT_DOUBLE_EQ(bell.drive, 1.5);
    EXPECT_EQ(score.voices.at("string").timbre, Timbre::Pluck);
    EXPECT_EQ(score.voices.at("wall").timbre, Timbre::Supersaw);
    EXPECT_EQ(score.voices.at("ah").timbre, Timbre::Choir);
    EXPECT_EQ(score.voices.at("wind").timbre, Timbre::Noise);
    EXPECT_EQ(score.voices.at("pad").timbre, Timbre::Plain);
    EXPECT_EQ(score.voices.at("pad").wave, synth::Wave::Saw);
    EXPECT_EQ(score.voices.at("boom").kind, DrumKind::Boom);
    EXPECT_DOUBLE_EQ(score.voices.at("boom").pitch, 0.5);
    const Pattern& hits = score.patterns.at("hits");
    ASSERT_EQ(hits.steps.size(), 5u);
    EXPECT_EQ(hits.steps[0].notes, std::vector<double>{2.0});
    EXPECT_EQ(hits.steps[1].notes, std::vector<double>{1.0});
    EXPECT_EQ(hits.steps[2].notes, std::vector<double>{0.5});
    EXPECT_EQ(hits.steps[3].kind, Step::Rest);
    EXPECT_EQ(hits.steps[4].kind, Step::Rest);
}

TEST(ScoreReader, NamesTheLineOfEveryMistakeInTheNewSyntax)
{
    // A voice's wave and a drum's kind are checked against separate lists. Section options must
    // come before the entries: gain=1 after chords is read as a pattern name. Both @2 and @-3 fall
    // outside a two-bar section.
    const Mistake mistakes[] = {
        {"peak 0.9", "line 7: peak runs from 0.01 to 0.42"},
        {"peak loud", "line 7: not a number: loud"},
        {"voice v wave=fm ratio=0", "line 7: ratio runs from 0.1 to 16"},
        {"voice v wave=fm index=99", "line 7: index runs from 0 to 50"},
        {"voice v drive=-1", "line 7: drive runs from 0 to 50"},
        {"voice v wave=organ", "line 7: no such wave: organ"},
        {"drum d kind=cowbell", "line 7: no such drum: cowbell"},
        {"drum d kind=boom pitch=20", "line 7: pitch runs from 0.1 to 16"},
        {"section s 2 loud=1 chords", "line 7: no such section option: loud"},
        {"section s 2 gain=5 chords", "line 7: gain runs from 0 to 4"},
        {"section s 2 to=-1 chords", "line 7: to runs from 0 to 4"},
        {"section s 2 shift=30 chords", "line 7: shift runs from -24 to 24"},
        {"section s 2 shift=up chords", "line 7: not a whole number: up"},
        {"section s 2 chords@2", "line 7: no bar 2 in a section of 2"},
        {"section s 2 chords@-3", "line 7: no bar -3 in a section of 2"},
        {"section s 2 chords@x", "line 7: not a whole number: x"},
        {"section s 2 chords~9", "line 7: a level runs from 0 to 4"},
        {"section s 2 chords^1^2", "line 7: a second '^' in chords^1^2"},
        {"section s 2 nowhere@1", "line 7: no such pattern: nowhere"},
        {"section s 2 chords gain=1", "line 7: no such pattern: gain=1"},
    };
    ExpectMistakesNamed(mistakes);
}

TEST(ScoreReader, ASharpIsNoComment)
{
    // The '#' inside F#4 stays part of the note, while a '#' standing as its own word ends the
    // line. So the pattern keeps two steps and the song one section.
    const Score score = Read(std::string(kVoices) + "pattern p pad F#4 . # a comment\nsong a # and another\n");
    EXPECT_EQ(score.patterns.at("p").steps.size(), 2u);
    EXPECT_EQ(score.song.size(), 1u);
}

}  // namespace
