// The music maker's score reader and its renderer of looping songs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

Score Read(const std::string& text)
{
    Score score;
    std::string error;
    EXPECT_TRUE(ReadScore(text, score, error)) << error;
    return score;
}

TEST(SongRenderer, ASongLoopsAsIfItWerePlayedOnAndOn)
{
    const StereoSamples once = RenderSong(Read(std::string(kVoices) + "song a\n"));
    const StereoSamples twice = RenderSong(Read(std::string(kVoices) + "song a a\n"));
    ASSERT_EQ(once.left.size(), 44100u);
    ASSERT_EQ(twice.left.size(), 2 * once.left.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < twice.left.size(); ++i) {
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
    EXPECT_NEAR(peak, kMusicPeak, 1e-6);
}

TEST(ScoreReader, ExpandsRepeatsAndGroupsAndTransposes)
{
    const Score score = Read(std::string(kVoices) +
                             "pattern run pad (C4 D4)*2 E4*2 . - | F#4+Bb4\n"
                             "section b 2 run^12\n"
                             "song a*2 b\n");
    const Pattern& run = score.patterns.at("run");
    ASSERT_EQ(run.steps.size(), 9u);
    EXPECT_EQ(run.steps[2].notes.at(0), synth::NoteFrequency("C4"));
    EXPECT_EQ(run.steps[5].notes.at(0), synth::NoteFrequency("E4"));
    EXPECT_EQ(run.steps[6].kind, Step::Hold);
    EXPECT_EQ(run.steps[7].kind, Step::Rest);
    EXPECT_EQ(run.steps[8].notes.size(), 2u);
    EXPECT_EQ(score.sections.at("b").entries.at(0).transpose, 12);
    EXPECT_EQ(score.song, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(score.SongSteps(), 2 * 16 + 2 * 16);
    EXPECT_NEAR(synth::NoteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(synth::NoteFrequency("C#5") / synth::NoteFrequency("Db5"), 1.0, 1e-12);
}

TEST(ScoreReader, NamesTheLineOfEveryMistake)
{
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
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
    for (const Case& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(ReadScore(std::string(kVoices) + c.line + "\nsong a\n", score, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
    Score score;
    std::string error;
    EXPECT_FALSE(ReadScore(kVoices, score, error));
    EXPECT_EQ(error, "line 6: the score has no song");
}

TEST(ScoreReader, ASharpIsNoComment)
{
    const Score score = Read(std::string(kVoices) + "pattern p pad F#4 . # a comment\nsong a # and another\n");
    EXPECT_EQ(score.patterns.at("p").steps.size(), 2u);
    EXPECT_EQ(score.song.size(), 1u);
}

}  // namespace
