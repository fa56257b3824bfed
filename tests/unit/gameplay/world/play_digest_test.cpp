/*
 * Checks that a digest file holds only each frame's changes and reads whole frames back, that Read
 * refuses malformed files and names the line at fault, and how DifferenceFrom names the fields
 * that differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"
#include "tests/unit/gameplay/world/play_digest.h"

namespace {

PlayDigest Digest(const std::string& frame, const std::string& x, const std::string& score)
{
    // Three fields with the counter first, as Read requires.
    return PlayDigest{{{"frame", frame}, {"x", x}, {"score", score}}};
}

TEST(PlayDigestFile, WritesOnlyTheChangesOfEachFrameAndReadsTheWholeFramesBack)
{
    TemporaryFolder folder;
    const std::string path = (folder / "play.digest").string();
    const std::vector<PlayDigest> frames = {
        Digest("1", "43a00000", "0"),
        Digest("2", "43a00000", "0"),    // nothing changed but the counter
        Digest("3", "43a10000", "0"),    // the fighter moved
        Digest("3", "43a10000", "50"),   // a frame counter held by a menu
        Digest("9", "43a10000", "50"),   // a jump of the counter
    };
    ASSERT_TRUE(PlayDigestFile::Write(path, frames));
    // Frame 2 is an empty line, since the counter stepped by one and nothing else changed. Frame 3
    // writes only x. Frame 4 writes f=3, because the counter did not step, and c=50. Frame 5
    // writes only its jump to 9.
    EXPECT_EQ(ReadFile(path), "f=1 x=43a00000 c=0\n\nx=43a10000\nf=3 c=50\nf=9\n");

    std::vector<PlayDigest> read;
    std::string error;
    ASSERT_TRUE(PlayDigestFile::Read(path, read, error)) << error;
    ASSERT_EQ(read.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(read[i].Text(), frames[i].Text()) << "frame " << i;
}

TEST(PlayDigestFile, RefusesMalformedFilesWithTheLineAtFault)
{
    // Each bad file with its exact error: a token without '=', a later line naming a field the
    // first line lacked, a first line not starting with the counter, and an empty first line.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"f=1 x=1\nx\n", "line 2: no '=' in x"},
        {"f=1 x=1\ny=2\n", "line 2: unknown field y"},
        {"x=1 f=1\n", "line 1: the first field is not the frame"},
        {"\n", "line 1: the first field is not the frame"},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const std::string path = (folder / "bad.digest").string();
        WriteFile(path, c.text);
        std::vector<PlayDigest> read;
        std::string error;
        EXPECT_FALSE(PlayDigestFile::Read(path, read, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::vector<PlayDigest> read;
    std::string error;
    // A path in a folder that does not exist cannot be opened.
    EXPECT_FALSE(PlayDigestFile::Read("no such folder/none.digest", read, error));
}

TEST(PlayDigest, NamesEveryFieldThatDiffers)
{
    const PlayDigest recorded = Digest("5", "43a00000", "100");
    EXPECT_EQ(Digest("5", "43a00000", "100").DifferenceFrom(recorded), "");
    EXPECT_EQ(Digest("5", "43a10000", "90").DifferenceFrom(recorded),
              "x recorded 43a00000 played 43a10000; score recorded 100 played 90");
    // A digest lacking fields reports each recorded one as played "(none)".
    const PlayDigest fewer{{{"frame", "5"}}};
    EXPECT_EQ(fewer.DifferenceFrom(recorded), "x recorded 43a00000 played (none); score recorded 100 played (none)");
}

}  // namespace
