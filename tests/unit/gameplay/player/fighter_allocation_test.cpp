// When memory runs out while a fighter is made, the player sees the out-of-memory message and
// the play goes on without that fighter until the program closes; nothing crashes. This binary
// replaces the global nothrow operator new, through which every part of the fighter is made,
// to fail one chosen allocation at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/fatal_error.h"
#include "tests/support/replaced_allocation.h"
#include "tests/unit/gameplay/player/player_fixture.h"

namespace {

// While armed, nothrow allocations are counted, and the one of number fail_at gives null.
bool armed = false;
int nothrow_count = 0;
int fail_at = -1;

}  // namespace

void* TestAllocation(std::size_t size, bool nothrow)
{
    if (nothrow && armed && nothrow_count++ == fail_at)
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

namespace {

// Fighters of the state-test file with the game's own dash and overdrive, in a list of their
// own, with the error box caught.
class FighterAllocationTest : public PlayerTest {
protected:
    FighterAllocationTest()
    {
        SetErrorBoxPresenter([this](const std::string&, const std::string& text) { boxes_.push_back(text); });
    }
    ~FighterAllocationTest() override { SetErrorBoxPresenter(nullptr); }

    // A fighter made while the allocation of that number fails (none for -1), and how many
    // nothrow allocations making it took.
    Player* Make(int failing, int& allocations)
    {
        fighters_.Clear();
        nothrow_count = 0;
        fail_at = failing;
        armed = true;
        Player* made = fighters_.Create(&data_, kStartX, kStartY);
        armed = false;
        allocations = nothrow_count;
        return made;
    }

    RealMovesWorld moves_;
    PlayerManager fighters_{moves_};
    std::vector<std::string> boxes_;
};

// The fighter itself, its sprite, body and probe with their shapes, the blade with its body
// and probe and their shapes, the overdrive, the dash with its probe and shape, and the shield.
constexpr int kFighterParts = 16;

TEST_F(FighterAllocationTest, EveryPartThatCannotBeMadeShowsTheMessageOnceAndNoFighterIsMade)
{
    int allocations = 0;
    ASSERT_NE(Make(-1, allocations), nullptr);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_GE(allocations, kFighterParts) << "every part of the fighter is made through NewOrFatal";
    for (int failing = 0; failing < allocations; ++failing) {
        boxes_.clear();
        int ignored = 0;
        Player* made = Make(failing, ignored);
        ASSERT_EQ(boxes_.size(), 1u) << "allocation " << failing;
        EXPECT_EQ(boxes_[0], "メモリが不足しています。") << "allocation " << failing;
        if (made)
            continue;  // a part of the sprite that the sprite does without
        EXPECT_EQ(fighters_.First(), nullptr) << "allocation " << failing;
        for (int frame = 0; frame < 3; ++frame)
            fighters_.Update();
    }
}

}  // namespace
