/*
 * Exercises the enemy manager and its life gauge through the ScriptPlay fixture. EnemyManagerTest
 * spawns plain enemies and checks lookup by name, when erased enemies leave during Update,
 * summoning, choice of target, defeat tests, the spawn limit and the generator's seed.
 * EnemyLifeGaugeTest updates both the manager and the indicators each frame. It checks the
 * entries' shown life, trailing mark, order and slot keys, and the bars and colours Bars works out
 * from an entry. Many checks differ before and after a step because an erased enemy stays listed
 * until the next update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/rand.h"
#include "gameplay/enemy/enemy_life_gauge.h"
#include "presentation/hud/indicate.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

class EnemyManagerTest : public ScriptPlay {
protected:
    // Spawns straight through the manager with no script. The default body gives life 100 and a
    // collide radius of 8.
    Enemy& Plain(const char* name, const std::string& body = R"(<Enemy Life="100" CollideRadius="8" />)")
    {
        return *enemies_->Spawn(EnemyRules(body), Matrix::FromPosAngle({200, 100}, 0), name);
    }

    // Counts the manager's list, which still holds an erased or killed enemy until an update
    // removes it.
    std::size_t Count() const { return enemies_->Enemies().size(); }
};

TEST_F(EnemyManagerTest, TheFirstOfANameIsFoundErasedAndTestedAndANameNeverSpawnedIsDefeated)
{
    Enemy& first = Plain("Twin");
    Enemy& second = Plain("Twin");
    EXPECT_EQ(enemies_->Find("Twin"), &first);
    EXPECT_FALSE(enemies_->IsDefeated("Twin"));
    // Damage of 1000 against a life of 100 kills the first Twin. IsDefeated answers from that
    // first match alone, though the second still lives.
    first.Damage(1000, Vec2(), 0, false, false);
    EXPECT_TRUE(enemies_->IsDefeated("Twin")) << "the first is dead, though the second lives";
    EXPECT_TRUE(enemies_->IsDefeated("Never"));
    // Erasing by name marks only the first match, so the second Twin keeps running.
    enemies_->Erase("Twin");
    EXPECT_TRUE(first.IsErased());
    EXPECT_FALSE(second.IsErased());
    // A name that matches nothing erases nothing and is expected to leave every enemy as it was.
    enemies_->Erase("Nobody");
    // The update removes the erased first Twin, so Find now reaches the second.
    Steps(1);
    EXPECT_EQ(enemies_->Find("Twin"), &second);
    // An enemy with NoCount is reported defeated even while it is alive.
    Enemy& counted_out = Plain("Out", R"(<Enemy Life="100" NoCount="true" />)");
    EXPECT_TRUE(enemies_->IsDefeated("Out"));
    (void)counted_out;
}

TEST_F(EnemyManagerTest, AnEnemyErasedByItsScriptGoesInThatUpdateAndOneErasedBeforeItRunsNoMore)
{
    // Escape erases this enemy from inside its own script, and the LockScore before it still runs
    // in that update.
    Scripted(R"(<A Name="A"><LockScore Time="1" /><Escape /></A>)");
    Enemy& erased = Scripted(R"(<A Name="A"><LockScore Time="2" /></A>)");
    EXPECT_EQ(Count(), 2u);
    // Erased before any update, this enemy's script never starts, so its LockScore of 2 never
    // reaches score_locks_.
    erased.Erase();
    Steps(1);
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(score_locks_, (std::vector<int>{1})) << "the one erased before the update did not run";
}

TEST_F(EnemyManagerTest, ASummonedEnemyRunsInTheSameUpdate)
{
    const std::string child_path = (folder_.Path() / "Kid.xml").string();
    WriteFile(child_path, R"(<EnemyFile><Enemy Life="10" /><State><A Name="A"><LockScore Time="7" /></A></State></EnemyFile>)");
    // The child list maps the name Kid to the scratch file, and the Summon action refers to it by
    // that Name.
    Scripted(R"(<A Name="A"><Summon Name="Kid" AppearName="Kid" Pos="0,20" /></A>)", "",
             "<Child><Kid Path=\"" + child_path + "\" /></Child>");
    // One step both summons the child and runs its script, which is why LockScore 7 is already
    // recorded.
    Steps(1);
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(score_locks_, (std::vector<int>{7}));
    ASSERT_NE(enemies_->Find("Kid"), nullptr);
    // The child lands at its Pos offset of 0,20 from the parent, which gives 200,120 here.
    EXPECT_EQ(enemies_->Find("Kid")->GetPosition(), Vec2(200, 120));
}

TEST_F(EnemyManagerTest, BestTargetIsTheStrongestCountedCollidableEnemyInTheFightTheLaterOnATie)
{
    Plain("Weak", R"(<Enemy Life="50" CollideRadius="8" />)");
    Enemy& first_strong = Plain("Strong", R"(<Enemy Life="500" CollideRadius="8" />)");
    Enemy& later_strong = Plain("Strong2", R"(<Enemy Life="500" CollideRadius="8" />)");
    // Ghost, Outside, Dead and Gone all have more life than the strong pair, but each fails one
    // rule: Hit is false, not counted, dead, or erased.
    Plain("Ghost", R"(<Enemy Life="900" Hit="false" />)");
    Plain("Outside", R"(<Enemy Life="900" NoCount="true" />)");
    Enemy& dead = Plain("Dead", R"(<Enemy Life="900" />)");
    dead.Damage(10000, Vec2(), 0, false, false);
    Enemy& gone = Plain("Gone", R"(<Enemy Life="900" />)");
    gone.Erase();
    // The two strong enemies tie at 500, so the one spawned later wins.
    EXPECT_EQ(enemies_->BestTarget(), &later_strong);
    // An erased enemy drops out of the choice at once, before any update removes it.
    later_strong.Erase();
    EXPECT_EQ(enemies_->BestTarget(), &first_strong);
    Steps(1);
    // EraseAll followed by a step leaves no enemy to choose, so BestTarget returns null.
    enemies_->EraseAll();
    Steps(1);
    EXPECT_EQ(enemies_->BestTarget(), nullptr);
}

TEST_F(EnemyManagerTest, DefeatTestsAndTheEnemyExistTimer)
{
    // With no enemies at all, both defeat tests hold.
    EXPECT_TRUE(enemies_->AllCountedDefeated());
    EXPECT_TRUE(enemies_->NoCountedEnemy());
    Steps(1);
    // Each update with no living counted enemy resets the enemy-exist timer, and the fixture
    // counts those resets.
    EXPECT_EQ(enemy_exist_resets_, 1) << "an empty play";
    Plain("Out", R"(<Enemy Life="100" NoCount="true" />)");
    Steps(1);
    EXPECT_EQ(enemy_exist_resets_, 2) << "only an enemy that does not count";
    EXPECT_TRUE(enemies_->NoCountedEnemy());
    Enemy& foe = Plain("Foe");
    EXPECT_FALSE(enemies_->AllCountedDefeated());
    EXPECT_FALSE(enemies_->NoCountedEnemy());
    // A living counted enemy is the only case here where an update leaves the timer alone.
    Steps(1);
    EXPECT_EQ(enemy_exist_resets_, 2) << "a counted enemy alive";
    // Killing the only counted enemy makes the next update reset the timer again, the third reset.
    foe.Damage(1000, Vec2(), 0, false, false);
    EXPECT_TRUE(enemies_->AllCountedDefeated());
    Steps(1);
    EXPECT_EQ(enemy_exist_resets_, 3);
}

TEST_F(EnemyManagerTest, DestroyAllDestroysTheCountedEnemiesStillInTheFight)
{
    Plain("A", R"(<Enemy Life="100" ItemNum="2" />)");
    Plain("B", R"(<Enemy Life="100" ItemNum="3" NoCount="true" />)");
    Enemy& dead = Plain("C", R"(<Enemy Life="100" ItemNum="5" />)");
    dead.Damage(1000, Vec2(), 0, false, false);
    Enemy& erased = Plain("D", R"(<Enemy Life="100" ItemNum="7" />)");
    erased.Erase();
    // Only A is both counted and still in the fight. So its ItemNum of 2 is all that drops, and
    // exactly one destroy score event is sent.
    enemies_->DestroyAll();
    EXPECT_EQ(items_dropped_, 2);
    ASSERT_EQ(score_events_.size(), 1u);
    EXPECT_EQ(score_events_[0].event, SCORE_EVENT_ENEMY_DESTROY);
    Steps(1);
    // A went by DestroyAll and D by Erase, while the NoCount B and the dead C stay listed.
    EXPECT_EQ(Count(), 2u) << "the destroyed and the erased are gone";
}

TEST_F(EnemyManagerTest, TheGeneratorStartsFromSeedZero)
{
    Tov::XORRand reference;
    reference.Seed(0);
    // Compares the first draw with a fresh generator seeded with 0, so an extra draw or a
    // different seed at construction would show.
    EXPECT_EQ(enemies_->GetRand().Next(), reference.Next());
}

TEST_F(EnemyManagerTest, SpawnsBeyondTheLimitAreRefused)
{
    const EnemyData& rules = EnemyRules(R"(<Enemy Life="1" />)");
    // Filling exactly kMaxEnemies must succeed at every spawn. The next spawn returns null and
    // leaves the count at the limit.
    for (std::size_t i = 0; i < EnemyManager::kMaxEnemies; ++i)
        ASSERT_NE(enemies_->Spawn(rules, Matrix(), "Many"), nullptr);
    EXPECT_EQ(enemies_->Spawn(rules, Matrix(), "Many"), nullptr);
    EXPECT_EQ(Count(), EnemyManager::kMaxEnemies);
}

// Life gauges on the game's own Enemy and Boss indicators.
class EnemyLifeGaugeTest : public EnemyManagerTest {
protected:
    // Entries are listed in display order.
    const std::vector<EnemyLifeGaugeEntry>& Entries() const { return enemies_->Gauge().Entries(); }

    // Runs the manager and then the indicators once per frame, so the gauge's indicators move
    // along with its entries.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            enemies_->Update();
            indicators_->Update();
        }
    }

    // Slot keys such as "Enemy0" in entry order, used to check ordering and reuse of slots.
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const EnemyLifeGaugeEntry& entry : Entries())
            keys.push_back(entry.key.Text());
        return keys;
    }

    // Builds an entry by hand so Bars can be tested without an enemy behind it.
    static EnemyLifeGaugeEntry Entry(bool boss, int shown, int mark, int maximum, bool filling = false)
    {
        EnemyLifeGaugeEntry entry;
        entry.boss = boss;
        entry.shown = shown;
        entry.mark = mark;
        entry.maximum = maximum;
        entry.filling = filling;
        return entry;
    }

    Enemy& Boss(int life, const char* name = "Boss")
    {
        // Every boss here shares the PreviewName Warden. Only life and the spawn name vary.
        return Plain(name, "<Enemy Life=\"" + std::to_string(life) + "\" Boss=\"true\" PreviewName=\"Warden\" />");
    }

    // Damages with no knock-back and the last flag true, the flag a smash uses in the rules tests.
    void Hit(Enemy& enemy, float amount = 1) { enemy.Damage(amount, Vec2(), 0, false, true); }
};

// A boss gauge grows each frame by its life over 100, at least 1 and at most 30. 1000 gives 10,
// 5000 gives 50 capped to 30, and 15 gives 0 raised to 1.
TEST_F(EnemyLifeGaugeTest, ABossGaugeFillsByAHundredthOfItsLifeCappedAtThirty)
{
    struct Case {
        int life;
        std::vector<int> shown;  // after frames 1, 2, 3
    } cases[] = {
        {1000, {10, 20, 30}},
        {5000, {30, 60, 90}},
        {15, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Enemy& boss = Boss(c.life);
        ASSERT_EQ(Entries().size(), 1u) << "a boss's gauge opens at its spawn";
        EXPECT_EQ(Entries()[0].shown, 0);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            shown.push_back(Entries()[0].shown);
            EXPECT_TRUE(Entries()[0].filling);
        }
        EXPECT_EQ(shown, c.shown);
        // Erasing the boss and running two frames is expected to remove its entry.
        boss.Erase();
        Frames(2);
        EXPECT_TRUE(Entries().empty()) << "an enemy that left alive takes its gauge along";
    }
}

TEST_F(EnemyLifeGaugeTest, AFullBossOf1000UsesTwoBarsOverTheColourOfOne)
{
    Boss(1000);
    // At 10 a frame, 100 frames reach 1000, so by frame 101 filling has ended.
    Frames(101);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].shown, 1000);
    EXPECT_FALSE(Entries()[0].filling);
    const EnemyLifeBars bars = EnemyLifeGauge::Bars(Entries()[0]);
    EXPECT_EQ(bars.bars, 2);
    // The figures read as bars of 700: 1000 fills one bar and leaves 300 of 700 on the second.
    EXPECT_FLOAT_EQ(bars.life, 300.0f / 700.0f);
    EXPECT_EQ(bars.front.Argb(), 0xFFFFFFC0u);
    EXPECT_EQ(bars.below.Argb(), 0xFFFFC040u);
    const Indicate* indicate = indicators_->Find("Enemy0");
    ASSERT_NE(indicate, nullptr);
    EXPECT_FLOAT_EQ(indicate->ScaleOverrides().at("Life").x, 300.0f / 700.0f);
    EXPECT_EQ(indicate->GetSprite()->GetBoneColor("Life").Argb(), 0xFFFFFFC0u);
    EXPECT_EQ(indicate->GetSprite()->GetBoneColor("Back").Argb(), 0xFFFFC040u);
    // The Back bone is scaled to the part of the bar the front colour leaves, drawn in the colour
    // of the bar below.
    EXPECT_FLOAT_EQ(indicate->ScaleOverrides().at("Back").x, 1.0f - 300.0f / 700.0f) << "the rest of the bar below";
}

TEST_F(EnemyLifeGaugeTest, TheLostLifeTrailsByATenthOfTheGapPerFrame)
{
    Enemy& enemy = Plain("Foe", R"(<Enemy Life="300" />)");
    Hit(enemy, 100);
    ASSERT_EQ(Entries().size(), 1u);
    std::vector<int> marks;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        EXPECT_EQ(Entries()[0].shown, 200);
        marks.push_back(Entries()[0].mark);
    }
    // Each frame the mark falls by a tenth of its gap to the shown life, rounded up. The gap of
    // 100 gives 290, 90 gives 281, and 81 gives 9, so 272.
    EXPECT_EQ(marks, (std::vector<int>{290, 281, 272}));
    // After 100 more frames the mark has closed the gap to the shown 200.
    Frames(100);
    EXPECT_EQ(Entries()[0].mark, 200);
    const Indicate* indicate = indicators_->Find("Enemy0");
    ASSERT_NE(indicate, nullptr);
    EXPECT_FLOAT_EQ(indicate->ScaleOverrides().at("Life").x, 0.5f);
    EXPECT_FLOAT_EQ(indicate->ScaleOverrides().at("Back").x, 0.25f) << "300 of 400, from the mark on";

    // Healing back to 300 makes shown climb 3 a frame, a hundredth of 300, so 200 becomes 203.
    enemy.AddLife(100);
    Frames(1);
    EXPECT_EQ(Entries()[0].shown, 203) << "healing fills by a hundredth of the life";
    Frames(40);
    EXPECT_EQ(Entries()[0].shown, 300);
    EXPECT_EQ(Entries()[0].mark, 300) << "the mark never trails below the life shown";
}

TEST_F(EnemyLifeGaugeTest, BarsAndColoursByTheNumberOfBars)
{
    struct Case {
        const char* name;
        EnemyLifeGaugeEntry entry;
        int bars;
        float life, damage_at, damage, back_at, back;
        std::uint32_t front, below;
    } cases[] = {
        {"one bar", Entry(false, 200, 300, 300), 1, 0.5f, 0.5f, 0.25f, 0.75f, 0.0f, 0xFFFFC040, 0xFFA00000},
        {"filling shows no lost part", Entry(false, 200, 300, 300, true), 1, 0.5f, 0.5f, 0, 0.5f, 0.25f, 0xFFFFC040,
         0xFFA00000},
        {"a mark on a higher bar fills the top bar", Entry(false, 500, 900, 900), 2, 0.25f, 0.25f, 0.75f, 1, 0,
         0xFFFFFFC0, 0xFFFFC040},
        {"11 bars", Entry(false, 4001, 4001, 5000), 11, 1.0f / 400, 1.0f / 400, 0, 1.0f / 400, 1 - 1.0f / 400,
         0xFFF0F0F0, 0xFFFF40C0},
        {"12 bars", Entry(false, 4401, 4401, 5000), 12, 1.0f / 400, 1.0f / 400, 0, 1.0f / 400, 1 - 1.0f / 400,
         0xFF606060, 0xFFF0F0F0},
        {"13 bars", Entry(false, 4801, 4801, 5000), 13, 1.0f / 400, 1.0f / 400, 0, 1.0f / 400, 1 - 1.0f / 400,
         0xFFF0F0F0, 0xFF606060},
        {"empty", Entry(false, 0, 0, 300), 1, 0, 0, 0, 0, 0.75f, 0xFFFFC040, 0xFFA00000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EnemyLifeBars bars = EnemyLifeGauge::Bars(c.entry);
        EXPECT_EQ(bars.bars, c.bars);
        EXPECT_FLOAT_EQ(bars.life, c.life);
        EXPECT_FLOAT_EQ(bars.damage_at, c.damage_at);
        EXPECT_FLOAT_EQ(bars.damage, c.damage);
        EXPECT_FLOAT_EQ(bars.back_at, c.back_at);
        EXPECT_FLOAT_EQ(bars.back, c.back);
        EXPECT_EQ(bars.front.Argb(), c.front);
        EXPECT_EQ(bars.below.Argb(), c.below);
    }
}

TEST_F(EnemyLifeGaugeTest, AFourthGaugePushesOutTheLastAndABossStays)
{
    Enemy& a = Plain("A");
    Enemy& b = Plain("B");
    Enemy& c = Plain("C");
    Enemy& d = Plain("D");
    Hit(a);
    Hit(b);
    Hit(c);
    // The most recently hit enemy goes first.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy2", "Enemy1", "Enemy0"}));
    Hit(d);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy3", "Enemy2", "Enemy1"})) << "the oldest pushed out";
    // The entry leaves at once, but its indicator goes only at the next indicator update.
    indicators_->Update();
    EXPECT_EQ(indicators_->Find("Enemy0"), nullptr) << "its indicator removed";
    Hit(a);
    // A hit on A again opens a new entry in the freed slot Enemy0, and it goes first.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy0", "Enemy3", "Enemy2"})) << "its slot is free again";

    Boss(1000, "Big");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy1", "Enemy0", "Enemy3"}))
        << "a boss showing no life yet still goes first";
    EXPECT_EQ(Entries()[0].shown, 0);
    Hit(b);
    // B's new entry takes the free key Enemy2 just after the boss, and the ordinary Enemy3 is
    // pushed out instead of the boss.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy1", "Enemy2", "Enemy0"})) << "the boss is never pushed out";
}

TEST_F(EnemyLifeGaugeTest, GaugesShowingLifeGoBeforeThoseShowingNone)
{
    Enemy& empty = Plain("Empty", R"(<Enemy Life="0" />)");
    Enemy& alive = Plain("Alive");
    empty.AddLife(0);
    alive.AddLife(0);
    // Alive's gauge comes before Empty's, whose life is 0.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy1", "Enemy0"}));
    Enemy& later_empty = Plain("Empty2", R"(<Enemy Life="0" />)");
    later_empty.AddLife(0);
    // Among gauges showing no life, the newer Enemy2 comes before the older Enemy0.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Enemy1", "Enemy2", "Enemy0"})) << "the new one first among equals";
}

TEST_F(EnemyLifeGaugeTest, GaugesStackFromTheTopMiddleOfTheField)
{
    Enemy& a = Plain("A");
    Boss(1000);
    Hit(a);
    Frames(1);
    const Indicate* boss = indicators_->Find("Enemy0");
    const Indicate* ordinary = indicators_->Find("Enemy1");
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(ordinary, nullptr);
    // Elements 6 and 7 of the matrix hold the translation, so the boss gauge sits at 200,0 and the
    // ordinary gauge stacks 40 below it.
    EXPECT_EQ(boss->GetMatrix().m[6], 200);
    EXPECT_EQ(boss->GetMatrix().m[7], 0);
    EXPECT_EQ(ordinary->GetMatrix().m[6], 200);
    EXPECT_EQ(ordinary->GetMatrix().m[7], 40) << "a boss gauge is 40 high";
}

TEST_F(EnemyLifeGaugeTest, ADeadEnemysGaugeDrainsWhileItClosesAndGoesWithItsIndicator)
{
    Enemy& enemy = Plain("Foe", R"(<Enemy Life="300" />)");
    Hit(enemy, 1000);
    Frames(1);
    ASSERT_EQ(Entries().size(), 1u);
    // A killed enemy's entry stays and is marked ending, with shown dropped to 0, while its mark
    // drains.
    EXPECT_TRUE(Entries()[0].ending);
    EXPECT_EQ(Entries()[0].shown, 0);
    ASSERT_NE(indicators_->Find("Enemy0"), nullptr) << "closing, not gone";
    const int first = Entries()[0].mark;
    Frames(1);
    // The same rounded-up tenth as for a living enemy. A mark of 300 would drop by 30.
    EXPECT_EQ(Entries()[0].mark, first - (first + 9) / 10);
    int frames = 0;
    // The 200-frame cap keeps the loop bounded if the entry never goes.
    while (!Entries().empty() && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(Entries().empty());
    EXPECT_GT(frames, 20) << "the close animation ran";
}

TEST_F(EnemyLifeGaugeTest, ThePreviewNameIsShownAsItIs)
{
    Enemy& enemy = Plain("Foe", R"(<Enemy Life="300" PreviewName="50%s %n" />)");
    Hit(enemy);
    const Indicate* indicate = indicators_->Find("Enemy0");
    ASSERT_NE(indicate, nullptr);
    const SpriteFrame* sprite = indicate->GetSprite();
    // The Name bone is expected to be a font bone, so the cast finds the text it shows.
    const auto* font = dynamic_cast<const SpriteFrameBoneFont*>(sprite->GetBone(sprite->FindBone("Name")));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->GetSprite(), nullptr);
    // Sequences such as %s and %n are not expanded.
    EXPECT_EQ(font->GetSprite()->text, "50%s %n");
}

TEST_F(EnemyLifeGaugeTest, NoGaugeTwiceForOneEnemy)
{
    Enemy& enemy = Plain("Foe");
    Hit(enemy);
    Hit(enemy);
    // A second Hit on the same enemy and an Add of null each leave the single entry as it is.
    enemies_->Gauge().Add(nullptr);
    EXPECT_EQ(Entries().size(), 1u);
}

// A file's Life may be any int: the gauge shows a life below 0 as none and counts in wider
// numbers, so the extremes neither overflow nor show a bar.
TEST_F(EnemyLifeGaugeTest, LivesAtTheExtremesOfAnIntShowWithoutOverflow)
{
    struct Case {
        const char* life;
        bool boss;
        int shown;
    };
    const Case cases[] = {
        {"-2147483648", true, 0}, {"-2147483648", false, 0}, {"-1", false, 0},
        {"2147483647", true, 300}, {"2147483647", false, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.life) + (c.boss ? " boss" : ""));
        // Clears the enemies and runs two frames so each case starts with an empty gauge list.
        enemies_->EraseAll();
        Frames(2);
        Enemy& enemy = Plain("Odd", std::string("<Enemy Life=\"") + c.life + "\" Boss=\"" + (c.boss ? "true" : "false") +
                                        "\" CollideRadius=\"8\" />");
        // Added directly, since these enemies take no hit.
        enemies_->Gauge().Add(&enemy);
        ASSERT_FALSE(Entries().empty());
        const EnemyLifeGaugeEntry& entry = Entries().front();
        EXPECT_GE(entry.mark, 0);
        EXPECT_GE(entry.maximum, 0);
        Frames(10);
        // Shown is checked only while this enemy's entry is still first. A boss at INT_MAX reaches
        // only 300 in 10 frames at 30 a frame, while an ordinary one shows its full life at once.
        if (!Entries().empty() && Entries().front().enemy.Get() == &enemy) {
            EXPECT_EQ(Entries().front().shown, c.shown);
        }
        const EnemyLifeBars bars = EnemyLifeGauge::Bars(Entries().empty() ? entry : Entries().front());
        EXPECT_GE(bars.bars, 1);
        EXPECT_TRUE(std::isfinite(bars.life) && std::isfinite(bars.back));
    }
    const std::string log = ReadFile(folder_.Path() / "Log.txt");
    int below = 0;
    // Counts each occurrence, starting the next search one past the last match.
    for (std::size_t at = log.find("is below 0"); at != std::string::npos; at = log.find("is below 0", at + 1))
        ++below;
    // The three cases with a negative Life each read their own file, so the message is written
    // three times.
    EXPECT_EQ(below, 3) << "each file with a life below 0 says so once";
}

TEST_F(EnemyLifeGaugeTest, BarsCountInWiderNumbersThanTheEntry)
{
    const EnemyLifeBars low = EnemyLifeGauge::Bars(Entry(false, INT32_MIN, INT32_MIN, 400));
    EXPECT_EQ(low.bars, 1);
    const EnemyLifeBars high = EnemyLifeGauge::Bars(Entry(true, INT32_MAX, INT32_MAX, INT32_MAX));
    // INT32_MAX over the boss life per bar, plus one for the partly filled top bar, is worked out
    // without overflowing an int.
    EXPECT_EQ(high.bars, INT32_MAX / EnemyLifeGauge::kBossLifePerBar + 1);
    EXPECT_GT(high.life, 0.0f);
}

}  // namespace
