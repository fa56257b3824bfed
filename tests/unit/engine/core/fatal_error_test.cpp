/*
 * Tests FatalError with the message-box presenter swapped for a lambda that records caption and
 * text, and optionally with a window hook made of a title getter and a close callback. With no
 * window, the caption is "Error", the message goes to the log with a line feed, and a quit is
 * posted. With a window, its title becomes the caption and a close is requested once.
 */
#include "engine/core/fatal_error.h"

#include "engine/core/log.h"
#include "platform/quit_flag.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

namespace {

TEST(FatalError, BeforeTheWindowExistsShowsErrorAsCaptionLogsAndPostsQuit)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    platform::ClearQuit();
    std::string caption;
    std::string text;
    SetErrorBoxPresenter([&](const std::string& c, const std::string& t) {
        caption = c;
        text = t;
    });

    FatalError("%s", "メモリが不足しています。");

    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(text, "メモリが不足しています。");
    EXPECT_EQ(ScratchDirectory::Read("Log.txt"), "メモリが不足しています。\n");
    EXPECT_TRUE(platform::IsQuitPosted());
    // Reset before the test ends, because the lambda holds references to caption and text, which
    // stop existing when the test returns.
    SetErrorBoxPresenter(nullptr);
    platform::ClearQuit();
}

TEST(FatalError, WithAWindowShowsItsTitleAsCaptionAndRequestsItsClose)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    std::string caption;
    int close_requests = 0;
    SetErrorBoxPresenter([&](const std::string& c, const std::string&) { caption = c; });
    SetFatalErrorWindow({[] { return std::string("Quillomant"); }, [&] { ++close_requests; }});

    FatalError("%s", "ファイルが見つかりません。");

    // The window hook and presenter capture close_requests and caption by reference, so both are
    // cleared while those locals still exist.
    SetFatalErrorWindow({});
    SetErrorBoxPresenter(nullptr);
    EXPECT_EQ(caption, "Quillomant");
    EXPECT_EQ(close_requests, 1);
    platform::ClearQuit();
}

}  // namespace
