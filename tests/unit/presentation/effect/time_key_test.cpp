/*
 * Drives the TimeKey cursor over two channels of keys and records what it asks its owner to apply,
 * one text per call. Play builds a fresh cursor over the given tracks, calls Update once per
 * listed frame, and joins each frame's calls, so a case reads as the cursor's behaviour frame by
 * frame. The cases fix the rules: a Fix key is applied once, a Lerp key interpolates toward the
 * next key with t from their frames, the last key is applied every frame, only one key is passed
 * per update, and a Reset goes back before the first key. ParseIntp's exact match on "Fix" is
 * checked last.
 */
#include "presentation/effect/time_key.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "presentation/effect/time_key_intp.h"

namespace {

enum TEST_CHANNEL { TEST_CHANNEL_A = 0, TEST_CHANNEL_B = 1 };

// Twelve bytes, as an attack key's value is: the cursor knows nothing of what a value holds.
struct TestParam {
    float value = 0;
    // Unused by the cursor; it only makes the value twelve bytes.
    char name[8] = {};
};

using TestTimeKey = TimeKey<TestParam, TEST_CHANNEL, 2>;
using TestKey = TestTimeKey::Record;

// Short names that keep the key tables below on one line each.
constexpr std::int32_t F = TIME_KEY_INTP_FIX;
constexpr std::int32_t L = TIME_KEY_INTP_LERP;

TestKey K(std::uint32_t frame, std::int32_t intp, float value)
{
    // name is left zeroed; only frame, intp and value matter to these tests.
    TestKey key;
    key.frame = frame;
    key.intp = intp;
    key.value.value = value;
    return key;
}

// Writes every call as "key c v" or "lerp c from to t".
class RecordingOwner : public TestTimeKey::Owner {
public:
    // One key track per channel, indexed by the channel number the cursor passes in.
    std::vector<TestKey> tracks[2];
    std::vector<std::string> calls;

    int KeyCount(int channel) const override { return static_cast<int>(tracks[channel].size()); }
    const TestKey* Keys(int channel) const override { return tracks[channel].data(); }
    void ApplyLerp(int channel, const TestParam& from, const TestParam& to, float t) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "lerp %d %g %g %g", channel, from.value, to.value, t);
        calls.push_back(text);
    }
    void ApplyKey(int channel, const TestParam& value) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "key %d %g", channel, value.value);
        calls.push_back(text);
    }
};

// The calls of each frame, joined by "; ", one text per frame.
std::vector<std::string> Play(const std::vector<TestKey>& a, const std::vector<TestKey>& b,
                              const std::vector<std::uint32_t>& frames)
{
    // A new owner and cursor each time, so every case starts before its first key.
    RecordingOwner owner;
    owner.tracks[0] = a;
    owner.tracks[1] = b;
    // The cursor reads keys through the owner on each Update.
    TestTimeKey cursor(owner);
    std::vector<std::string> per_frame;
    for (std::uint32_t frame : frames) {
        owner.calls.clear();
        cursor.Update(frame);
        std::string joined;
        for (const std::string& call : owner.calls)
            joined += (joined.empty() ? "" : "; ") + call;
        per_frame.push_back(joined);
    }
    return per_frame;
}

TEST(TimeKey, PlaysEachChannelByItsKeys)
{
    struct Case {
        const char* what;
        std::vector<TestKey> a;
        std::vector<TestKey> b;
        std::vector<std::uint32_t> frames;
        std::vector<std::string> calls;
    };
    // For example, Lerp from 0 at frame 0 to 1 at frame 60 gives t = 30 / 60 = 0.5 at frame 30.
    const Case cases[] = {
        {"no keys apply nothing", {}, {}, {0, 1}, {"", ""}},
        {"a first key at 10 waits; Fix then is the last key: applied twice",
         {K(10, F, 7)}, {}, {0, 9, 10, 11},
         {"", "", "key 0 7; key 0 7", "key 0 7"}},
        {"a lone Lerp key is the last key: applied once a frame",
         {K(10, L, 7)}, {}, {9, 10, 11}, {"", "key 0 7", "key 0 7"}},
        {"Lerp 0 to 60: halfway at 30, the second key holds from 60",
         {K(0, L, 0), K(60, L, 1)}, {}, {0, 30, 60, 61},
         {"lerp 0 0 1 0", "lerp 0 0 1 0.5", "key 0 1", "key 0 1"}},
        {"Fix then Lerp: Fix once, nothing until the Lerp key",
         {K(0, F, 3), K(10, L, 5)}, {}, {0, 1, 9, 10},
         {"key 0 3", "", "", "key 0 5"}},
        {"three keys on frame 5 pass one a frame; t is 0 between equal frames",
         {K(5, L, 1), K(5, L, 2), K(5, L, 3)}, {}, {4, 5, 6, 7, 8},
         {"", "lerp 0 1 2 0", "lerp 0 2 3 0", "key 0 3", "key 0 3"}},
        {"keys out of order: the second is passed in the frame after the first",
         {K(20, F, 1), K(10, F, 2)}, {}, {19, 20, 21, 22},
         {"", "key 0 1", "key 0 2; key 0 2", "key 0 2"}},
        {"a frame past several keys passes only one of them",
         {K(0, F, 1), K(1, F, 2), K(2, F, 3)}, {}, {100, 100, 100, 100},
         {"key 0 1", "key 0 2", "key 0 3; key 0 3", "key 0 3"}},
        {"a negative frame is never reached, nor any key after it",
         {K(0, F, 1), K(static_cast<std::uint32_t>(-5), F, 2), K(10, F, 3)}, {},
         {0, 10, 4000000000u},
         {"key 0 1", "", ""}},
        {"a Lerp key's t grows with the frame toward the following key",
         {K(10, L, 0), K(20, L, 10)}, {}, {10, 15, 19},
         {"lerp 0 0 10 0", "lerp 0 0 10 0.5", "lerp 0 0 10 0.9"}},
        {"channels play in order, each by its own keys",
         {K(0, F, 1)}, {K(0, L, 5), K(4, L, 9)}, {0, 2, 4},
         {"key 0 1; key 0 1; lerp 1 5 9 0", "key 0 1; lerp 1 5 9 0.5", "key 0 1; key 1 9"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.a, c.b, c.frames), c.calls) << c.what;
    }
}

TEST(TimeKey, ResetStartsBeforeTheFirstKeyAgain)
{
    RecordingOwner owner;
    owner.tracks[0] = {K(5, F, 1), K(8, F, 2)};
    TestTimeKey cursor(owner);
    // Counters 0 to 9 pass both keys, at 5 and 8, leaving index 1 current.
    for (std::uint32_t frame = 0; frame < 10; ++frame)
        cursor.Update(frame);
    EXPECT_EQ(cursor.CurrentIndex(0), 1);
    cursor.Reset();
    EXPECT_EQ(cursor.CurrentIndex(0), -1);
    owner.calls.clear();
    // Back at index -1, frame 0 is before the key at 5, so nothing is applied and the old value
    // stays.
    cursor.Update(0);
    EXPECT_TRUE(owner.calls.empty()) << "a loop keeps the old value until the first key comes again";
    cursor.Update(5);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"key 0 1"});
}

TEST(TimeKey, OnlyTheExactWordFixMeansFix)
{
    struct Case {
        const char* text;
        TIME_KEY_INTP intp;
    };
    // Matching is exact and case sensitive: only "Fix" gives Fix, and anything else, the empty
    // text included, falls back to Lerp.
    const Case cases[] = {
        {"Fix", TIME_KEY_INTP_FIX},  {"Lerp", TIME_KEY_INTP_LERP}, {"fix", TIME_KEY_INTP_LERP},
        {"FIX", TIME_KEY_INTP_LERP}, {"", TIME_KEY_INTP_LERP},     {"Fixed", TIME_KEY_INTP_LERP},
        {"Fix ", TIME_KEY_INTP_LERP}, {"Linear", TIME_KEY_INTP_LERP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIntp(c.text), c.intp) << '"' << c.text << '"';
    }
}

}  // namespace
