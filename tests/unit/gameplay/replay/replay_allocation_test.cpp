// Replays come from outside: whatever a file claims, reading it must not allocate more than
// the file holds. This binary replaces the global operator new to watch the largest single
// allocation while a replay is read.
#include "gameplay/replay/replay_data.h"
#include "gameplay/replay/replay_list.h"

#include "engine/core/little_endian.h"
#include "tests/unit/gameplay/replay/replay_fixture.h"

#include "tests/support/replaced_allocation.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<std::size_t> largest_allocation{0};

}  // namespace

void* TestAllocation(std::size_t size, bool)
{
    std::size_t seen = largest_allocation.load();
    while (size > seen && !largest_allocation.compare_exchange_weak(seen, size)) {
    }
    return std::malloc(size == 0 ? 1 : size);
}

namespace {

// The largest allocation made while reading bytes as a replay file, and whether it read.
// The short relative name keeps the path's own copies inside the strings' inline storage.
std::pair<std::size_t, bool> Read(const std::string& bytes)
{
    WriteFile("r.rep", bytes);
    ReplayData replay;
    largest_allocation = 0;
    bool read = replay.Read("r.rep");
    return {largest_allocation.load(), read};
}

std::string GoodReplay()
{
    ReplayRecorder recorder;
    RecordPlay(recorder, 600, {{200, 1}, {400, 2}, {599, 3}});
    EXPECT_TRUE(recorder.Save(SampleRecord(), "Replay", ReplayRecorder::kKeepAll));
    return ReadFile("Replay/12 2011_07_30 22_46_32.rep");
}

void SetU32At(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    std::string encoded;
    AppendLittle32(encoded, value);
    bytes.replace(offset, 4, encoded);
}

TEST(ReplayReadAllocation, AFileCutAtAnyByteFailsWithoutAllocatingMoreThanItHolds)
{
    ScratchDirectory scratch;
    const std::string good = GoodReplay();
    ASSERT_EQ(good.size(), 88u + 3 * 16 + 600);
    for (std::size_t length = 0; length < good.size(); ++length) {
        auto [largest, read] = Read(good.substr(0, length));
        ASSERT_FALSE(read) << length;
        ASSERT_LE(largest, length) << length;
    }
    auto [largest, read] = Read(good);
    EXPECT_TRUE(read);
    EXPECT_LE(largest, good.size());
}

TEST(ReplayReadAllocation, CountsAtTheirLargestFailWithoutAllocatingMoreThanTheFile)
{
    ScratchDirectory scratch;
    const std::string good = GoodReplay();
    struct Case {
        const char* what;
        std::uint32_t inputs;
        std::uint32_t events;
    };
    const Case cases[] = {
        {"largest input count", 0xFFFFFFFF, 3},
        {"largest event count", 600, 0xFFFFFFFF},
        {"both largest", 0xFFFFFFFF, 0xFFFFFFFF},
        {"input count past INT_MAX", 0x80000000, 3},
        {"event count whose byte size wraps in 32 bits", 600, 0x10000003},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        SetU32At(bytes, 28, c.inputs);
        SetU32At(bytes, 32, c.events);
        auto [largest, read] = Read(bytes);
        EXPECT_FALSE(read) << c.what;
        EXPECT_LE(largest, bytes.size()) << c.what;
    }
}

TEST(ReplayReadAllocation, TheBrowserListsAHugeClaimWithoutAllocatingIt)
{
    ScratchDirectory scratch;
    std::string bytes = GoodReplay();
    SetU32At(bytes, 28, 0xFFFFFFF0);
    WriteFile("Replay/huge.rep", bytes);
    ReplayList list;
    largest_allocation = 0;
    list.Build();
    EXPECT_LT(largest_allocation.load(), 4096u);
    ASSERT_EQ(list.EntryCount(0), 1);  // only the good file
}

}  // namespace
