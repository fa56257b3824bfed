// The areas' sections as the game's own world file plays them: an invulnerable
// fighter that keeps under the nearest enemy and swings reaches each section's next state
// within the section's length, after waves that build, rest and build again, and beats each
// boss in a fight that lasts.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/enemy/enemy_action_manager.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_sequence.h"
#include "tests/unit/gameplay/world/world_fixture.h"

namespace {

constexpr int kSecond = 60;

struct SectionCase {
    int stage;          // the area's index in the world file's stage list
    const char* start;  // the practice start state
    const char* next;   // the state the section leads to
    int shortest;       // frames
    int longest;        // frames
};

// Rests are spans of at least this many frames with no enemy that counts on the field.
constexpr int kRestFrames = 4 * kSecond;

class AreaPacing : public WorldTest {
protected:
    static constexpr const char* kGameFile = "Data/World/World.xml";

    World& StartInvulnerable(int stage, const char* state)
    {
        WorldServices services = Services();
        services.debug.player_invincible = true;
        // Effects only draw; the pacing needs no picture, and without them the play runs
        // three times as fast.
        services.effects = nullptr;
        world_ = std::make_unique<World>(services);
        WorldStartParam start;
        start.mode = WorldStartParam::kPractice;
        start.stage = stage;
        start.start_state = state;
        world_->Init(LoadWorld(kGameFile), start);
        return *world_;
    }

    // One frame of play with these keys held, not drawn.
    void Step(const std::vector<int>& keys)
    {
        input_.keys = {};
        for (int key : keys)
            input_.keys[key] = true;
        input_.Step();
        world_->Update();
        graphics_.graphics->EndFrame();
        CollideWorld::Get()->EndFrame();
    }

    ShortKey StateName() const
    {
        const StageInstance* stage = world_->GetStageSequence()->GetCurrent();
        const StageStateData* state = stage && stage->GetScript() ? stage->GetScript()->GetState() : nullptr;
        return state ? state->name : ShortKey();
    }

    int CountedOnField() const
    {
        int count = 0;
        for (const auto& enemy : world_->GetEnemyManager()->Enemies())
            count += enemy->IsNoCount() || enemy->IsDead() ? 0 : 1;
        return count;
    }
};

TEST_F(AreaPacing, EachSectionLastsItsLengthAndRestsBetweenWaves)
{
    const SectionCase kSections[] = {
        {0, "Boot", "Area11", 120 * kSecond, 165 * kSecond},
        {0, "Area12", "Area13", 120 * kSecond, 150 * kSecond},
        // Area 2 (Arsenal)
        {1, "Init", "Area21", 120 * kSecond, 155 * kSecond},
        {1, "Area22", "Area23", 120 * kSecond, 145 * kSecond},
        // Relict
        {3, "Init", "Area41", 120 * kSecond, 165 * kSecond},
        {3, "Area42", "Area43", 120 * kSecond, 150 * kSecond},
        // The third area has one section, the longest.
        {2, "Init", "Area31", 180 * kSecond, 240 * kSecond},
    };
    for (const SectionCase& section : kSections) {
        SCOPED_TRACE(section.start);
        StartInvulnerable(section.stage, section.start);
        int first_enemy = -1, quiet = 0, rests = 0;
        while (StateName() == ShortKey(section.start) && world_->GetFrameCounter() <= section.longest &&
               !world_->IsOver()) {
            Step(SwingAtWhatComes(*world_, world_->GetFrameCounter()));
            const int counted = CountedOnField();
            if (first_enemy < 0 && counted > 0)
                first_enemy = world_->GetFrameCounter();
            quiet = counted == 0 && first_enemy >= 0 ? quiet + 1 : 0;
            rests += quiet == kRestFrames ? 1 : 0;
        }
        const int reached = world_->GetFrameCounter();
        EXPECT_EQ(StateName().Text(), std::string(section.next)) << "at frame " << reached;
        EXPECT_GE(reached, section.shortest) << "reached " << section.next << " too soon";
        EXPECT_GE(rests, 2) << "rests of " << kRestFrames << " frames between the waves";
        EXPECT_TRUE(world_->GetFirstPlayer() && !world_->GetFirstPlayer()->IsDead());
    }
}

// The states that open each phase of a boss and its fall, every one of which a fight must
// pass through.
struct PhaseCase {
    const char* start;
    const char* boss;  // the name the stage gives the boss
    std::vector<const char*> phases;
};

// A boss that is missing (a wrong enemy key) counts as beaten at once; one that cannot be
// beaten holds its fight forever.
TEST_F(AreaPacing, EachBossFallsToAFighterThatSwingsAtIt)
{
    const SectionCase kFights[] = {
        {0, "Area11", "Win11", 15 * kSecond, 200 * kSecond},
        {0, "Area13", "Clear13", 15 * kSecond, 200 * kSecond},
        // Area 2 (Arsenal)
        {1, "Area21", "Win21", 15 * kSecond, 200 * kSecond},
        {1, "Area23", "Clear23", 15 * kSecond, 200 * kSecond},
        // Relict: the keeper at least as long as the first area's bosses, ERASE the longest.
        {3, "Area41", "Win41", 30 * kSecond, 200 * kSecond},
        {3, "Area43", "Clear43", 60 * kSecond, 300 * kSecond},
        {2, "Area31", "Clear31", 20 * kSecond, 240 * kSecond},
    };
    for (const SectionCase& fight : kFights) {
        SCOPED_TRACE(fight.start);
        StartInvulnerable(fight.stage, fight.start);
        // A fight may pass through states of its own (the ark's sea sends skates from one).
        while (StateName() != ShortKey(fight.next) && world_->GetFrameCounter() <= fight.longest && !world_->IsOver())
            Step(SwingAtWhatComes(*world_, world_->GetFrameCounter()));
        const int reached = world_->GetFrameCounter();
        EXPECT_EQ(StateName().Text(), std::string(fight.next)) << "at frame " << reached;
        EXPECT_GE(reached, fight.shortest) << "the boss fell too soon";
    }
}

// The last area's bosses show every phase to a fighter that swings at them: the keeper its
// vigil, its sentence and its rapture; ERASE its edict, its sword, its memory of each earlier
// area (the first's, the arsenal's and the ocean's), its sunder and its doom; each then falls.
TEST_F(AreaPacing, EachPhaseOfTheLastAreasBossesIsFought)
{
    const PhaseCase kBosses[] = {
        {"Area41", "Keeper", {"Vigil", "Judge", "CrossL", "CrossR", "Ascend", "Rapture", "Fall"}},
        {"Area43", "Erase", {"Edict", "Unsheathe", "Stalk", "Cleave", "Sentence", "Recall", "Memory", "Forge", "Tidal",
                             "SeverRise", "Sever", "Epitaph", "Doom", "Ruin", "RuinCut", "Fall"}},
    };
    for (const PhaseCase& fight : kBosses) {
        SCOPED_TRACE(fight.start);
        StartInvulnerable(3, fight.start);
        std::set<ShortKey> seen;
        while (StateName() == ShortKey(fight.start) && world_->GetFrameCounter() <= 300 * kSecond && !world_->IsOver()) {
            Step(SwingAtWhatComes(*world_, world_->GetFrameCounter()));
            for (const auto& enemy : world_->GetEnemyManager()->Enemies())
                if (enemy->GetName() == ShortKey(fight.boss))
                    seen.insert(static_cast<const EnemyActionManager*>(enemy->GetScript())->CurrentState());
        }
        for (const char* phase : fight.phases) {
            EXPECT_EQ(seen.count(ShortKey(phase)), 1u) << fight.boss << " never entered " << phase;
        }
    }
}

// When ERASE falls, the light of its fall stops every shot of the last fight still in
// flight: nothing of it can hurt the fighter through the last telop and the result.
TEST_F(AreaPacing, TheLastFallLeavesNoShotFlying)
{
    StartInvulnerable(3, "Area43");
    while (StateName() == ShortKey("Area43") && world_->GetFrameCounter() <= 300 * kSecond && !world_->IsOver())
        Step(SwingAtWhatComes(*world_, world_->GetFrameCounter()));
    ASSERT_EQ(StateName().Text(), std::string("Clear43"));
    for (int frame = 0; frame < 30; ++frame)
        Step({});
    int flying = 0;
    for (const auto& attack : world_->GetAttackManager()->Attacks())
        flying += attack->IsEnded() || attack->IsHidden() ? 0 : 1;
    EXPECT_EQ(flying, 0) << "shots still flying half a second after ERASE fell";
}

// The ark's wings guard its hull: with both standing a blow takes a third of its weight,
// and once both are gone, here shed when its life falls below its first threshold, the
// hull takes every blow whole.
TEST_F(AreaPacing, TheArksGuardGoesWithItsWingsHoweverTheyGo)
{
    StartInvulnerable(2, "Area31");
    const auto ark = [this]() -> Enemy* {
        for (const auto& enemy : world_->GetEnemyManager()->Enemies())
            if (enemy->GetData()->boss && !enemy->IsDead())
                return enemy.get();
        return nullptr;
    };
    // Left idle, low in the field, until the ark can be hurt.
    while (world_->GetFrameCounter() < 900)
        Step({});
    Enemy* boss = ark();
    ASSERT_NE(boss, nullptr) << "the ark has come";
    const auto blow = [&](float amount) {
        const int before = boss->GetLife();
        boss->Damage(amount, Vec2(), 0, false, true);
        for (int frame = 0; frame < 3; ++frame)
            Step({});
        return before - boss->GetLife();
    };
    EXPECT_NEAR(blow(300), 99, 1) << "a third of the blow while both wings stand";
    // Worn below 4600: the ark sheds both wings at once and opens its bays.
    while (boss->GetLife() >= 4600)
        blow(static_cast<float>(boss->GetLife() - 4590) * 3.0f + 3.0f);
    for (int frame = 0; frame < 60; ++frame)
        Step({});
    EXPECT_NEAR(blow(300), 300, 1) << "the whole blow with both wings shed";
}

// While the one ark fights a fighter that does not hurt it, the sea sends a string of
// skates from one side at 20 s and from the other at 40 s, then both again, and no more:
// the fight's loop sends no second ark, telop or track with them.
TEST_F(AreaPacing, TheSeaSendsFourStringsOfSkatesFromSideToSideWhileOneArkFights)
{
    StartInvulnerable(2, "Area31");
    struct String {
        int frame;  // when the string comes, from the ark's coming
        bool left;
    };
    std::vector<String> strings;
    int arks = 0, came_at = -1, last_seen = -1000;
    const Rect field = world_->GetFieldRect();
    while (world_->GetFrameCounter() < 130 * kSecond) {
        Step({});
        int bosses = 0;
        std::optional<bool> sea_on_the_left;
        for (const auto& enemy : world_->GetEnemyManager()->Enemies()) {
            if (enemy->GetData()->boss) {
                ++bosses;
                continue;
            }
            // What is above the field's top, beside its corners, comes from the sea.
            const Vec2 at = enemy->GetPosition();
            if (at.y < field.top && (at.x < field.left + 160 || at.x > field.right - 160))
                sea_on_the_left = at.x < (field.left + field.right) / 2;
        }
        if (bosses > 0 && came_at < 0)
            came_at = world_->GetFrameCounter();
        arks = std::max(arks, bosses);
        if (!sea_on_the_left)
            continue;
        if (world_->GetFrameCounter() > last_seen + 2 * kSecond)
            strings.push_back({world_->GetFrameCounter() - came_at, *sea_on_the_left});
        last_seen = world_->GetFrameCounter();
    }
    EXPECT_EQ(arks, 1) << "one ark at a time";
    ASSERT_EQ(strings.size(), 4u) << "four strings";
    for (std::size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE("string " + std::to_string(i + 1));
        EXPECT_NEAR(strings[i].frame, static_cast<int>(i + 1) * 20 * kSecond, 2 * kSecond) << "every 20 s of the fight";
        EXPECT_EQ(strings[i].left, i % 2 == 0) << "from one side, then the other";
    }
}

}  // namespace
