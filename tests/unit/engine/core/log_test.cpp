/*
 * Tests Log by opening Log.txt in a scratch directory, writing formatted lines, and reading the
 * file back. The checks cover how percent signs pass through, that reopening truncates, that long
 * lines are cut at a character boundary with the line feed kept, and that lines are dropped
 * quietly when the file cannot be opened.
 */
#include "engine/core/log.h"

#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, WritesAPercentSignPassedAsAnArgumentExactlyOnce)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    // A '%' inside a %s argument is written as text and not read as a second format.
    Log::Write("%s", "100% sure");
    Log::Write("□%d", 7);
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"), "100% sure\n□7\n");
}

TEST(Log, OpeningAgainTruncatesTheFile)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    Log::Write("first run");
    Log::Open("Log.txt");
    Log::Write("second run");
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"), "second run\n");
}

TEST(Log, CutsAnOverlongLineOnACharacterBoundaryAndKeepsTheLineFeed)
{
    struct Case {
        std::string filler;  // repeated until the text is far too long
        std::size_t expected_length;
    };
    // 1,022 bytes of text fit beside the line feed and the terminator; a three-byte
    // character that would straddle the end is left out whole.
    const Case cases[] = {{"a", 1022}, {"あ", 1020}, {"aあ", 1021}};
    for (const Case& c : cases) {
        ScratchDirectory scratch;
        Log::Open("Log.txt");
        std::string text;
        while (text.size() < 3000)
            text += c.filler;
        Log::Write("%s", text.c_str());
        std::string written = ScratchDirectory::Read("Log.txt");
        // The extra byte is the line feed that follows the kept text.
        ASSERT_EQ(written.size(), c.expected_length + 1) << c.filler;
        EXPECT_EQ(written.back(), '\n');
        EXPECT_EQ(written.substr(0, c.expected_length), text.substr(0, c.expected_length));
    }
}

TEST(Log, DropsLinesSilentlyWhenTheFileCannotBeOpened)
{
    ScratchDirectory scratch;
    // A directory named Log.txt makes the open fail; Write must then neither print to stderr nor
    // touch the directory.
    std::filesystem::create_directory("Log.txt");
    Log::Open("Log.txt");
    ::testing::internal::CaptureStderr();
    Log::Write("nowhere to go");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(std::filesystem::is_directory("Log.txt"));
}

}  // namespace
