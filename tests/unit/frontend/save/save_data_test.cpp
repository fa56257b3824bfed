/*
 * Tests SaveData in two parts. Submit is checked first on its own: it numbers each play, adds the
 * play to capped totals, sets flags on cleared plays and keeps a ranked table of ten records. The
 * SaveDataFileTest fixture then works in a scratch directory with Log.txt open and checks Save and
 * Load on SaveData.xml. It covers the exact text written, lenient reading of hand-written or
 * oversized files, copying unreadable or cut-short files aside under the first free backup name,
 * and writing through a temporary file beside the target while links stay links.
 */
#include "frontend/save/save_data.h"

#include "engine/core/log.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sets only the four fields the ranking compares, in their order of precedence (score, items,
// destroyed, frames); every other field keeps PlayRecord's defaults.
PlayRecord Play(int score, int items = 0, int destroyed = 0, int frames = 0)
{
    PlayRecord record;
    record.score = score;
    record.item_count = items;
    record.destroy_count = destroyed;
    record.frame_count = frames;
    return record;
}

// Returns play ids in table order, which after Submit is rank order, best first.
std::vector<int> Ids(const SaveData& save)
{
    std::vector<int> ids;
    for (const PlayRecord& record : save.records)
        ids.push_back(record.play_id);
    return ids;
}

TEST(SaveDataSubmit, NumbersPlaysFromZeroAndAddsTheTotals)
{
    SaveData save;
    PlayRecord first = Play(100, 5, 6, 700);
    first.arrival = 12;
    first.date_time = "2011/07/30 22:46:32";
    // Submit returns the id it gave, which is play_num before the play is counted: 0 here, then 1.
    EXPECT_EQ(save.Submit(first, false), 0);
    EXPECT_EQ(save.play_num, 1);
    EXPECT_EQ(save.records.at(0).play_id, 0);
    PlayRecord second = Play(50, 1, 2, 300);
    second.arrival = 11;
    second.date_time = "2011/07/31 10:00:00";
    EXPECT_EQ(save.Submit(second, true), 1);
    EXPECT_EQ(save.play_num, 2);
    EXPECT_EQ(save.clear_num, 1);
    // Arrival keeps the larger of 12 and 11, while the totals add: 100+50 score, 5+1 items, 6+2
    // destroyed and 700+300 frames.
    EXPECT_EQ(save.arrival, 12);
    EXPECT_EQ(save.total_score, 150);
    EXPECT_EQ(save.item_count, 6);
    EXPECT_EQ(save.destroy_count, 8);
    EXPECT_EQ(save.frame_count, 1000);
    EXPECT_EQ(save.last_date_time, "2011/07/31 10:00:00");
    // FindRecord maps a play id to its index in records, or -1 when the id is absent; play 1
    // scored 50, below play 0's 100, so it sits at index 1.
    EXPECT_EQ(save.FindRecord(1), 1);
    EXPECT_EQ(save.FindRecord(0), 0);
    EXPECT_EQ(save.FindRecord(2), -1);
}

TEST(SaveDataSubmit, TotalsStopAtTheirCapsWhateverTheFileHeld)
{
    struct Case {
        const char* what;
        std::function<void(SaveData&)> before;
        PlayRecord play;
        bool cleared;
        std::function<void(const SaveData&)> check;
        // The id Submit is expected to return, which is 0 for a fresh SaveData.
        int play_id;
    };
    // Each case seeds totals as a loaded file might hold them, then submits one play. 999999990 +
    // 20 = 1000000010 is held to 999999999. INT_MAX + INT_MAX would overflow an int, yet the
    // result is the same cap. An item count of -1 read as unsigned is 4294967295, already over the
    // cap. An arrival of -1 read as unsigned exceeds 30, so -1 is kept as the larger.
    const Case cases[] = {
        {"PlayNum at its cap stays and numbers the play with it",
         [](SaveData& s) { s.play_num = SaveData::kMaxPlayNum; }, Play(1), false,
         [](const SaveData& s) { EXPECT_EQ(s.play_num, SaveData::kMaxPlayNum); }, SaveData::kMaxPlayNum},
        {"ClearNum stops at 999", [](SaveData& s) { s.clear_num = 999; }, Play(1), true,
         [](const SaveData& s) { EXPECT_EQ(s.clear_num, 999); }, 0},
        {"TotalScore stops at 999999999", [](SaveData& s) { s.total_score = 999999990; }, Play(20), false,
         [](const SaveData& s) { EXPECT_EQ(s.total_score, 999999999); }, 0},
        {"a TotalScore of INT_MAX from the file does not overflow",
         [](SaveData& s) { s.total_score = INT_MAX; }, Play(INT_MAX), false,
         [](const SaveData& s) { EXPECT_EQ(s.total_score, 999999999); }, 0},
        {"item, destroy and frame counts stop at 999999999",
         [](SaveData& s) { s.item_count = s.destroy_count = s.frame_count = 999999999; },
         Play(0, 1, 1, 1), false,
         [](const SaveData& s) {
             EXPECT_EQ(s.item_count, 999999999);
             EXPECT_EQ(s.destroy_count, 999999999);
             EXPECT_EQ(s.frame_count, 999999999);
         }, 0},
        {"a negative total counts as a huge unsigned one", [](SaveData& s) { s.item_count = -1; },
         Play(0, 1), false, [](const SaveData& s) { EXPECT_EQ(s.item_count, 999999999); }, 0},
        {"Arrival is the larger as unsigned numbers", [](SaveData& s) { s.arrival = 30; },
         [] { PlayRecord r = Play(0); r.arrival = -1; return r; }(), false,
         [](const SaveData& s) { EXPECT_EQ(s.arrival, -1); }, 0},
        {"a smaller Arrival leaves it", [](SaveData& s) { s.arrival = 30; },
         [] { PlayRecord r = Play(0); r.arrival = 12; return r; }(), false,
         [](const SaveData& s) { EXPECT_EQ(s.arrival, 30); }, 0},
        {"a play that is not cleared leaves ClearNum", [](SaveData&) {}, Play(0), false,
         [](const SaveData& s) { EXPECT_EQ(s.clear_num, 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData save;
        // The before step sets values a loaded file could hold, so Submit must cope with any int
        // already in place.
        c.before(save);
        EXPECT_EQ(save.Submit(c.play, c.cleared), c.play_id);
        c.check(save);
    }
}

TEST(SaveDataSubmit, FlagsAreSetOnlyByClearedPlaysWithoutThatCount)
{
    struct Case {
        const char* what;
        // Pointers to members let one loop test each count against its own flag.
        int PlayRecord::*count;
        bool SaveData::*flag;
    };
    const Case cases[] = {
        {"Damage", &PlayRecord::damage, &SaveData::no_damage},
        {"Break", &PlayRecord::break_count, &SaveData::no_break},
        {"Continue", &PlayRecord::continue_count, &SaveData::no_continue},
        {"Miss", &PlayRecord::miss, &SaveData::no_miss},
        {"Crash", &PlayRecord::crash, &SaveData::no_crash},
        {"ItemLost", &PlayRecord::item_lost, &SaveData::no_item_lost},
    };
    const std::vector<bool SaveData::*> all = {&SaveData::no_damage, &SaveData::no_break,
        &SaveData::no_continue, &SaveData::no_miss, &SaveData::no_crash, &SaveData::no_item_lost};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every count 1 but this one.
        PlayRecord play = Play(10);
        play.damage = play.break_count = play.continue_count = play.miss = play.crash = play.item_lost = 1;
        play.*c.count = 0;
        SaveData save;
        // A play that is not cleared sets no flag, even with this count at 0.
        save.Submit(play, false);
        for (bool SaveData::*flag : all)
            EXPECT_FALSE(save.*flag);
        // When the play is cleared with only this count at 0, exactly its flag becomes true and
        // the other five stay false.
        save.Submit(play, true);
        for (bool SaveData::*flag : all)
            EXPECT_EQ(save.*flag, flag == c.flag);
        play.*c.count = 3;
        save.Submit(play, true);  // once set, a flag stays
        EXPECT_TRUE(save.*c.flag);
    }
}

TEST(SaveDataSubmit, RanksByScoreItemsDestroyedThenFewerFramesAndKeepsTheOlderOfEquals)
{
    SaveData save;
    save.Submit(Play(100, 5, 5, 500), false);  // 0
    save.Submit(Play(100, 5, 5, 400), false);  // 1: fewer frames ranks higher
    save.Submit(Play(100, 5, 5, 500), false);  // 2: equal to 0, goes after it
    save.Submit(Play(100, 5, 6, 900), false);  // 3: more destroyed
    save.Submit(Play(100, 6, 0, 900), false);  // 4: more items
    save.Submit(Play(101, 0, 0, 9999), false);  // 5: higher score
    save.Submit(Play(-5), false);               // 6: lowest
    // Score 101 ranks first despite its 9999 frames. Among the score-100 plays, 6 items beats 5,
    // then 6 destroyed beats 5, then 400 frames beats 500. Plays 0 and 2 tie on all four fields
    // and keep submission order, and -5 ranks last.
    EXPECT_EQ(Ids(save), (std::vector<int>{5, 4, 3, 1, 0, 2, 6}));
}

TEST(SaveDataSubmit, TheTableKeepsTenAndDropsOneRecordPerSubmission)
{
    SaveData save;
    // Scores 1000 down to 991 fill the table with ids 0 to 9 in rank order.
    for (int i = 0; i < 10; ++i)
        save.Submit(Play(1000 - i), false);
    save.Submit(Play(1), false);  // eleventh, last: dropped at once
    EXPECT_EQ(Ids(save), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The dropped play still used id 10, because play_num counts every submission.
    EXPECT_EQ(save.FindRecord(10), -1);
    save.Submit(Play(5000), false);  // first: the tenth goes
    EXPECT_EQ(Ids(save), (std::vector<int>{11, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Twelve submissions in all, counting the one dropped; the 5000-point play got id 11 and
    // pushed out play 9's 991.
    EXPECT_EQ(save.play_num, 12);
}

class SaveDataFileTest : public testing::Test {
protected:
    // scratch_ is built before this body runs, so Log.txt is opened after the scratch directory
    // exists.
    SaveDataFileTest() { Log::Open("Log.txt"); }

    static std::string LogText() { return ScratchDirectory::Read("Log.txt"); }
    // Counts the log lines that contain part, so a test can require that a message was logged
    // exactly once.
    static int LogLinesWith(const std::string& part)
    {
        std::istringstream lines(LogText());
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    ScratchDirectory scratch_;
};

TEST_F(SaveDataFileTest, WritesEveryAttributeInOrder)
{
    SaveData save;
    PlayRecord play = Play(1234, 5, 6, 7);
    play.arrival = 23;
    play.damage = 1;
    play.rate_average = 1.5f;
    play.heat_average = 0.7f;
    play.date_time = "2011/07/30 22:46:32";
    // The play is cleared with damage 1 and every other count 0, so Damage is written false and
    // the other five flags true. Flags print as true or false, record counts as numbers, and
    // averages with six decimals.
    save.Submit(play, true);
    ASSERT_TRUE(save.Save());
    // The writer breaks a tag's line after the attribute that takes it to 80 bytes.
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"),
              "<SaveData Arrival = \"23\" PlayNum = \"1\" ClearNum = \"1\" TotalScore = \"1234\" ItemCount = \"5\""
              " DestroyCount = \"6\" FrameCount = \"7\" Damage = \"false\"\n"
              "\t Break = \"true\" Continue = \"true\" Miss = \"true\" Crash = \"true\" ItemLost = \"true\""
              " LastDateTime = \"2011/07/30 22:46:32\"\n"
              "\t />\n"
              "<Score>\n"
              "\t<Score Arrival = \"23\" PlayID = \"0\" Score = \"1234\" ItemCount = \"5\" DestroyCount = \"6\""
              " FrameCount = \"7\" Damage = \"1\" Break = \"0\" Continue = \"0\"\n"
              "\t\t Miss = \"0\" Crash = \"0\" ItemLost = \"0\" RateAverage = \"1.500000\" HeatAverage = \"0.700000\""
              " DateTime = \"2011/07/30 22:46:32\"\n"
              "\t\t />\n"
              "</Score>\n");
}

TEST_F(SaveDataFileTest, ReadsBackWhatItWrote)
{
    SaveData save;
    // Twelve plays, so the two lowest-ranked are dropped and ten records are written; every third
    // play is cleared.
    for (int i = 0; i < 12; ++i) {
        PlayRecord play = Play(i * 100, i, 2 * i, 3 * i);
        play.arrival = 10 + i;
        play.miss = i % 2;
        // Multiples of 0.25 print exactly with six decimals, so the records compare equal after
        // the round trip.
        play.rate_average = 0.25f * i;
        play.date_time = "2011/07/30 22:46:" + std::to_string(10 + i);
        save.Submit(play, i % 3 == 0);
    }
    ASSERT_TRUE(save.Save());
    SaveData loaded;
    ASSERT_TRUE(loaded.Load());
    for (auto member : {&SaveData::arrival, &SaveData::play_num, &SaveData::clear_num, &SaveData::total_score,
                        &SaveData::item_count, &SaveData::destroy_count, &SaveData::frame_count})
        EXPECT_EQ(loaded.*member, save.*member);
    for (auto flag : {&SaveData::no_damage, &SaveData::no_break, &SaveData::no_continue, &SaveData::no_miss,
                      &SaveData::no_crash, &SaveData::no_item_lost})
        EXPECT_EQ(loaded.*flag, save.*flag);
    EXPECT_EQ(loaded.last_date_time, save.last_date_time);
    // Compares the whole record table, in order, with PlayRecord's equality.
    EXPECT_EQ(loaded.records, save.records);
}

TEST_F(SaveDataFileTest, ReadsWhatAPersonMightHaveWritten)
{
    // The file uses names in any case, numbers with trailing junk, an overflowing number and
    // unknown boolean words. It also has a Score inside a foreign element, a second Score table, a
    // record element named Play, an element with no attributes and one with only an empty date.
    WriteFile("SaveData.xml", R"(<savedata arrival="23" PLAYNUM="12abc" ClearNum="x" TotalScore="99999999999"
        Damage="TRUE" Break="yes" Continue="True" />
      <Other><Score Score="1" /></Other>
      <SCORE><Play Score="5" RateAverage="2.5" DateTime="a date" /><Score /><Score datetime="" /></SCORE>
      <Score><Score Score="7" /></Score>)");
    SaveData save;
    save.last_date_time = "kept";
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(save.arrival, 23);
    // 12abc reads as its leading digits, x reads as 0, and 99999999999 is held to INT_MAX.
    EXPECT_EQ(save.play_num, 12);
    EXPECT_EQ(save.clear_num, 0);
    EXPECT_EQ(save.total_score, INT_MAX);
    // TRUE and True both read as true; yes is not read as true.
    EXPECT_TRUE(save.no_damage);
    EXPECT_FALSE(save.no_break);
    EXPECT_TRUE(save.no_continue);
    EXPECT_EQ(save.last_date_time, "");  // present element, missing attribute
    // The first Score element, children of any name that carry a record's attribute.
    ASSERT_EQ(save.records.size(), 2u);
    EXPECT_EQ(save.records[0].score, 5);
    EXPECT_EQ(save.records[0].rate_average, 2.5f);
    EXPECT_EQ(save.records[0].date_time, "a date");
    // The element with an empty datetime still carries a record attribute, so it becomes a record
    // of all defaults; the bare element carries none and is only counted in the log line.
    EXPECT_EQ(save.records[1], (PlayRecord{.date_time = ""}));
    EXPECT_EQ(LogLinesWith("1 elements of the record table hold no record"), 1) << LogText();
}

TEST_F(SaveDataFileTest, AMissingFileLeavesTheZeroStateButTheLastDateTime)
{
    SaveData save;
    save.Submit(Play(10), true);
    save.last_date_time = "2011/07/30 22:46:32";
    // With no file, Load returns false and resets the totals, flags and table to zero, but keeps
    // last_date_time.
    EXPECT_FALSE(save.Load());
    EXPECT_EQ(save.play_num, 0);
    EXPECT_EQ(save.total_score, 0);
    EXPECT_FALSE(save.no_damage);
    EXPECT_TRUE(save.records.empty());
    EXPECT_EQ(save.last_date_time, "2011/07/30 22:46:32");
    WriteFile("SaveData.xml", "<Score />");  // no SaveData element: the text stays too
    EXPECT_TRUE(save.Load());
    EXPECT_EQ(save.last_date_time, "2011/07/30 22:46:32");
}

TEST_F(SaveDataFileTest, FifteenRecordsLoadAsTheTenBestInTheirRankAndStayTen)
{
    // Only PlayID and Score are given: ids 0 to 14 with scores 0 to 140, so the ten best are ids
    // 14 down to 5.
    std::string text = "<SaveData PlayNum=\"15\" /><Score>";
    for (int i = 0; i < 15; ++i)
        text += "<Score PlayID=\"" + std::to_string(i) + "\" Score=\"" + std::to_string(i * 10) + "\" />";
    WriteFile("SaveData.xml", text + "</Score>");
    SaveData save;
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(Ids(save), (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5}));
    EXPECT_EQ(LogLinesWith("holds 5 records too many; the 10 best are kept"), 1) << LogText();
    // The next id comes from the file's PlayNum, 15; the score 75 falls between play 8's 80 and
    // play 7's 70, and play 5's 50 is dropped.
    EXPECT_EQ(save.Submit(Play(75), false), 15);
    EXPECT_EQ(Ids(save), (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 15, 7, 6}));
}

// What a file holds beyond the format costs nothing: a table of a million bytes of empty
// elements and a date of half a million bytes load as no record and no date, and what is
// written back is a file of the format's size.
TEST_F(SaveDataFileTest, ATableOfEmptyElementsAndEndlessDatesAreRefusedWithALogLine)
{
    std::string text = "<SaveData PlayNum=\"3\" LastDateTime=\"" + std::string(500000, '9') + "\" /><Score>"
        "<Score Score=\"50\" DateTime=\"2011/07/30 22:46:32\" /><Score Score=\"40\" DateTime=\"2011/07/30 22:46:32X\" />";
    // Pads with empty elements until the text is within 16 bytes of kMaxFileBytes, so the closing
    // tag still fits under the limit and the file is not refused as too large.
    while (text.size() < SaveData::kMaxFileBytes - 16)
        text += "<a/>";
    WriteFile("SaveData.xml", text + "</Score>");
    SaveData save;
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(save.play_num, 3);
    // The 500000-digit LastDateTime is refused and leaves an empty date, as is the record date one
    // character too long; these are the 2 dates counted below.
    EXPECT_EQ(save.last_date_time, "");
    ASSERT_EQ(save.records.size(), 2u);
    EXPECT_EQ(save.records[0].date_time, "2011/07/30 22:46:32");
    EXPECT_EQ(save.records[1].date_time, "") << "one character past a date";
    EXPECT_EQ(LogLinesWith("elements of the record table hold no record"), 1) << LogText();
    EXPECT_EQ(LogLinesWith("2 dates are longer than a date"), 1) << LogText();
    ASSERT_TRUE(save.Save());
    // Neither the padding nor the refused text is kept, so what Save writes is small again.
    EXPECT_LT(std::filesystem::file_size("SaveData.xml"), 2000u);
}

// A save file that is there but cannot be read is moved aside, under a name that takes no
// earlier backup's place, and the next save starts a new file beside it.
TEST_F(SaveDataFileTest, AFileThatCannotBeReadIsKeptAsideAndNotWrittenOver)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* log;
    };
    // kMaxFileBytes of spaces after a valid element push the file over the limit, even though its
    // start reads well.
    const std::string too_large = "<SaveData PlayNum=\"7\" />" + std::string(SaveData::kMaxFileBytes, ' ');
    const Case cases[] = {
        {"a file too large", [&] { WriteFile("SaveData.xml", too_large); }, "too large to read"},
        {"a file of no save data", [] { WriteFile("SaveData.xml", "PK\x03\x04 <Other />"); }, "holds no save data"},
        {"an empty file", [] { WriteFile("SaveData.xml", ""); }, "holds no save data"},
        {"a file cut inside its first element", [] { WriteFile("SaveData.xml", "<SaveData Arrival=\"3\" Pla"); },
            "is cut short before any save data"},
        {"a folder", [] { fs::create_directory("SaveData.xml"); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts clean with SaveData.xml.bak already taken, so the bad file must go to
        // .bak2.
        for (const char* name : {"SaveData.xml", "SaveData.xml.bak", "SaveData.xml.bak2", "Log.txt"})
            fs::remove_all(name);
        Log::Open("Log.txt");
        WriteFile("SaveData.xml.bak", "an older backup");
        c.make();
        const bool folder = fs::is_directory("SaveData.xml");
        // The bytes are read before Load so the copy at .bak2 can be compared with them.
        const std::string bytes = folder ? "" : ScratchDirectory::Read("SaveData.xml");

        SaveData save;
        EXPECT_FALSE(save.Load());
        EXPECT_EQ(save.play_num, 0);
        EXPECT_EQ(ScratchDirectory::Read("SaveData.xml.bak"), "an older backup");
        ASSERT_TRUE(fs::exists("SaveData.xml.bak2"));
        // A folder is moved aside as a folder.
        EXPECT_EQ(fs::is_directory("SaveData.xml.bak2"), folder);
        if (!folder)
            EXPECT_EQ(ScratchDirectory::Read("SaveData.xml.bak2"), bytes);
        EXPECT_EQ(LogLinesWith(std::string(c.log) + "; it is kept aside as SaveData.xml.bak2"), 1) << LogText();

        // After the move the name is free, so a new save writes a file that loads back with one
        // play.
        save.Submit(Play(10), true);
        EXPECT_TRUE(save.Save());
        SaveData again;
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.play_num, 1);
    }
}

// A file the game wrote, cut inside its seventh record: the six before the cut are read,
// and the cut file stays in place until the first save, which keeps a copy of it under a
// backup name no earlier backup has, then writes the whole table.
TEST_F(SaveDataFileTest, AFileCutInsideItsSeventhRecordGivesSixAndIsKeptAsideBeforeItIsWrittenOver)
{
    SaveData written;
    for (int i = 0; i < 8; ++i) {
        PlayRecord play = Play(1000 - i * 100, i, 2 * i, 3 * i);
        play.date_time = "2011/07/30 22:46:" + std::to_string(10 + i);
        written.Submit(play, i % 2 == 0);
    }
    ASSERT_TRUE(written.Save());
    const std::string whole = ScratchDirectory::Read("SaveData.xml");
    // Starts at the table's opening tag and steps over seven record tags, landing on the seventh
    // record.
    std::size_t seventh = whole.find("<Score>");
    for (int record = 0; record < 7; ++record)
        seventh = whole.find("<Score ", seventh + 1);
    ASSERT_NE(seventh, std::string::npos);
    // Cuts 10 bytes past that record's Score = text, which is inside its score value, so the
    // element is left unclosed.
    const std::string cut = whole.substr(0, whole.find("Score = ", seventh + 1) + 10);
    WriteFile("SaveData.xml", cut);
    WriteFile("SaveData.xml.bak", "an older backup");

    SaveData save;
    ASSERT_TRUE(save.Load());
    // PlayNum still comes whole from the SaveData element, which precedes the cut.
    EXPECT_EQ(save.play_num, 8);
    EXPECT_EQ(save.records, std::vector<PlayRecord>(written.records.begin(), written.records.begin() + 6));
    EXPECT_EQ(LogLinesWith("SaveData.xml ends inside an element, cut short: what comes before the cut is read (6 "
                           "records)"),
              1)
        << LogText();
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"), cut) << "nothing is moved or written by loading";

    // The first save after loading a cut file copies it to .bak2, the first free backup name, and
    // then writes all seven records.
    save.Submit(Play(50), true);
    ASSERT_TRUE(save.Save());
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml.bak"), "an older backup");
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml.bak2"), cut);
    EXPECT_EQ(LogLinesWith("SaveData.xml, cut short, is kept aside as SaveData.xml.bak2"), 1) << LogText();
    SaveData again;
    ASSERT_TRUE(again.Load());
    // The six records read plus the one just submitted.
    EXPECT_EQ(again.records.size(), 7u);
    EXPECT_EQ(LogLinesWith("cut short"), 2) << "the file written is whole\n" << LogText();

    save.Submit(Play(60), true);
    ASSERT_TRUE(save.Save());
    EXPECT_FALSE(std::filesystem::exists("SaveData.xml.bak3")) << "only the cut file is kept aside";
}

TEST_F(SaveDataFileTest, AFileCutShortWithoutRoomForACopyIsNotWrittenOver)
{
    const std::string cut = "<SaveData PlayNum=\"4\" /><Score><Score Score=\"10\" />";
    WriteFile("SaveData.xml", cut);
    // Takes every backup name from .bak up to the kMaxBackups-th, so no copy of the cut file can
    // be made.
    for (int number = 1; number <= SaveData::kMaxBackups; ++number)
        WriteFile("SaveData.xml.bak" + (number > 1 ? std::to_string(number) : std::string()), "taken");
    SaveData save;
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(save.records.size(), 1u);
    save.Submit(Play(20), true);
    EXPECT_FALSE(save.Save());
    // Save refuses when no copy can be made, so the cut file is left byte for byte.
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"), cut);
    EXPECT_EQ(LogLinesWith("SaveData.xml is not written: it is cut short and no copy of it can be kept aside"), 1)
        << LogText();
    WriteFile("Elsewhere.xml", "<SaveData />");
    EXPECT_TRUE(save.Save("Elsewhere.xml")) << "a file elsewhere writes over nothing cut";
    EXPECT_FALSE(std::filesystem::exists("Elsewhere.xml.bak")) << "nor is it kept aside";
}

// The copy is made beside the cut file, which stays in place: a write that fails after it
// still leaves the file as it was.
TEST_F(SaveDataFileTest, AFailedWriteAfterTheCopyLeavesTheCutFileInPlace)
{
    const std::string cut = "<SaveData PlayNum=\"4\" /><Score><Score Score=\"10\" />";
    WriteFile("SaveData.xml", cut);
    SaveData save;
    ASSERT_TRUE(save.Load());
    // A non-empty folder at the temporary name makes the write fail after the copy has been made.
    std::filesystem::create_directory("SaveData.xml.tmp");
    std::filesystem::create_directory("SaveData.xml.tmp/x");
    save.Submit(Play(20), true);
    EXPECT_FALSE(save.Save());
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"), cut);
    // The copy went to .bak, the first free name here.
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml.bak"), cut);
}

TEST_F(SaveDataFileTest, AFileThatCanNeitherBeReadNorMovedIsNeverWritten)
{
    // The file is not save data and every backup name is taken, so Load can neither read it nor
    // move it aside.
    WriteFile("SaveData.xml", "no save data");
    for (int number = 1; number <= SaveData::kMaxBackups; ++number)
        WriteFile("SaveData.xml.bak" + (number > 1 ? std::to_string(number) : std::string()), "taken");
    SaveData save;
    EXPECT_FALSE(save.Load());
    save.Submit(Play(10), true);
    EXPECT_FALSE(save.Save());
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"), "no save data");
    // Load logs that the file cannot be kept aside, and Save logs that it will not write over it.
    EXPECT_EQ(LogLinesWith("holds no save data and cannot be kept aside"), 1) << LogText();
    EXPECT_EQ(LogLinesWith("is not written: the file there could not be read"), 1) << LogText();
}

TEST_F(SaveDataFileTest, AMissingFileIsNoFailureToKeepAside)
{
    SaveData save;
    EXPECT_FALSE(save.Load());
    // A missing file is not an unreadable one: nothing is copied and nothing is logged.
    EXPECT_FALSE(std::filesystem::exists("SaveData.xml.bak"));
    EXPECT_EQ(LogText(), "");
    save.Submit(Play(10), true);
    EXPECT_TRUE(save.Save());
}

TEST_F(SaveDataFileTest, ALinkStaysALinkWithTheNewContentBehindIt)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> links;  // name, where it leads
        const char* file;  // the file at the end of the links
    };
    // An absolute target for the third case, leading to the same file as the first.
    const std::string absolute = (fs::current_path() / "real/SaveData.xml").string();
    const Case cases[] = {
        {"a link into another folder", {{"SaveData.xml", "real/SaveData.xml"}}, "real/SaveData.xml"},
        {"a link from inside a folder", {{"SaveData.xml", "real/link.xml"}, {"real/link.xml", "SaveData.xml"}},
            "real/SaveData.xml"},
        {"an absolute link", {{"SaveData.xml", absolute}}, "real/SaveData.xml"},
        {"a link to a file not made yet", {{"SaveData.xml", "real/Fresh.xml"}}, "real/Fresh.xml"},
    };
    SaveData save;
    save.Submit(Play(10), true);
    // The bytes a plain save produces, to compare with what lands behind each link.
    ASSERT_TRUE(save.Save("plain.xml"));
    const std::string written = ScratchDirectory::Read("plain.xml");
    for (const Case& c : cases) {
        fs::remove_all("real");
        fs::remove("SaveData.xml");
        fs::create_directory("real");
        WriteFile("real/SaveData.xml", "<Old />\n");
        // A stale temporary file beside the final file; after the save, neither it nor a .tmp
        // beside SaveData.xml may remain.
        WriteFile(std::string(c.file) + ".tmp", "stale");  // beside the file the links lead to
        for (const auto& [name, target] : c.links)
            fs::create_symlink(target, name);

        ASSERT_TRUE(save.Save()) << c.what;
        for (const auto& [name, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(name))) << c.what << ": " << name;
            // Each link keeps its own target text, so Save wrote through the links rather than
            // replacing them with a file.
            EXPECT_EQ(fs::read_symlink(name).string(), target) << c.what << ": " << name;
        }
        EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"), written) << c.what;
        EXPECT_EQ(ScratchDirectory::Read(c.file), written) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status("SaveData.xml.tmp"))) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(std::string(c.file) + ".tmp"))) << c.what;
    }
}

TEST_F(SaveDataFileTest, ALoopOfLinksIsRefusedAndLeftAlone)
{
    namespace fs = std::filesystem;
    // SaveData.xml and loop.xml lead to each other, so the chain never reaches a file.
    fs::create_symlink("loop.xml", "SaveData.xml");
    fs::create_symlink("SaveData.xml", "loop.xml");
    SaveData save;
    save.Submit(Play(10), true);
    EXPECT_FALSE(save.Save());
    EXPECT_EQ(fs::read_symlink("SaveData.xml"), "loop.xml");
    EXPECT_EQ(fs::read_symlink("loop.xml"), "SaveData.xml");
    EXPECT_FALSE(fs::exists(fs::symlink_status("SaveData.xml.tmp")));
}

TEST_F(SaveDataFileTest, AFailedSaveKeepsTheOldFile)
{
    SaveData save;
    save.Submit(Play(10), true);
    ASSERT_TRUE(save.Save());
    const std::string old = ScratchDirectory::Read("SaveData.xml");
    // A non-empty folder at the temporary name makes the new write fail.
    std::filesystem::create_directory("SaveData.xml.tmp");
    std::filesystem::create_directory("SaveData.xml.tmp/x");
    save.Submit(Play(20), true);
    EXPECT_FALSE(save.Save());
    // The earlier save's text is still in place.
    EXPECT_EQ(ScratchDirectory::Read("SaveData.xml"), old);
}

}  // namespace

namespace {

TEST(SaveDataFile, TheFuzzSeedLoadsWithItsRecords)
{
    SaveData save;
    // Loads a fixture by an explicit path under QUILL_SOURCE_DIR instead of the default
    // SaveData.xml.
    ASSERT_TRUE(save.Load(std::string(QUILL_SOURCE_DIR) + "/tests/fixtures/save_data/typical.xml"));
    EXPECT_EQ(save.play_num, 3);
    EXPECT_TRUE(save.no_continue);
    ASSERT_EQ(save.records.size(), 2u);
    EXPECT_EQ(save.records[1].frame_count, 3000);
    EXPECT_EQ(save.records[1].heat_average, 2.0f);
}

}  // namespace
