/*
 * Tests the draw list that Graphics flushes at EndFrame. Items derived from Tov::DrawItem are
 * queued, then drawn in rising priority, keeping queue order among equal priorities. Each is drawn
 * under its own blend mode, and the list is empty afterwards. NamedItem writes its id and the
 * device's blend mode at draw time into a vector the test owns, and Ids reduces that record to the
 * order of ids. Further cases cover items destroyed while queued, queued twice, outliving their
 * list or copied while queued, and the parsing of blend mode names.
 */
#include "engine/graphics/blend_mode.h"
#include "engine/graphics/draw_item.h"
#include "engine/graphics/draw_list.h"
#include "tests/support/graphics_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One draw as the device saw it: which item drew, and the blend mode the device held while it did.
struct Drawn {
    int id;
    int blend_mode;
};

// drawn_ is a reference, so the vector the test passes in must outlive every NamedItem that can
// still be drawn.
class NamedItem : public Tov::DrawItem {
public:
    NamedItem(int id, int priority, std::vector<Drawn>& drawn, BLEND_MODE mode = BLEND_ALPHA)
        : id_(id), drawn_(drawn)
    {
        SetPriority(priority);
        SetBlendMode(mode);
    }
    // Reads the mode from the device rather than from the item, so the record shows what the list
    // set before calling Draw.
    void Draw(GraphicsDevice& device) override { drawn_.push_back({id_, device.GetBlendMode()}); }

private:
    int id_;
    std::vector<Drawn>& drawn_;
};

std::vector<int> Ids(const std::vector<Drawn>& drawn)
{
    std::vector<int> ids;
    for (const Drawn& d : drawn)
        ids.push_back(d.id);
    return ids;
}

TEST(DrawList, DrawsByPriorityKeepingQueueOrderAmongEquals)
{
    FakeGraphics fake;
    std::vector<Drawn> drawn;
    NamedItem top(1, 10000, drawn);
    NamedItem first_zero(2, 0, drawn);
    NamedItem below(3, -5, drawn);
    NamedItem second_zero(4, 0, drawn);
    NamedItem third_zero(5, 0, drawn);
    for (NamedItem* item : {&top, &first_zero, &below, &second_zero, &third_zero})
        item->Queue();

    fake.graphics->EndFrame();

    // Priorities 10000, 0, -5, 0, 0 in queue order give id 3 first, then the zeros 2, 4, 5 as
    // queued, then 1.
    EXPECT_EQ(Ids(drawn), (std::vector<int>{3, 2, 4, 5, 1}));
    EXPECT_EQ(fake.graphics->GetDrawList()->Size(), 0u);
}

// libstdc++ sorts fewer than 16 items stably even with an unstable sort: take hundreds.
TEST(DrawList, KeepsQueueOrderAmongEqualsInALongMixedList)
{
    FakeGraphics fake;
    std::vector<Drawn> drawn;
    const BLEND_MODE modes[] = {BLEND_NONE, BLEND_ALPHA, BLEND_ADD, BLEND_SUB, BLEND_MUL, BLEND_REV};
    std::vector<std::unique_ptr<NamedItem>> items;
    for (int id = 0; id < 400; ++id) {
        // (id * 7) % 3 - 1 cycles -1, 0, 1 (id 0 gives -1, id 1 gives 0, id 2 gives 1), while the
        // modes cycle with period 6, so each priority mixes every mode.
        items.push_back(std::make_unique<NamedItem>(id, (id * 7) % 3 - 1, drawn, modes[id % 6]));
        items.back()->Queue();
    }

    fake.graphics->EndFrame();

    // The expected order is rebuilt without the list: all ids of priority -1 in rising id, then
    // those of 0, then those of 1.
    std::vector<int> expected;
    for (int priority = -1; priority <= 1; ++priority)
        for (int id = 0; id < 400; ++id)
            if ((id * 7) % 3 - 1 == priority)
                expected.push_back(id);
    ASSERT_EQ(Ids(drawn), expected);
    for (const Drawn& d : drawn)
        EXPECT_EQ(d.blend_mode, modes[d.id % 6]) << "item " << d.id;
}

TEST(DrawList, EachItemIsDrawnWithItsOwnBlendMode)
{
    FakeGraphics fake;
    std::vector<Drawn> drawn;
    NamedItem add(1, 0, drawn, BLEND_ADD);
    NamedItem sub(2, 1, drawn, BLEND_SUB);
    // A value outside the named modes still reaches the device as set, so Draw reads 9 back.
    NamedItem other(3, 2, drawn, static_cast<BLEND_MODE>(9));
    for (NamedItem* item : {&add, &sub, &other})
        item->Queue();
    fake.graphics->EndFrame();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].blend_mode, BLEND_ADD);
    EXPECT_EQ(drawn[1].blend_mode, BLEND_SUB);
    EXPECT_EQ(drawn[2].blend_mode, 9);
}

TEST(DrawList, DestroyedItemLeavesNothingBehind)
{
    FakeGraphics fake;
    std::vector<Drawn> drawn;
    NamedItem kept(1, 0, drawn);
    auto once = std::make_unique<NamedItem>(2, 0, drawn);
    auto twice = std::make_unique<NamedItem>(3, 0, drawn);
    once->Queue();
    twice->Queue();
    kept.Queue();
    twice->Queue();
    once.reset();
    twice.reset();  // AddressSanitizer catches any entry left behind at the flush

    // Destroying an item drops all of its entries, so of the four queued entries only kept's one
    // is left.
    EXPECT_EQ(fake.graphics->GetDrawList()->Size(), 1u);
    fake.graphics->EndFrame();
    EXPECT_EQ(Ids(drawn), std::vector<int>{1});
}

TEST(DrawList, ItemQueuedTwiceIsDrawnTwice)
{
    FakeGraphics fake;
    std::vector<Drawn> drawn;
    NamedItem item(7, 0, drawn);
    item.Queue();
    item.Queue();
    fake.graphics->EndFrame();
    EXPECT_EQ(Ids(drawn), (std::vector<int>{7, 7}));
}

TEST(DrawList, ItemOutlivingItsListIsSafeToDestroy)
{
    std::vector<Drawn> drawn;
    NamedItem item(1, 0, drawn);
    {
        FakeGraphics fake;
        item.Queue();
    }
    // Destroying the list leaves the item unqueued, and a later Queue with no list keeps it so.
    EXPECT_FALSE(item.IsQueued());
    item.Queue();  // no list: nothing happens
    EXPECT_FALSE(item.IsQueued());
}

TEST(DrawList, CopyOfQueuedItemStartsUnqueued)
{
    FakeGraphics fake;
    std::vector<Drawn> drawn;
    NamedItem item(1, 3, drawn, BLEND_MUL);
    item.Queue();
    // The copy takes priority and blend mode but not the queued state of the item it copies.
    NamedItem copy(item);
    EXPECT_FALSE(copy.IsQueued());
    EXPECT_EQ(copy.GetPriority(), 3);
    EXPECT_EQ(copy.GetBlendMode(), BLEND_MUL);
}

TEST(BlendModeFromName, ReadsTheSixNamesIgnoringCaseAndAlphaOtherwise)
{
    struct Case {
        const char* name;
        BLEND_MODE mode;
    };
    // Matching ignores case but needs the whole name: a longer name, a prefix, a trailing space or
    // an empty string all give BLEND_ALPHA.
    const Case cases[] = {
        {"NONE", BLEND_NONE}, {"alpha", BLEND_ALPHA}, {"add", BLEND_ADD}, {"Sub", BLEND_SUB},
        {"mUL", BLEND_MUL},   {"REV", BLEND_REV},     {"Alpha2", BLEND_ALPHA}, {"", BLEND_ALPHA},
        {"AD", BLEND_ALPHA},  {"none ", BLEND_ALPHA},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendModeFromName(c.name), c.mode) << '"' << c.name << '"';
}

}  // namespace
