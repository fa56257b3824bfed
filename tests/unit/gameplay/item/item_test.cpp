/*
 * Tests item rules and ItemManager: spawning with its random draws, motion under deceleration and
 * gravity, loss by age or by falling below the field, attraction to the fighter, auto-collect
 * windows, collision bodies, collection sounds, effects and spawn limits. Each test runs inside
 * ItemPlay, whose fighter_ and fighter_alive_ fields steer FindLivingFighter. A test builds
 * ItemData with Rules, constructs a manager on it, then adds or spawns items and steps Update
 * while checking positions, flags and score totals. Some tests set data->gravity after the manager
 * exists, and the later checks assume the change takes effect.
 */
#include "gameplay/item/item.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/rand.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/item/item_resource.h"
#include "presentation/effect/effect_instance.h"
#include "tests/unit/gameplay/item/item_fixture.h"

namespace {

// Every item rule, named as in the file.
constexpr const char* kAllRules =
    R"(Time="600" Speed="4" Decel="0.9" Gravity="0.5" GravityMax="1" GravityTime="2" CollideRadius="8"
       CollectRadius="50" AutoCollectRadius="500" CollectAccel="1" CollectSpeedMax="3" CollectTime="5"
       DeleteHeight="32" FieldOutRadius="16" SoundVol="0.25")";

TEST_F(ItemPlay, ItemDataReadsEveryRuleAndItsFiles)
{
    // The second argument adds an Effect list beside the Item element: one entry with a Path and
    // one without.
    auto data = Rules(std::string(kAllRules) + R"( Effect="Data/Effect/ItemGlow.xml" Sound="Data/Sound/ItemGet.wav")",
                      R"(<Effect><Spark Path="Data/Effect/Spark.xml" /><NoPath /></Effect>)");
    EXPECT_EQ(data->time, 600);
    EXPECT_EQ(data->speed, 4);
    // Exact float comparisons hold because both sides come from the same float literal.
    EXPECT_EQ(data->decel, 0.9f);
    EXPECT_EQ(data->gravity, 0.5f);
    EXPECT_EQ(data->gravity_max, 1);
    EXPECT_EQ(data->gravity_time, 2);
    EXPECT_EQ(data->collide_radius, 8);
    EXPECT_EQ(data->collect_radius, 50);
    EXPECT_EQ(data->auto_collect_radius, 500);
    EXPECT_EQ(data->collect_accel, 1);
    EXPECT_EQ(data->collect_speed_max, 3);
    EXPECT_EQ(data->collect_time, 5);
    EXPECT_EQ(data->delete_height, 32);
    EXPECT_EQ(data->field_out_radius, 16);
    EXPECT_EQ(data->sound_volume, 0.25f);
    // The key holds only the first seven characters of the file name ItemGlow.
    EXPECT_EQ(data->effect, ShortKey("ItemGlo"));
    EXPECT_NE(data->FindEffect("ItemGlo"), nullptr);
    EXPECT_NE(data->FindEffect("Spark"), nullptr) << "the Effect list is loaded too";
    EXPECT_NE(data->GetSound(), nullptr);

    EXPECT_EQ(Rules("")->sound_volume, 0.0f) << "a read Item element without SoundVol: 0";
    // A default-constructed ItemData has volume 1, unlike a read element that omits SoundVol.
    EXPECT_EQ(ItemData().sound_volume, 1.0f);
    EXPECT_EQ(Rules(R"(Sound="Data/Sound/Nothing.wav")")->GetSound(), nullptr);
}

TEST_F(ItemPlay, TheGameItemFileLoadsThroughTheCache)
{
    ItemResource* resource = cache_.LoadOrShare<ItemResource>("Data/Item/Item.xml");
    ASSERT_NE(resource, nullptr);
    loaded_.push_back(resource);
    const ItemData& data = *resource->Get();
    EXPECT_NE(data.FindEffect(data.effect), nullptr);
    EXPECT_NE(data.GetSound(), nullptr);
    // Checks the shipped file for internal consistency: items must outlive their collect delay.
    EXPECT_GT(data.collect_time, 0);
    EXPECT_GT(data.time, data.collect_time);
    EXPECT_EQ(cache_.LoadOrShare<ItemResource>("Data/Item/Missing.xml"), nullptr);
}

// The velocity a spawn gives from two fractions of the generator.
Vec2 SpawnVelocity(Tov::Rand& rand, float base)
{
    // The first fraction scales to a full turn and becomes the direction.
    const float angle = NormalizeAngle(rand.Range(0, 1) * 6.2831855f);
    // The second fraction gives 75% to 100% of base; with base 8 that is 6 to 8.
    const float speed = base * (rand.Range(0, 1) * 0.25f + 0.75f);
    // Sine goes to x and cosine to y, so angle 0 points along +y; for example, angle 0 at speed 8
    // gives 0,8.
    return Vec2(TableSin(angle) * speed, TableCos(angle) * speed);
}

std::vector<Vec2> Velocities(const ItemManager& manager)
{
    std::vector<Vec2> velocities;
    for (const auto& item : manager.Items())
        velocities.push_back(item->GetVelocity());
    return velocities;
}

TEST_F(ItemPlay, ASpawnOfThreeDrawsSixNumbersAndRepeatsAfterAReset)
{
    auto data = Rules(kAllRules);
    ItemManager manager(*this, data.get());
    // The base speed is 2.0 times Speed 4, which is the 8 passed to SpawnVelocity below.
    manager.Spawn(3, 100, 50, 2.0f);
    Tov::XORRand reference;
    // Seeding the reference with 0 assumes the manager's generator starts from the same state.
    reference.Seed(0);
    std::vector<Vec2> expected;
    for (int i = 0; i < 3; ++i)
        expected.push_back(SpawnVelocity(reference, 8.0f));
    ASSERT_EQ(Velocities(manager), expected) << "direction, then speed, for each item in turn";
    // If the next draw matches, the spawn consumed exactly the reference's six.
    EXPECT_EQ(manager.Random().Next(), reference.Next()) << "exactly six numbers were drawn";
    for (const Vec2& v : expected) {
        const float speed = std::sqrt(v.x * v.x + v.y * v.y);
        EXPECT_GE(speed, 6.0f - 1e-4f);
        EXPECT_LE(speed, 8.0f + 1e-4f);
    }
    EXPECT_EQ(manager.Items().front()->GetPosition(), Vec2(100, 50));

    ItemManager second(*this, data.get());
    manager.Random().Reset();
    second.Random().Reset();
    // Both generators were reset, so the manager's second batch (items 3 to 5) must match the
    // fresh manager's first.
    manager.Spawn(3, 0, 0, 2.0f);
    second.Spawn(3, 0, 0, 2.0f);
    const std::vector<Vec2> all = Velocities(manager);
    EXPECT_EQ(std::vector<Vec2>(all.begin() + 3, all.end()), Velocities(second)) << "the same drops after a reset";
    // A count of 0 adds nothing, leaving the six items.
    manager.Spawn(0, 0, 0, 1.0f);
    EXPECT_EQ(manager.Items().size(), 6u);
}

TEST_F(ItemPlay, FreeItemsSlowDownFallAfterGravityTimeAndStayNearTheField)
{
    // With no living fighter, nothing attracts the item, so only deceleration and gravity act.
    fighter_alive_ = false;
    auto data = Rules(kAllRules);
    ItemManager manager(*this, data.get());
    Item* item = manager.Add(100, 100, 10, 0);
    struct Step {
        float x, y, fall;
    };
    // Decel 0.9; gravity 0.5 per frame from the third update, at most 1.
    const Step steps[] = {{109, 100, 0}, {117.1f, 100, 0}, {124.39f, 100.5f, 0.5f}, {130.951f, 101.5f, 1},
                          {136.8559f, 102.5f, 1}};
    for (const Step& s : steps) {
        manager.Update();
        EXPECT_NEAR(item->GetPosition().x, s.x, 1e-3f);
        EXPECT_EQ(item->GetPosition().y, s.y);
        EXPECT_EQ(item->GetFallSpeed(), s.fall);
    }

    // These velocities are large enough to throw both items well past the field edges 0 and 400 in
    // one update.
    Item* left = manager.Add(0, 100, -100, 0);
    Item* right = manager.Add(400, 100, 100, 0);
    manager.Update();
    EXPECT_EQ(left->GetPosition().x, -16.0f) << "held FieldOutRadius left of the field";
    EXPECT_EQ(right->GetPosition().x, 416.0f);
}

TEST_F(ItemPlay, ItemsAreLostByAgeOrBelowTheFieldAndTheScoreHearsOfIt)
{
    fighter_alive_ = false;
    struct Case {
        const char* name;
        const char* rules;
        float y;
        int updates_kept;
    };
    // Gravity is 0 because Rules reads every other number as 0. The loss line is 480+32=512: an
    // item at 512 goes at once, while one at 511 stays until its age ends it on update 100.
    const Case cases[] = {
        {"Time 0: lost in the first update", R"(Time="0" DeleteHeight="32")", 100, 0},
        {"Time 3", R"(Time="3" DeleteHeight="32")", 100, 2},
        {"DeleteHeight below the bottom", R"(Time="100" DeleteHeight="32")", 512, 0},
        {"just above that line: lost by age", R"(Time="100" DeleteHeight="32")", 511, 99},
    };
    for (const Case& c : cases) {
        auto data = Rules(c.rules);
        ItemManager manager(*this, data.get());
        const int lost_before = score_.Totals().item_lost;
        manager.Add(200, c.y, 0, 0);
        for (int i = 0; i < c.updates_kept; ++i)
            manager.Update();
        EXPECT_EQ(manager.Items().size(), 1u) << c.name;
        // Each case loses its item on this update, and item_lost rises by exactly one.
        manager.Update();
        EXPECT_TRUE(manager.Items().empty()) << c.name;
        EXPECT_EQ(score_.Totals().item_lost, lost_before + 1) << c.name;
    }
}

// Being drawn to the fighter saves an item neither from its age nor from the line below the
// field (bottom 480 + DeleteHeight 32).
TEST_F(ItemPlay, AnItemDrawnToTheFighterIsLostLikeAnyOther)
{
    struct Case {
        const char* name;
        const char* rules;
        bool fighter_alive;
        Vec2 fighter;
        float y, vy;
        int updates_kept;
    };
    // Case 3 pulls 4 per update, so 500, 504, 508 and then 512 on the third update. Case 4 coasts
    // the same steps at a speed of 4. Case 5 starts at 512 and is lost at once.
    const Case cases[] = {
        {"Time 3, pulled toward a fighter above", R"(Time="3" DeleteHeight="32" CollectAccel="1" CollectSpeedMax="1")",
         true, Vec2(200, 100), 300, 0, 2},
        {"Time 3, coasting", R"(Time="3" DeleteHeight="32")", false, Vec2(), 300, 0, 2},
        {"pulled past the line toward a fighter below it",
         R"(Time="100" DeleteHeight="32" CollectAccel="4" CollectSpeedMax="4")", true, Vec2(200, 900), 500, 0, 2},
        {"coasting past the line after the fighter fell", R"(Time="100" DeleteHeight="32")", false, Vec2(), 500, 4, 2},
        {"already past the line", R"(Time="100" DeleteHeight="32")", false, Vec2(), 512, 0, 0},
    };
    for (const Case& c : cases) {
        fighter_alive_ = c.fighter_alive;
        fighter_ = c.fighter;
        auto data = Rules(c.rules);
        ItemManager manager(*this, data.get());
        const int lost_before = score_.Totals().item_lost;
        Item* item = manager.Add(200, c.y, 0, c.vy);
        // AttractAll marks items as drawn straight away, whatever their age or distance.
        manager.AttractAll();
        for (int i = 0; i < c.updates_kept; ++i)
            manager.Update();
        ASSERT_EQ(manager.Items().size(), 1u) << c.name;
        EXPECT_TRUE(item->IsAttracted()) << c.name;
        manager.Update();
        EXPECT_TRUE(manager.Items().empty()) << c.name;
        EXPECT_EQ(score_.Totals().item_lost, lost_before + 1) << c.name;
    }
}

TEST_F(ItemPlay, ItemsAreDrawnToTheFighterOnlyAfterCollectTimeAndThenSpeedUpTowardIt)
{
    auto data = Rules(kAllRules);
    ItemManager manager(*this, data.get());
    fighter_ = Vec2(200, 130);
    Item* item = manager.Add(200, 100, 0, 0);
    // Gravity is zeroed after the item exists, so the pull is the only vertical motion.
    data->gravity = 0;
    for (int i = 0; i < 6; ++i) {
        manager.Update();
        EXPECT_FALSE(item->IsAttracted()) << "update " << i << ": counter not above CollectTime yet";
    }
    manager.Update();
    EXPECT_TRUE(item->IsAttracted());
    // With the fighter directly below, each pull moves the item straight down; CollectAccel adds 1
    // per update until CollectSpeedMax 3.
    const float pulls[] = {1, 2, 3, 3};  // CollectAccel 1 up to CollectSpeedMax 3
    float y = item->GetPosition().y;
    for (float pull : pulls) {
        manager.Update();
        EXPECT_EQ(item->GetPullSpeed(), pull);
        EXPECT_FLOAT_EQ(item->GetPosition().y, y + pull) << "straight down to the fighter";
        y = item->GetPosition().y;
    }

    fighter_alive_ = false;
    fighter_ = Vec2(400, 130);
    // Once the fighter is dead, the pull stops and the item keeps the velocity it had.
    const Vec2 velocity = item->GetVelocity();
    manager.Update();
    EXPECT_EQ(item->GetVelocity(), velocity) << "a dead fighter: the item coasts on";
    EXPECT_FLOAT_EQ(item->GetPosition().y, y + velocity.y);

    Item* free = manager.Add(200, 120, 0, 0);
    for (int i = 0; i < 10; ++i)
        manager.Update();
    EXPECT_FALSE(free->IsAttracted()) << "nothing is drawn to a dead fighter";
    // AttractAll marks the item even though no living fighter exists.
    manager.AttractAll();
    EXPECT_TRUE(free->IsAttracted());
}

TEST_F(ItemPlay, AnAutoCollectWindowWidensTheRadiusForCollectTimeUpdates)
{
    auto data = Rules(kAllRules);
    ItemManager manager(*this, data.get());
    EXPECT_EQ(manager.GetAttractRadius(), 50);
    EXPECT_EQ(manager.AutoCollectRate(), 0);
    manager.StartAutoCollect();
    EXPECT_EQ(manager.GetAttractRadius(), 500);
    // The rate starts at 1 and falls by 1/CollectTime, which is 0.2 with CollectTime 5, reaching 0
    // after five updates.
    const float rates[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    EXPECT_EQ(manager.AutoCollectRate(), 1);
    for (float rate : rates) {
        manager.Update();
        EXPECT_FLOAT_EQ(manager.AutoCollectRate(), rate);
    }
    EXPECT_EQ(manager.GetAttractRadius(), 50) << "back to CollectRadius";

    fighter_ = Vec2(200, 400);
    manager.StartAutoCollect();
    // The item is 300 away, outside CollectRadius 50 but inside AutoCollectRadius 500.
    Item* far = manager.Add(200, 100, 0, 0);
    data->gravity = 0;
    for (int i = 0; i < 6; ++i)
        manager.Update();
    EXPECT_FALSE(far->IsAttracted()) << "window over before the item could be drawn";
    // Restarting the window puts the radius at 500 again, so on the seventh update the item is
    // drawn.
    manager.StartAutoCollect();
    manager.Update();
    EXPECT_TRUE(far->IsAttracted()) << "300 pixels away, inside AutoCollectRadius";

    // CollectTime 0 gives a window of no length: the rate stays 0 and the radius stays at
    // CollectRadius 10.
    auto instant = Rules(R"(CollectTime="0" CollectRadius="10" AutoCollectRadius="99")");
    ItemManager no_window(*this, instant.get());
    no_window.StartAutoCollect();
    EXPECT_EQ(no_window.AutoCollectRate(), 0.0f) << "CollectTime 0: no division by zero";
    EXPECT_EQ(no_window.GetAttractRadius(), 10) << "a window of no length does not stay open";
}

TEST_F(ItemPlay, TheBodyIsEnabledAtTheCollectTimethUpdateAndNeverWithCollectTimeZero)
{
    struct Case {
        const char* rules;
        int disabled_updates;
        bool enabled_then;
    };
    // CollectTime 3 keeps the body off for two updates and turns it on at the third. CollectTime 1
    // turns it on at the first. CollectTime 0 never turns it on.
    const Case cases[] = {{R"(Time="100" CollectTime="3" DeleteHeight="99")", 2, true},
                          {R"(Time="100" CollectTime="1" DeleteHeight="99")", 0, true},
                          {R"(Time="100" CollectTime="0" DeleteHeight="99")", 50, false}};
    for (const Case& c : cases) {
        auto data = Rules(c.rules);
        ItemManager manager(*this, data.get());
        Item* item = manager.Add(10, 10, 0, 0);
        ASSERT_NE(item->GetBody(), nullptr);
        EXPECT_FALSE(item->GetBody()->IsEnabled());
        // Even while disabled, the body is already registered with the collision world.
        EXPECT_TRUE(CollideWorld::Get()->Contains(item->GetBody()));
        for (int i = 0; i < c.disabled_updates; ++i) {
            manager.Update();
            EXPECT_FALSE(item->GetBody()->IsEnabled()) << c.rules << " update " << i;
        }
        for (int i = 0; i < 3; ++i) {
            manager.Update();
            EXPECT_EQ(item->GetBody()->IsEnabled(), c.enabled_then) << c.rules << " and stays so, update " << i;
        }
        EXPECT_EQ(item->GetBody()->Info().kind, COLLISION_KIND_ITEM);
        EXPECT_EQ(item->GetBody()->Info().owner, item);
        EXPECT_EQ(item->GetBody()->GetGroup(), COLLISION_GROUP_ITEM);
        const CollideObject* body = item->GetBody();
        // The body pointer is kept from before the collect so that its absence from the item group
        // can be checked afterwards.
        item->Collect();
        manager.Update();
        const auto& items = CollideWorld::Get()->GroupList(COLLISION_GROUP_ITEM);
        EXPECT_EQ(std::count(items.begin(), items.end(), body), 0) << "a collected item leaves the collision world";
    }
}

TEST_F(ItemPlay, AnItemExactlyOnTheAttractionRadiusIsNotDrawn)
{
    struct Case {
        Vec2 offset;  // from the fighter, with CollectRadius 50
        bool attracted;
    };
    // The attraction test is strict: 30,40 is exactly 50 away and is not drawn, while 30,39.9 is
    // about 49.92 away and is.
    const Case cases[] = {
        {{30, 40}, false},     // 50 away: on the radius
        {{0, -50}, false},
        {{30, 39.9f}, true},   // just inside
        {{0, 49.99f}, true},
        {{30, 40.1f}, false},  // just outside
    };
    for (const Case& c : cases) {
        // The large DeleteHeight and FieldOutRadius keep the item from being lost or clamped while
        // it rests.
        auto data = Rules(R"(Time="100" CollectTime="0" CollectRadius="50" DeleteHeight="999" FieldOutRadius="999")");
        ItemManager manager(*this, data.get());
        Item* item = manager.Add(fighter_.x + c.offset.x, fighter_.y + c.offset.y, 0, 0);
        // The first update only confirms the item stays put; attraction is judged on the second.
        manager.Update();
        EXPECT_EQ(item->GetPosition(), Vec2(fighter_.x + c.offset.x, fighter_.y + c.offset.y)) << "a resting item";
        manager.Update();
        EXPECT_EQ(item->IsAttracted(), c.attracted) << "offset " << c.offset.x << ", " << c.offset.y;
    }
}

TEST_F(ItemPlay, TwoCollectsInOneFramePlayOneSoundAndNoItemIsCollectedTwice)
{
    auto data = Rules(std::string(kAllRules) + R"( Sound="Data/Sound/ItemGet.wav")");
    ItemManager manager(*this, data.get());
    Item* first = manager.Add(10, 10, 0, 0);
    Item* second = manager.Add(20, 10, 0, 0);
    Item* third = manager.Add(30, 10, 0, 0);
    EXPECT_TRUE(first->Collect());
    EXPECT_TRUE(second->Collect());
    // A collected item refuses a second collect and plays nothing.
    EXPECT_FALSE(first->Collect()) << "already collected: nothing";
    // Two collects in the same frame produce one Play call between them.
    EXPECT_EQ(CountPlays(), 1);
    // Both collected items are removed on this update, leaving only the third.
    manager.Update();
    EXPECT_EQ(manager.Items().size(), 1u);
    // Advancing the sound manager starts a new frame, which allows another play.
    sounds_.Update();
    EXPECT_TRUE(third->Collect());
    EXPECT_EQ(CountPlays(), 2) << "the next frame may sound again";
}

TEST_F(ItemPlay, AnItemShowsItsEffectWhereItIsUntilItGoes)
{
    auto data = Rules(std::string(kAllRules) + R"( Effect="Data/Effect/ItemGlow.xml")");
    ItemManager manager(*this, data.get());
    Item* item = manager.Add(50, 60, 10, 0);
    EffectInstance* effect = item->GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetMatrix().m[6], 50);
    manager.Update();
    // The effect is moved to the item's new position on every update.
    EXPECT_EQ(effect->GetMatrix().m[6], item->GetPosition().x);
    EXPECT_EQ(effect->GetMatrix().m[7], item->GetPosition().y);
    effects_manager_.Update();
    EXPECT_NE(effect->FindParticle("Crystal"), nullptr) << "the crystal shows while the item holds its look";
    EXPECT_NE(effect->FindParticle("Glow"), nullptr);
    item->Collect();
    manager.Update();
    // The effect ends on the update that removes the collected item; the next effect update drops
    // its instance.
    EXPECT_TRUE(effect->IsEnded()) << "the look ends at once with the item";
    effects_manager_.Update();
    EXPECT_EQ(effects_manager_.GetInstanceCount(), 0u);
}

TEST_F(ItemPlay, AManagerWithoutItemDataMakesNothing)
{
    // With no item data, every call below must do nothing.
    ItemManager manager(*this, nullptr);
    manager.Spawn(5, 0, 0, 1);
    EXPECT_EQ(manager.Add(0, 0, 0, 0), nullptr);
    manager.StartAutoCollect();
    manager.AttractAll();
    manager.Update();
    EXPECT_TRUE(manager.Items().empty());
    EXPECT_EQ(manager.AutoCollectRate(), 0.0f);
}

// A shield break with BreakItemNum="99999999999" asks for INT_MAX items, an enemy with
// ItemNum 1,000,000 for a million: each gets at most kMaxSpawn, and never more than the
// live items leave room for.
TEST_F(ItemPlay, SpawnsAreBoundedByTheirSizeAndByTheLiveItemsWithOneLogLine)
{
    constexpr int kLive = static_cast<int>(ItemManager::kMaxLive);
    struct Case {
        int live_before;
        int asked;
        std::size_t live_after;
    } cases[] = {
        {0, 0, 0},
        {0, -5, 0},
        {0, ItemManager::kMaxSpawn, ItemManager::kMaxSpawn},
        {0, ItemManager::kMaxSpawn + 1, ItemManager::kMaxSpawn},
        {0, 1000000, ItemManager::kMaxSpawn},
        {0, INT_MAX, ItemManager::kMaxSpawn},
        {kLive - 10, 100, ItemManager::kMaxLive},
        {kLive, INT_MAX, ItemManager::kMaxLive},
    };
    auto data = Rules(kAllRules);
    for (const Case& c : cases) {
        ItemManager manager(*this, data.get());
        // The fill is done in chunks no larger than kMaxSpawn, since one spawn never makes more
        // than that.
        for (int made = 0; made < c.live_before; made += ItemManager::kMaxSpawn)
            manager.Spawn(std::min(ItemManager::kMaxSpawn, c.live_before - made), 200, 100, 1.0f);
        ASSERT_EQ(manager.Items().size(), static_cast<std::size_t>(c.live_before));
        manager.Spawn(c.asked, 200, 100, 1.0f);
        EXPECT_EQ(manager.Items().size(), c.live_after) << c.asked << " asked with " << c.live_before << " live";
    }
    // The log file must hold a line about an oversized ask from the cases above.
    EXPECT_NE(ReadFile(folder_.Path() / "Log.txt").find("257 items are asked for at once"), std::string::npos);

    ItemManager play(*this, data.get());
    // The log's size is taken first so that only lines added by this manager are counted.
    const std::size_t lines = ReadFile(folder_.Path() / "Log.txt").size();
    play.Spawn(1000000, 200, 100, 1.0f);
    play.Spawn(1000000, 200, 100, 1.0f);
    const std::string added = ReadFile(folder_.Path() / "Log.txt").substr(lines);
    // The second oversized ask on the same manager adds no log line.
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << "one line per play: " << added;
}

TEST_F(ItemPlay, AFullManagerAddsNoItemUntilOneGoes)
{
    auto data = Rules(kAllRules);
    ItemManager manager(*this, data.get());
    // The fill is done in kMaxSpawn chunks until the manager reaches kMaxLive items.
    for (std::size_t made = 0; made < ItemManager::kMaxLive; made += ItemManager::kMaxSpawn)
        manager.Spawn(ItemManager::kMaxSpawn, 200, 100, 1.0f);
    EXPECT_EQ(manager.Add(0, 0, 0, 0), nullptr);
    manager.Items().front()->Collect();
    // The collected item is removed on this update, which frees the space Add needs.
    manager.Update();
    EXPECT_NE(manager.Add(0, 0, 0, 0), nullptr) << "the collected item made room";
}

}  // namespace
