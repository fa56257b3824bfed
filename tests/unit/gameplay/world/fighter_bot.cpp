#include "tests/unit/gameplay/world/fighter_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/input/input_config.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_manager.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/item.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/player/blade_gauge.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_dash.h"
#include "gameplay/player/player_specials.h"
#include "gameplay/world/world.h"

namespace {

constexpr std::uint8_t Bit(int bit) { return static_cast<std::uint8_t>(1u << bit); }
constexpr std::uint8_t kDirections =
    Bit(INPUT_BIT_LEFT) | Bit(INPUT_BIT_UP) | Bit(INPUT_BIT_RIGHT) | Bit(INPUT_BIT_DOWN);

// Where the fighter stands to strike: below the target, out of its body, inside the blade's
// reach; and how much farther it may be to swing.
constexpr float kStrikeOffset = 40;
constexpr float kBodyClearance = 16;
constexpr float kStrikeReach = 24;
// Farther than this, a dash closes the distance.
constexpr float kDashRange = 160;
// A charge held this long is a smash; a tap is let go at once.
constexpr int kSmashHold = 44;
constexpr int kTapHold = 2;
// Life above which a foe earns a smash.
constexpr int kSturdyLife = 40;
// A shot this close is swatted, and one closer still is stepped away from.
constexpr float kSwatRange = 40;
constexpr float kDodgeRange = 20;
// Frames a target may go unhurt before the bot gives up on it, and for how long.
constexpr int kPatience = 420;
constexpr int kIgnoreFrames = 240;
// Where the fighter waits between waves.
constexpr Vec2 kHome{320, 400};
// The blade's energy under which it reloads.
constexpr float kTiredEnergy = 40;

float Distance(const Vec2& a, const Vec2& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool InField(const Vec2& p, const Rect& field)
{
    return p.x >= field.left && p.x <= field.right && p.y >= field.top && p.y <= field.bottom;
}

// The direction bits that walk from one point toward another, with a dead band so the
// fighter does not jitter on the spot.
std::uint8_t Toward(const Vec2& from, const Vec2& to, float band = 4)
{
    std::uint8_t bits = 0;
    if (to.x < from.x - band)
        bits |= Bit(INPUT_BIT_LEFT);
    if (to.x > from.x + band)
        bits |= Bit(INPUT_BIT_RIGHT);
    if (to.y < from.y - band)
        bits |= Bit(INPUT_BIT_UP);
    if (to.y > from.y + band)
        bits |= Bit(INPUT_BIT_DOWN);
    return bits;
}

Vec2 PlaceOf(const Enemy& enemy) { return enemy.GetPosition(); }
Vec2 PlaceOf(const Attack& attack) { return attack.Position(); }
Vec2 PlaceOf(const Item& item) { return item.GetPosition(); }

// The nearest of a manager's list that the test accepts, and its distance; null for none.
template <typename List, typename Accept>
auto Nearest(const List& list, const Vec2& from, float& distance, Accept accept) -> decltype(list.begin()->get())
{
    decltype(list.begin()->get()) nearest = nullptr;
    distance = std::numeric_limits<float>::max();
    for (const auto& each : list) {
        if (!accept(*each))
            continue;
        const float d = Distance(from, PlaceOf(*each));
        if (d < distance) {
            nearest = each.get();
            distance = d;
        }
    }
    return nearest;
}

float StandOff(const Enemy& target)
{
    const float radius = target.GetData() ? target.GetData()->collide_radius : 0;
    return std::max(kStrikeOffset, radius + kBodyClearance);
}

}  // namespace

std::uint8_t FighterBot::Decide(World& world)
{
    if (ignore_left_ > 0 && --ignore_left_ == 0)
        ignored_.Reset();
    const Player* fighter = world.GetFirstPlayer();
    if (!fighter || fighter->IsDead())
        return Finish(0);
    Enemy* target = ChooseTarget(world, fighter->Position());
    WatchProgress(target);
    if (charge_ > 0)
        return Finish(Charge(*fighter, target));
    float shot_distance = 0;
    const Attack* shot = NearestShot(world, fighter->Position(), shot_distance);
    if (shot && shot_distance <= kSwatRange && fighter->State() == PLAYER_STATE_NORMAL)
        return Finish(Evade(*fighter, *shot, shot_distance));
    if (!target)
        return Finish(Rest(world, *fighter));
    const float distance = Distance(fighter->Position(), target->GetPosition());
    if (distance <= (StandOff(*target) + kStrikeReach) * 1.5f)
        return Finish(Strike(*fighter, *target, distance));
    return Finish(Approach(*fighter, *target));
}

std::uint8_t FighterBot::WalkIntoFire(World& world) const
{
    const Player* fighter = world.GetFirstPlayer();
    if (!fighter)
        return 0;
    const Vec2 at = fighter->Position();
    float distance = 0;
    if (const Enemy* enemy = ChooseTarget(world, at)) {
        // Just in front of it, where its blows land: after a hit the fighter passes through
        // enemy bodies, and inside one it would be out of their reach.
        const float angle = enemy->GetAngle();
        const Vec2 front(enemy->GetPosition().x - std::sin(angle) * kFrontDistance,
                         enemy->GetPosition().y + std::cos(angle) * kFrontDistance);
        return Toward(at, front);
    }
    if (const Attack* shot = NearestShot(world, at, distance))
        return Toward(at, shot->Position());
    return 0;
}

Enemy* FighterBot::ChooseTarget(World& world, const Vec2& from) const
{
    const Rect& field = world.GetFieldRect();
    float distance = 0;
    return Nearest(world.GetEnemyManager()->Enemies(), from, distance, [&](const Enemy& enemy) {
        return &enemy != ignored_.Get() && !enemy.IsDead() && !enemy.IsErased() && enemy.IsCollidable() &&
               InField(enemy.GetPosition(), field);
    });
}

const Attack* FighterBot::NearestShot(World& world, const Vec2& from, float& distance) const
{
    return Nearest(world.GetAttackManager()->Attacks(), from, distance,
                   [](const Attack& attack) { return !attack.IsEnded() && !attack.IsHidden(); });
}

void FighterBot::WatchProgress(Enemy* target)
{
    if (!target) {
        followed_.Reset();
        return;
    }
    if (target != followed_.Get() || target->GetLife() < followed_life_) {
        followed_.Assign(target);
        followed_life_ = target->GetLife();
        unhurt_ = 0;
        return;
    }
    if (++unhurt_ > kPatience) {
        ignored_.Assign(target);
        ignore_left_ = kIgnoreFrames;
        followed_.Reset();
    }
}

std::uint8_t FighterBot::Charge(const Player& fighter, const Enemy* target)
{
    // A charge under way is held to its end, walking after the target meanwhile.
    if (++charge_ > charge_goal_) {
        charge_ = 0;
        return 0;
    }
    std::uint8_t bits = Bit(INPUT_BIT_BLADE);
    if (target)
        bits |= Approach(fighter, *target) & kDirections;
    return bits;
}

std::uint8_t FighterBot::Approach(const Player& fighter, const Enemy& target)
{
    const Vec2 at = fighter.Position();
    const Vec2 spot(target.GetPosition().x, target.GetPosition().y + StandOff(target));
    std::uint8_t bits = Toward(at, spot);
    if (Distance(at, spot) > kDashRange && fighter.Dash().Cooldown() <= 0 && !WasHeld(INPUT_BIT_DASH) && bits)
        bits |= Bit(INPUT_BIT_DASH);
    return bits;
}

std::uint8_t FighterBot::Strike(const Player& fighter, const Enemy& target, float distance)
{
    std::uint8_t bits = Approach(fighter, target) & kDirections;
    if (fighter.State() != PLAYER_STATE_NORMAL || WasHeld(INPUT_BIT_BLADE) || WasHeld(INPUT_BIT_DASH))
        return bits;
    const PlayerOverdriveMove& overdrive = fighter.Overdrive();
    if (overdrive.CanRuler() && target.IsBoss())
        return Bit(INPUT_BIT_DASH) | Bit(INPUT_BIT_RELOAD);
    if (overdrive.CanSpear())
        return Bit(INPUT_BIT_DASH) | Bit(INPUT_BIT_BLADE);
    PlayerBlade& blade = fighter.Blade();
    if (!blade.CanCharge() || (blade.Gauge().Energy() < kTiredEnergy && blade.CanReload())) {
        if (blade.CanReload() && !WasHeld(INPUT_BIT_RELOAD))
            bits |= Bit(INPUT_BIT_RELOAD);
        return bits;
    }
    if (distance > StandOff(target) + kStrikeReach)
        return bits;
    const bool sturdy = target.IsBoss() || target.GetLife() > kSturdyLife;
    return bits | StartSwing(sturdy ? kSmashHold : kTapHold);
}

std::uint8_t FighterBot::Evade(const Player& fighter, const Attack& shot, float distance)
{
    const Vec2 at = fighter.Position();
    if (distance > kDodgeRange && fighter.Blade().CanCharge() && !WasHeld(INPUT_BIT_BLADE) &&
        !WasHeld(INPUT_BIT_DASH))
        return StartSwing(kTapHold);
    // Away from the shot, sideways first: the shots mostly come down.
    const Vec2 from = shot.Position();
    const Vec2 away(at.x + (at.x < from.x ? -32.0f : 32.0f), at.y + (at.y < from.y ? -16.0f : 16.0f));
    return Toward(at, away);
}

std::uint8_t FighterBot::Rest(World& world, const Player& fighter)
{
    const Vec2 at = fighter.Position();
    const Rect& field = world.GetFieldRect();
    float distance = 0;
    const Item* item = Nearest(world.GetItemManager()->Items(), at, distance, [&](const Item& each) {
        return !each.IsFinished() && !each.IsAttracted() && InField(each.GetPosition(), field);
    });
    const Vec2 goal = item ? item->GetPosition() : kHome;
    std::uint8_t bits = Toward(at, goal, 8);
    const PlayerBlade& blade = fighter.Blade();
    if (fighter.State() == PLAYER_STATE_NORMAL && blade.Gauge().Energy() < kTiredEnergy && blade.CanReload() &&
        !WasHeld(INPUT_BIT_RELOAD))
        bits |= Bit(INPUT_BIT_RELOAD);
    return bits;
}

std::uint8_t FighterBot::StartSwing(int hold)
{
    charge_goal_ = hold;
    charge_ = 1;
    return Bit(INPUT_BIT_BLADE);
}

std::uint8_t FighterBot::Finish(std::uint8_t bits)
{
    previous_ = bits;
    return bits;
}
