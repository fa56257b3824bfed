/*
 * Checks two enemy behaviours through the EnemyPlay fixture. A table of frames switches a ruler
 * body and the enemy's own anime pause, updates once per row, and compares the held flag with the
 * paused flags of an added effect and of the sprite's player. A second test destroys an enemy and
 * reads back what the fixture recorded of the item drop.
 */
#include <gtest/gtest.h>

#include "presentation/effect/effect_instance.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "tests/unit/gameplay/enemy/enemy_fixture.h"

namespace {

class EnemyHold : public EnemyPlay {};

TEST_F(EnemyHold, AHeldEnemysEffectsAndSpriteWaitAndItsOwnPauseStopsOnlyTheSprite)
{
    // Rows run in order with one Update each, so every row starts from the state the one before
    // left. The effect pauses only while held, but the sprite pauses when held or when its own
    // AnimePause is set, as "held while paused" and "let go while paused" show.
    struct Row {
        const char* name;
        bool ruler;
        bool anime_paused;
        bool effects_paused;
        bool sprite_paused;
    } rows[] = {
        {"free", false, false, false, false},
        {"held", true, false, true, true},
        {"held a second frame", true, false, true, true},
        {"let go", false, false, false, false},
        {"its own AnimePause", false, true, false, true},
        {"held while paused", true, true, true, true},
        {"let go while paused", false, true, false, true},
        {"free again", false, false, false, false},
    };
    Enemy& enemy = Make(R"(<Enemy Life="10" CollideRadius="10" Sprite="Data/Sprite/Bunker.xml" />)"
                        R"(<Effect><A Path="Data/Effect/Spark.xml" /></Effect>)");
    EffectInstance* spark = enemy.CreateEffect("Spark");
    ASSERT_NE(spark, nullptr);
    // The tracking pointer shows the added effect is still alive after each update, which the loop
    // asserts before reading it.
    TrackingPtr<EffectInstance> handed(spark);
    enemy.AddEffect(spark);
    CollideObject& ruler = Ruler(enemy.GetPosition());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ruler.SetEnabled(row.ruler);
        enemy.SetAnimePaused(row.anime_paused);
        enemy.Update();
        ASSERT_EQ(enemy.IsHeld(), row.ruler);
        ASSERT_NE(handed.Get(), nullptr);
        EXPECT_EQ(handed->IsPaused(), row.effects_paused);
        ASSERT_NE(enemy.GetSprite()->GetPlayer(), nullptr);
        EXPECT_EQ(enemy.GetSprite()->GetPlayer()->IsPaused(), row.sprite_paused);
    }
}

TEST_F(EnemyHold, ADestroyedEnemyDropsItsItemsAtItsItemSpeed)
{
    // The second argument is the spawn point, and the fixture records the count, point and speed
    // of the dropped items.
    Enemy& enemy = Make(R"(<Enemy Life="10" ItemNum="3" ItemSpeed="2.5" />)", {120, 90});
    enemy.Destroy();
    EXPECT_EQ(items_dropped_, 3);
    EXPECT_EQ(drop_at_, Vec2(120, 90));
    EXPECT_FLOAT_EQ(drop_speed_, 2.5f);
}

}  // namespace
