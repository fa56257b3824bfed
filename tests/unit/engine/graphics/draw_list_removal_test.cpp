// Items leaving the draw list before its flush: by being destroyed, or by queuing into
// another list.
#include "engine/graphics/draw_item.h"
#include "engine/graphics/draw_list.h"
#include "tests/support/graphics_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class LoggingItem : public Tov::DrawItem {
public:
    LoggingItem(int id, int priority, std::vector<int>& drawn) : id_(id), drawn_(drawn) { SetPriority(priority); }
    void Draw(GraphicsDevice&) override
    {
        drawn_.push_back(id_);
        if (on_draw)
            on_draw();
    }

    std::function<void()> on_draw;

private:
    int id_;
    std::vector<int>& drawn_;
};

TEST(DrawListRemoval, DestroyedItemsLeaveTheOthersInStablePriorityOrder)
{
    FakeGraphics fake;
    std::vector<int> drawn;
    constexpr int kItems = 600;
    std::vector<std::unique_ptr<LoggingItem>> items;
    struct Entry {
        int id;
        int priority;
    };
    std::vector<Entry> queued;
    for (int id = 0; id < kItems; ++id) {
        const int priority = id * 7 % 5 - 2;
        items.push_back(std::make_unique<LoggingItem>(id, priority, drawn));
        items.back()->Queue();
        queued.push_back({id, priority});
        if (id % 4 == 0) {  // a quarter of them twice, the second entry later in the list
            items[id / 2]->Queue();
            queued.push_back({id / 2, items[id / 2]->GetPriority()});
        }
    }
    auto destroyed = [](int id) { return id % 3 == 1 || (id > 200 && id < 260); };
    for (int id = kItems - 1; id >= 0; --id) {  // from the end, the slowest way for a vector
        if (destroyed(id))
            items[id].reset();
    }
    std::erase_if(queued, [&](const Entry& entry) { return destroyed(entry.id); });
    std::stable_sort(queued.begin(), queued.end(),
                     [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
    std::vector<int> expected;
    for (const Entry& entry : queued)
        expected.push_back(entry.id);

    EXPECT_EQ(fake.graphics->GetDrawList()->Size(), queued.size());
    fake.graphics->EndFrame();
    EXPECT_EQ(drawn, expected);
    for (const auto& item : items)
        EXPECT_FALSE(item && item->IsQueued());
}

TEST(DrawListRemoval, ItemDestroyedWhileTheListIsDrawnIsNotDrawn)
{
    FakeGraphics fake;
    std::vector<int> drawn;
    LoggingItem first(1, 0, drawn);
    auto later = std::make_unique<LoggingItem>(2, 1, drawn);
    LoggingItem last(3, 2, drawn);
    later->Queue();
    last.Queue();
    first.Queue();  // the sort moves it in front of the item it destroys
    later->Queue();
    first.on_draw = [&later] { later.reset(); };

    fake.graphics->EndFrame();
    EXPECT_EQ(drawn, (std::vector<int>{1, 3}));
}

// The list is in order already, so the flush only drops the cleared entries: the others move
// up, and an item destroyed while the list is drawn must still find its own entries.
TEST(DrawListRemoval, ItemDestroyedWhileDrawingAListThatDroppedEntriesButNeededNoSortIsNotDrawn)
{
    FakeGraphics fake;
    std::vector<int> drawn;
    auto gone = std::make_unique<LoggingItem>(1, 0, drawn);
    LoggingItem destroyer(2, 0, drawn);
    auto victim = std::make_unique<LoggingItem>(3, 0, drawn);
    LoggingItem twice(4, 1, drawn);
    LoggingItem between(5, 1, drawn);
    gone->Queue();
    destroyer.Queue();
    victim->Queue();
    twice.Queue();
    between.Queue();
    twice.Queue();
    gone.reset();
    destroyer.on_draw = [&victim] { victim.reset(); };

    fake.graphics->EndFrame();
    EXPECT_EQ(drawn, (std::vector<int>{2, 4, 5, 4}));
}

TEST(DrawListRemoval, ItemQueuedIntoANewerListLeavesTheOlderOne)
{
    FakeGraphics fake;
    std::vector<int> drawn;
    LoggingItem moving(1, 0, drawn);
    LoggingItem staying(2, 0, drawn);
    moving.Queue();
    staying.Queue();
    moving.Queue();
    DrawList* older = fake.graphics->GetDrawList();
    ASSERT_EQ(older->Size(), 3u);
    {
        DrawList newer;
        moving.Queue();
        EXPECT_EQ(older->Size(), 1u);
        EXPECT_EQ(newer.Size(), 1u);
    }
    EXPECT_FALSE(moving.IsQueued());
    older->Flush(fake.Device());
    EXPECT_EQ(drawn, std::vector<int>{2});
}

}  // namespace
