/*
 * Works out the point an enemy action aims at from its Target element. Init stores the element and
 * the starting point, then resolves at once. Update counts updates and resolves again every
 * interval-th one. Resolve draws a fresh random offset, places the point from the chosen base,
 * then clamps it into the field unless out_field is set.
 */
#include "gameplay/enemy/enemy_target.h"

#include "engine/core/angle.h"
#include "engine/core/rand.h"
#include "engine/core/rect.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_player_view.h"
#include "gameplay/enemy/enemy_script_world.h"

namespace {

Vec2 Sum(const Vec2& a, const Vec2& b)
{
    return Vec2(a.x + b.x, a.y + b.y);
}

Vec2 Difference(const Vec2& a, const Vec2& b)
{
    return Vec2(a.x - b.x, a.y - b.y);
}

}  // namespace

void EnemyTarget::Init(const EnemyTargetData& data, const Vec2& start)
{
    data_ = data;
    point_ = start;
    counter_ = 0;
    Resolve();
}

void EnemyTarget::Update()
{
    // An interval of 0 or less keeps the point from Init for the life of the action.
    if (data_.interval <= 0)
        return;
    // With interval 3 the counter goes 1, 2, 3, resolves on the third update, then restarts at 0.
    if (++counter_ >= data_.interval) {
        Resolve();
        counter_ = 0;
    }
}

Vec2 EnemyTarget::DrawOffset()
{
    Tov::XORRand& rand = enemy_.GetRand();
    const Vec2& mid = data_.offset;
    const Vec2& range = data_.range;
    // Both draws come from the enemy's shared generator, so their order decides which value lands
    // in x and which in y.
    if (data_.offset_kind == ENEMY_TARGET_OFFSET_RECT) {
        const float y = rand.Range(mid.y - range.y, mid.y + range.y);
        const float x = rand.Range(mid.x - range.x, mid.x + range.x);
        return Vec2(x, y);
    }
    if (data_.offset_kind == ENEMY_TARGET_OFFSET_POLER) {
        const float angle = rand.Range(mid.x - range.x, mid.x + range.x);
        const float radius = rand.Range(mid.y - range.y, mid.y + range.y);
        // The radius is laid along +y before turning by the angle, so angle 0 puts the offset
        // straight along y.
        return Vec2(0, radius).Rotated(angle);
    }
    return Vec2();
}

void EnemyTarget::Resolve()
{
    random_offset_ = DrawOffset();
    const Rect& field = enemy_.GetHost().GetFieldRect();
    switch (data_.type) {
    case ENEMY_TARGET_FIX:
        // The fixed base is the middle of the field's top edge, plus the offset.
        point_ = Sum(Vec2((field.left + field.right) * 0.5f, field.top), random_offset_);
        break;
    case ENEMY_TARGET_PLAYER:
        if (const EnemyPlayerView* player = world_.FirstPlayer())
            PlaceFrom(player->GetPosition());
        break;
    case ENEMY_TARGET_SELF:
        point_ = data_.axis == ENEMY_TARGET_AXIS_REL ? enemy_.GetTransform().TransformPoint(random_offset_)
                                                     : Sum(enemy_.GetPosition(), random_offset_);
        break;
    case ENEMY_TARGET_ENEMY:
        if (const Enemy* other = world_.FindEnemy(data_.name))
            PlaceFrom(other->GetPosition());
        break;
    default:
        break;
    }
    // Runs after every case, including those whose base was missing, so a kept point is clamped as
    // well.
    if (!data_.out_field)
        point_ = field.ClampPoint(point_);
}

void EnemyTarget::PlaceFrom(const Vec2& base)
{
    if (data_.axis == ENEMY_TARGET_AXIS_REL)
        point_ = Sum(base, random_offset_.Rotated(VectorAngle(Difference(base, enemy_.GetPosition()))));
    else
        point_ = Sum(base, random_offset_);
}
