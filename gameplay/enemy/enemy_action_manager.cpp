/*
 * Runs an enemy's script: a current state and a resident state, each a list of actions fired when
 * their conditions hold, plus the multi-frame actions those start. Update evaluates the current
 * state, then the resident one, ticks the running actions, and only then switches to a state
 * requested during the pass, so nothing above sees the switch mid-list. Every action check,
 * condition and tick draws one step from the world's budget, and when TakeScriptStep refuses, the
 * pass stops where it is. Once actions fire once per entry to their state, and the resident list's
 * marks are set at Start and never cleared.
 */
#include "gameplay/enemy/enemy_action_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angle.h"
#include "engine/core/fatal_error.h"
#include "engine/core/float_math.h"
#include "engine/core/log.h"
#include "engine/core/rand.h"
#include "engine/core/rect.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_attack_action.h"
#include "gameplay/enemy/enemy_host.h"
#include "gameplay/enemy/enemy_move_action.h"
#include "gameplay/enemy/enemy_player_view.h"
#include "gameplay/enemy/enemy_rot_action.h"
#include "gameplay/enemy/enemy_script_world.h"
#include "gameplay/enemy/enemy_target.h"

namespace {

// State names resolved through the data's aliases: Root is entered at Start, and Resident runs
// beside every state.
const ShortKey kRoot("Root");
const ShortKey kResident("Resident");

// Both ends count: range (2, 5) passes 2 and 5.
bool InRange(float value, const Vec2& range)
{
    return range.x <= value && value <= range.y;
}

// Blend frames from a file number: to the nearest whole number, halves to even.
int RoundedFrames(float value)
{
    // NaN or infinity gives 0 blend frames, and finite values past int range are clamped by
    // SaturateToInt.
    if (!std::isfinite(value))
        return 0;
    return SaturateToInt(std::nearbyint(value));
}

}  // namespace

// The data is read once here, so if the enemy has none at that moment the manager stays idle, with
// no state and no resident list.
EnemyActionManager::EnemyActionManager(Enemy& enemy, EnemyScriptWorld& world)
    : enemy_(enemy), world_(world), data_(enemy.GetData())
{
}

EnemyActionManager::~EnemyActionManager() = default;

void EnemyActionManager::Start()
{
    if (!data_)
        return;
    // An unknown Root leaves no current state, so only a resident list, if any, will run.
    ChangeState(data_->ResolveAlias(kRoot));
    resident_ = data_->FindState(data_->ResolveAlias(kResident));
    // One fired mark per resident action, all clear.
    resident_fired_.assign(resident_ ? resident_->size() : 0, false);
}

void EnemyActionManager::Update()
{
    if (current_) {
        Evaluate(*current_, current_fired_);
        // Frames since entering the state, held at INT32_MAX instead of wrapping.
        if (frame_ < INT32_MAX)
            ++frame_;
    }
    if (resident_)
        Evaluate(*resident_, resident_fired_);
    StepRunning();
    // Applied only after both lists and the running actions had their turn, so everything above
    // saw the old state this frame.
    if (!pending_state_.IsZero()) {
        const ShortKey pending = pending_state_;
        pending_state_ = ShortKey();
        ChangeState(pending);
    }
}

void EnemyActionManager::Notify(const ShortKey& event)
{
    if (!data_)
        return;
    // An event names a state through the aliases, and an event that resolves to nothing or to the
    // current state is ignored.
    const ShortKey name = data_->ResolveAlias(event);
    if (!name.IsZero() && name != current_state_)
        RequestState(name);
}

void EnemyActionManager::RequestState(const ShortKey& name)
{
    // Only a known state other than the current one is queued, and it replaces any request queued
    // earlier.
    if (data_ && data_->FindState(name) && name != current_state_)
        pending_state_ = name;
}

void EnemyActionManager::ChangeState(const ShortKey& name)
{
    // An unknown name leaves current_ null while current_state_ keeps the old name.
    current_ = data_ ? data_->FindState(name) : nullptr;
    if (!current_)
        return;
    current_state_ = name;
    frame_ = 0;
    // Actions without keep (Continue) are only marked finished here; StepRunning drops them on its
    // next pass.
    for (const std::unique_ptr<EnemyAction>& action : running_)
        if (!action->Data().keep)
            action->Finish();
    // Fresh marks let once actions fire again each time the state is entered.
    current_fired_.assign(current_->size(), false);
}

void EnemyActionManager::EndRunning(int kind)
{
    for (const std::unique_ptr<EnemyAction>& action : running_)
        if (action->Kind() == kind)
            action->Finish();
}

void EnemyActionManager::EndAllRunning()
{
    for (const std::unique_ptr<EnemyAction>& action : running_)
        action->Finish();
}

bool EnemyActionManager::NoRunning(int kind) const
{
    // Finished or done actions don't count, so an action that reports done ends the condition even
    // before it is finished.
    return std::none_of(running_.begin(), running_.end(), [kind](const std::unique_ptr<EnemyAction>& action) {
        return action->Kind() == kind && !action->IsFinished() && !action->IsDone();
    });
}

const Vec2* EnemyActionManager::FirstTarget(int kind) const
{
    // Only the first action of the kind counts, even if finished or without a point; a null result
    // is not passed over for a later one.
    for (const std::unique_ptr<EnemyAction>& action : running_)
        if (action->Kind() == kind)
            return action->TargetPoint();
    return nullptr;
}

void EnemyActionManager::Evaluate(const EnemyState& list, std::vector<bool>& fired)
{
    // Each element costs a step before its conditions, and when the budget runs out the rest of
    // the list is skipped this pass.
    for (std::size_t i = 0; i < list.size() && i < fired.size(); ++i) {
        if (!world_.TakeScriptStep())
            return;
        const EnemyActionData& action = *list[i];
        // A once action fires only while its mark is clear; the others fire on every pass their
        // conditions hold.
        if ((!fired[i] || !action.once) && Holds(action)) {
            fired[i] = true;
            Execute(action);
        }
    }
}

bool EnemyActionManager::Holds(const EnemyActionData& action)
{
    // Conditions are ANDed and each costs a step; running out of steps counts as failing, and an
    // action with no conditions always holds.
    for (const EnemyCondition& condition : action.conditions)
        if (!world_.TakeScriptStep() || !Test(condition))
            return false;
    return true;
}

bool EnemyActionManager::Test(const EnemyCondition& c)
{
    const Vec2& position = enemy_.GetPosition();
    const Rect& field = enemy_.GetHost().GetFieldRect();
    const EnemyPlayerView* player = world_.FirstPlayer();
    bool value = false;
    switch (c.type) {
    case ENEMY_CONDITION_MOVE_END: value = NoRunning(ENEMY_RUNNING_MOVE); break;
    case ENEMY_CONDITION_ROT_END: value = NoRunning(ENEMY_RUNNING_ROT); break;
    case ENEMY_CONDITION_ATTACK_END: value = NoRunning(ENEMY_RUNNING_ATTACK); break;
    case ENEMY_CONDITION_ANIME_END: value = enemy_.IsAnimeEnd(); break;
    case ENEMY_CONDITION_ANIME_NOTIFY: value = enemy_.HasAnimeNotify(c.name); break;
    case ENEMY_CONDITION_NOTIFY: value = enemy_.HasEvent(c.name); break;
    case ENEMY_CONDITION_CHILD_DEFEAT: value = enemy_.ChildDefeated(c.name); break;
    case ENEMY_CONDITION_CHILD_ALL_DEFEAT: value = enemy_.AllChildrenDefeated(); break;
    case ENEMY_CONDITION_CHILD_EMPTY: value = enemy_.NoCountedChild(); break;
    // Measured from the field's horizontal centre: left 0, right 480 and x 300 give 60.
    case ENEMY_CONDITION_SELF_POS_X: value = InRange(position.x - (field.left + field.right) * 0.5f, c.range); break;
    // Measured from the field's top edge.
    case ENEMY_CONDITION_SELF_POS_Y: value = InRange(position.y - field.top, c.range); break;
    case ENEMY_CONDITION_PLAYER_RANGE:
    case ENEMY_CONDITION_PLAYER_RANGE_X:
    case ENEMY_CONDITION_PLAYER_RANGE_Y:
    case ENEMY_CONDITION_PLAYER_ANGLE:
    case ENEMY_CONDITION_PLAYER_ANGLE_REL:
    case ENEMY_CONDITION_PLAYER_POS_X:
    case ENEMY_CONDITION_PLAYER_POS_Y:
    case ENEMY_CONDITION_PLAYER_STATE:
    // Without a fighter these tests fail, and so pass when negated.
    case ENEMY_CONDITION_PLAYER_STATE_TIME: value = player && TestPlayer(c, *player); break;
    // range.x is a frame count since the state was entered, compared with >=.
    case ENEMY_CONDITION_FRAME: value = static_cast<float>(frame_) >= c.range.x; break;
    case ENEMY_CONDITION_RANDOM: value = enemy_.GetRand().Range(0, 100) < c.range.x; break;
    // True while a state change is queued for the end of this update.
    case ENEMY_CONDITION_STATE_END: value = !pending_state_.IsZero(); break;
    // Inclusive despite the name: life 10 with range.x 10 passes.
    case ENEMY_CONDITION_LIFE_LESS: value = static_cast<float>(enemy_.GetLife()) <= c.range.x; break;
    case ENEMY_CONDITION_DAMAGE: value = enemy_.IsDamaged() == c.flag; break;
    case ENEMY_CONDITION_KNOCKBACK: value = (enemy_.GetKnockbackTime() > 0) == c.flag; break;
    case ENEMY_CONDITION_REPULSE: value = enemy_.IsRepulsed() == c.flag; break;
    case ENEMY_CONDITION_DEAD: value = enemy_.IsDead() == c.flag; break;
    default: break;
    }
    // Unknown types yield false, which negate turns to true.
    return value != c.negate;
}

bool EnemyActionManager::TestPlayer(const EnemyCondition& c, const EnemyPlayerView& player) const
{
    const Vec2& self = enemy_.GetPosition();
    const Vec2 at = player.GetPosition();
    const Vec2 d(at.x - self.x, at.y - self.y);
    const Rect& field = enemy_.GetHost().GetFieldRect();
    switch (c.type) {
    case ENEMY_CONDITION_PLAYER_RANGE: {
        const float squared = d.x * d.x + d.y * d.y;
        // Squared distances avoid a root: range (10, 50) passes distances 10 to 50 inclusive.
        return c.range.x * c.range.x <= squared && squared <= c.range.y * c.range.y;
    }
    case ENEMY_CONDITION_PLAYER_RANGE_X: return InRange(d.x, c.range);
    case ENEMY_CONDITION_PLAYER_RANGE_Y: return InRange(d.y, c.range);
    // Unsigned, so it ignores which side the fighter is on; PLAYER_ANGLE_REL keeps the sign.
    case ENEMY_CONDITION_PLAYER_ANGLE: return InRange(std::fabs(AngleDiff(VectorAngle(d), enemy_.GetAngle())), c.range);
    // Facing minus direction: positive while the fighter lies on the side the enemy turns
    // away from.
    case ENEMY_CONDITION_PLAYER_ANGLE_REL: return InRange(AngleDiff(VectorAngle(d), enemy_.GetAngle()), c.range);
    // Same field-relative frame as the SELF_POS tests.
    case ENEMY_CONDITION_PLAYER_POS_X: return InRange(at.x - (field.left + field.right) * 0.5f, c.range);
    case ENEMY_CONDITION_PLAYER_POS_Y: return InRange(at.y - field.top, c.range);
    case ENEMY_CONDITION_PLAYER_STATE: return player.IsState(c.name);
    // Frames the fighter has spent in its current state, compared with >= range.x.
    case ENEMY_CONDITION_PLAYER_STATE_TIME: return static_cast<float>(player.GetStateFrame()) >= c.range.x;
    default: return false;
    }
}

void EnemyActionManager::Execute(const EnemyActionData& action)
{
    switch (action.type) {
    case ENEMY_ACTION_MOVE: Run<EnemyMoveAction>(action); return;
    case ENEMY_ACTION_ROT: Run<EnemyRotAction>(action); return;
    case ENEMY_ACTION_ATTACK: Run<EnemyAttackAction>(action); return;
    case ENEMY_ACTION_SUMMON:
        // Pos and rot become the child's offset matrix, and a summon without its block does
        // nothing.
        if (const EnemySummonData* summon = action.BlockOf<EnemySummonData>())
            enemy_.SummonChild(summon->child, summon->bone, Matrix::FromPosAngle(summon->pos, summon->rot),
                               summon->attach, action.appear_name);
        return;
    case ENEMY_ACTION_WARP: Warp(action); return;
    case ENEMY_ACTION_END_MOVE: EndRunning(ENEMY_RUNNING_MOVE); return;
    case ENEMY_ACTION_END_ROT: EndRunning(ENEMY_RUNNING_ROT); return;
    case ENEMY_ACTION_END_ATTACK:
        EndRunning(ENEMY_RUNNING_ATTACK);
        // Also ends the enemy's registered attacks with this name, beyond the running attack
        // actions.
        enemy_.EndAttacks(action.name);
        return;
    case ENEMY_ACTION_END_ACTION: EndAllRunning(); return;
    case ENEMY_ACTION_ANIME: enemy_.PlayAnime(action.name, RoundedFrames(action.intp)); return;
    case ENEMY_ACTION_STATE:
        // With ForceChange the request overrides one already queued, otherwise the first request
        // wins: State A then State B enters A without the flag and B with it.
        if (action.flag || pending_state_.IsZero())
            RequestState(action.name);
        return;
    case ENEMY_ACTION_EFFECT: enemy_.CreateEffect(action.name); return;
    case ENEMY_ACTION_SOUND: enemy_.PlaySound(action.name, action.vol); return;
    case ENEMY_ACTION_COLOR: enemy_.SetColor(action.color); return;
    // The amount is saturated to int range before it reaches the enemy.
    case ENEMY_ACTION_ADD_LIFE: enemy_.AddLife(SaturateToInt(action.param)); return;
    case ENEMY_ACTION_ADD_DEFENSE: enemy_.AddDefense(action.param); return;
    case ENEMY_ACTION_DESTROY: enemy_.Destroy(); return;
    case ENEMY_ACTION_ESCAPE: enemy_.Escape(); return;
    default:
        // Types handled by neither, such as ENEMY_ACTION_COUNT or unknown numbers, do nothing.
        if (!ExecuteFlag(action))
            ExecuteNotice(action);
        return;
    }
}

bool EnemyActionManager::ExecuteFlag(const EnemyActionData& action)
{
    const bool on = action.flag;
    switch (action.type) {
    case ENEMY_ACTION_ANIME_PAUSE: enemy_.SetAnimePaused(on); return true;
    case ENEMY_ACTION_INVINCIBLE: enemy_.SetInvincible(on); return true;
    case ENEMY_ACTION_HIDE: enemy_.SetHidden(on); return true;
    case ENEMY_ACTION_NO_DAMAGE: enemy_.SetNoDamage(on); return true;
    case ENEMY_ACTION_HIT: enemy_.SetHit(on); return true;
    case ENEMY_ACTION_GROUND_HIT: enemy_.SetGroundHit(on); return true;
    case ENEMY_ACTION_OUT_FIELD: enemy_.SetOutField(on); return true;
    case ENEMY_ACTION_NO_COUNT: enemy_.SetNoCount(on); return true;
    case ENEMY_ACTION_REPULSE: enemy_.SetRepulsible(on); return true;
    default: return false;
    }
}

bool EnemyActionManager::ExecuteNotice(const EnemyActionData& action)
{
    switch (action.type) {
    case ENEMY_ACTION_PARENT_NOTIFY: enemy_.NotifyParent(action.name); return true;
    case ENEMY_ACTION_CHILD_NOTIFY:
        // One step per child is charged first; if the budget runs out no child is notified, and
        // the steps already taken stay spent.
        if (TakeSteps(enemy_.GetChildren().size()))
            enemy_.NotifyChildren(action.appear_name, action.name);
        return true;
    case ENEMY_ACTION_STAGE_NOTIFY: world_.StageNotify(action.name); return true;
    // Frames saturated to int range.
    case ENEMY_ACTION_LOCK_SCORE: world_.LockScore(SaturateToInt(action.lock_time)); return true;
    default: return false;
    }
}

void EnemyActionManager::Warp(const EnemyActionData& action)
{
    const EnemyWarpData* warp = action.BlockOf<EnemyWarpData>();
    if (!warp)
        return;
    EnemyTarget target(enemy_, world_);
    // The target is set up with the current position and applied at once, without travel.
    target.Init(warp->target, enemy_.GetPosition());
    enemy_.SetPosition(target.Point());
}

template <typename Kind>
void EnemyActionManager::Run(const EnemyActionData& action)
{
    // Logged only the first time for this manager, since running_refused_ is never cleared and
    // later overflows stay silent.
    if (running_.size() >= kMaxRunning) {
        if (!running_refused_)
            Log::Write("▽ an enemy script runs more than %zu actions at once; the starts beyond are refused",
                       kMaxRunning);
        running_refused_ = true;
        return;
    }
    std::unique_ptr<EnemyAction> running = NewOrFatal<Kind>(enemy_, world_);
    // When nothing is made, the start is dropped.
    if (!running)
        return;
    // Begin runs Start before the action joins the list, so its first Tick comes in this same
    // update's StepRunning unless the budget runs out first.
    running->Begin(action);
    running_.push_back(std::move(running));
}

bool EnemyActionManager::TakeSteps(std::size_t count)
{
    // Stops at the first refusal, and steps already taken are not given back.
    for (std::size_t i = 0; i < count; ++i)
        if (!world_.TakeScriptStep())
            return false;
    return true;
}

void EnemyActionManager::StepRunning()
{
    for (std::size_t i = 0; i < running_.size();) {
        // Finished actions are dropped without costing a step; one finished by its own Tick stays
        // until the next pass.
        if (running_[i]->IsFinished()) {
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Out of steps, so the remaining actions skip their tick this frame.
        if (!world_.TakeScriptStep())
            return;
        running_[i]->Tick();
        ++i;
    }
}
