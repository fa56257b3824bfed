/*
 * Interprets a stage file's states. Start enters the first state and runs the InitAction state's
 * actions at once. Each Update then fires the current state's due actions through Execute, applies
 * a pending state change and advances the state frame. Execute sends each action type to the stage
 * instance, to the play's world or to a manager the world hands out, and it skips the action when
 * that manager is null. ChangeState resets the fired flags, the pending name and the state frame
 * together, while Loop resets only the flags and the frame. Notified names build up in one set
 * that TestCondition reads.
 */
#include "gameplay/stage/stage_script.h"

#include <algorithm>
#include <limits>

#include "engine/core/float_math.h"
#include "engine/core/log.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_manager.h"
#include "gameplay/item/ground.h"
#include "gameplay/item/ground_list.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_fighter.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/stage/telop.h"

namespace {

// Stage drops are thrown at ten times the item file's Speed.
constexpr float kItemSpeedFactor = 10.0f;

// Only exactly 1 counts as on; values such as 0, 2 or 0.5 all read as off.
bool IsOn(float value)
{
    return value == 1.0f;
}

}  // namespace

StageScript::StageScript(StageInstance& instance) : instance_(instance) {}

void StageScript::Start(const StageData& data, const ShortKey& start_state)
{
    data_ = &data;
    // The state is entered before InitAction runs. A ChangeState among the InitAction actions
    // therefore sets pending_, and the first Update applies it after running the entered state's
    // actions at frame 0.
    ChangeState(start_state.IsZero() ? data.root : start_state);
    // These actions skip the Frame and condition tests and never touch fired_, which belongs to
    // the current state.
    if (const StageStateData* init = data.FindState(data.init_action))
        for (const StageActionData& action : init->actions)
            Execute(action);
}

void StageScript::Update()
{
    if (state_)
        for (std::size_t i = 0; i < state_->actions.size(); ++i) {
            const StageActionData& action = state_->actions[i];
            // fired_ has the same indexing as the state's actions, because ChangeState sized it.
            // Actions run in file order, so a condition sees what earlier actions did in the same
            // update; for example, END_STATE holds after an earlier ChangeState action.
            if (fired_[i] || !TestConditions(action))
                continue;
            Execute(action);
            // Marking after Execute matters for a Loop action. Loop clears every flag, then this
            // line marks the Loop action itself again, so it fires once per entry while the other
            // actions can fire again.
            fired_[i] = true;
        }
    // Applied after the loop, so every action of the old state gets its turn first. If the file
    // lacks the name, state_ becomes null and pending_ is kept, so the change is retried each
    // update.
    if (!pending_.IsZero())
        ChangeState(pending_);
    // Counting after the change makes a newly entered state show frame 1 to its first tests.
    // Stopping at the int maximum avoids signed overflow.
    if (state_frame_ < std::numeric_limits<int>::max()) {
        ++state_frame_;
        return;
    }
    if (!frame_stopped_)
        Log::Write("▽ a stage's state frame reached %d and stays there", state_frame_);
    frame_stopped_ = true;
}

void StageScript::ChangeState(const ShortKey& name)
{
    state_ = data_ ? data_->FindState(name) : nullptr;
    if (!state_)
        return;
    state_frame_ = 0;
    fired_.assign(state_->actions.size(), false);
    pending_ = ShortKey();
}

void StageScript::Loop(int frame)
{
    std::fill(fired_.begin(), fired_.end(), false);
    state_frame_ = frame;
}

void StageScript::Notify(const ShortKey& key)
{
    // A name that is already kept is accepted even at the cap, because inserting it again changes
    // nothing. Only new names past kMaxNotified are dropped.
    if (notified_.size() < kMaxNotified || notified_.count(key)) {
        notified_.insert(key);
        return;
    }
    if (!notified_refused_)
        Log::Write("▽ a stage is told more than %zu names; the new ones beyond are not kept", kMaxNotified);
    notified_refused_ = true;
}

bool StageScript::TestConditions(const StageActionData& action) const
{
    // A negative Frame means no frame requirement. For example, Frame 30 waits until the state
    // frame is at least 30.
    if (action.frame >= 0 && state_frame_ < action.frame)
        return false;
    // An action with an empty condition list passes this test.
    return std::all_of(action.conditions.begin(), action.conditions.end(),
                       [this](const StageCondition& condition) { return TestCondition(condition); });
}

bool StageScript::TestCondition(const StageCondition& condition) const
{
    StageWorld& world = instance_.GetWorld();
    const EnemyManager* enemies = world.GetEnemyManager();
    const GroundList* grounds = world.GetGroundList();
    switch (condition.type) {
    // Without an enemy manager, the enemy conditions hold, and likewise the empty-ground condition
    // holds without a ground list.
    case STAGE_CONDITION_DEFEAT_ENEMY:
        return !enemies || enemies->IsDefeated(condition.name);
    case STAGE_CONDITION_DEFEAT_ENEMY_ALL:
        return !enemies || enemies->AllCountedDefeated();
    case STAGE_CONDITION_EMPTY_ENEMY:
        return !enemies || enemies->NoCountedEnemy();
    case STAGE_CONDITION_EMPTY_GROUND:
        return !grounds || !grounds->Find(condition.name);
    case STAGE_CONDITION_END_TELOP:
        // This also holds for a telop that was never opened or was refused at the cap.
        return !instance_.FindTelop(condition.name);
    case STAGE_CONDITION_END_GROUND_ANIME: {
        // Unlike EMPTY_GROUND, a missing ground or sprite makes this condition fail, so the action
        // waits.
        const Ground* ground = grounds ? grounds->Find(condition.name) : nullptr;
        return ground && ground->GetSprite() && ground->GetSprite()->IsAnimeEnd();
    }
    case STAGE_CONDITION_STATE_FRAME:
        return state_frame_ >= condition.param;
    case STAGE_CONDITION_STAGE_FRAME:
        return instance_.GetFrame() >= condition.param;
    case STAGE_CONDITION_PLAYER_STATE: {
        const StageFighter* fighter = world.FirstFighter();
        return fighter && fighter->IsState(condition.name);
    }
    case STAGE_CONDITION_NOTIFY:
        return notified_.count(condition.name) != 0;
    // Holds once an earlier action in this update, or an InitAction, has requested a change.
    case STAGE_CONDITION_END_STATE:
        return !pending_.IsZero();
    // Unknown condition types never hold, so their action never fires.
    default:
        return false;
    }
}

void StageScript::Execute(const StageActionData& action)
{
    StageWorld& world = instance_.GetWorld();
    // Each manager is fetched once per action, and each case that needs one checks it for null.
    EnemyManager* enemies = Enemies();
    GroundList* grounds = Grounds();
    StageFighter* fighter = Fighter();
    // Every type is named here and nowhere else; the compiler warns of one left out.
    switch (static_cast<STAGE_ACTION_TYPE>(action.type)) {
    case STAGE_ACTION_ENEMY: SpawnEnemy(action); return;
    case STAGE_ACTION_GROUND: CreateGround(action); return;
    case STAGE_ACTION_TELOP: instance_.OpenTelop(action.name, PlacementOf(action)); return;
    case STAGE_ACTION_EFFECT: CreateEffect(action); return;
    // The action's value is passed as the volume.
    case STAGE_ACTION_PLAY_BGM: world.PlayMusic(action.text, action.value); return;
    case STAGE_ACTION_FADE_BGM: world.FadeOutMusic(SaturateToInt(action.value)); return;
    case STAGE_ACTION_STOP_BGM: world.StopMusic(); return;
    case STAGE_ACTION_TELOP_TEXT:
        if (Telop* telop = TelopOf(action))
            telop->SetText(action.key, action.text);
        return;
    case STAGE_ACTION_TELOP_ANIME:
        if (Telop* telop = TelopOf(action))
            telop->PlayAnime(action.key, SaturateToInt(action.value));
        return;
    case STAGE_ACTION_TELOP_CLOSE:
        if (Telop* telop = TelopOf(action))
            telop->Close();
        return;
    case STAGE_ACTION_GROUND_ANIME: AnimateGround(action); return;
    case STAGE_ACTION_GROUND_END:
        if (grounds)
            grounds->End(action.name);
        return;
    case STAGE_ACTION_ENEMY_CHILD: AdoptChild(action); return;
    case STAGE_ACTION_ENEMY_NOTIFY: NotifyEnemy(action); return;
    case STAGE_ACTION_DESTROY_ENEMY_ALL:
        if (enemies)
            enemies->DestroyAll();
        return;
    case STAGE_ACTION_ERASE_ENEMY:
        if (enemies)
            enemies->Erase(action.name);
        return;
    case STAGE_ACTION_ERASE_ENEMY_ALL:
        if (enemies)
            enemies->EraseAll();
        return;
    case STAGE_ACTION_ERASE_GROUND:
        if (grounds)
            grounds->Erase(action.name);
        return;
    case STAGE_ACTION_ERASE_GROUND_ALL:
        if (grounds)
            grounds->EraseAll();
        return;
    case STAGE_ACTION_PLAYER_POS: PlacePlayer(action); return;
    case STAGE_ACTION_PLAYER_ACTION:
        if (fighter)
            fighter->QueueCommand(action.name, action.pos);
        return;
    case STAGE_ACTION_PLAYER_ANIME:
        if (fighter)
            fighter->QueueAnime(action.key, SaturateToInt(action.value));
        return;
    case STAGE_ACTION_PLAYER_MOVE:
        if (fighter)
            fighter->SetMovable(IsOn(action.value));
        return;
    case STAGE_ACTION_PLAYER_ATTACK:
        if (fighter)
            fighter->SetActionEnabled(IsOn(action.value));
        return;
    case STAGE_ACTION_PLAYER_LOCK:
        if (fighter)
            fighter->SetActionLock(action.name, IsOn(action.value));
        return;
    case STAGE_ACTION_PLAYER_INDICATE:
        if (fighter)
            fighter->SetHudShown(IsOn(action.value));
        return;
    case STAGE_ACTION_LOCK_SCORE: world.LockScore(SaturateToInt(action.value)); return;
    case STAGE_ACTION_ITEM:
        // The count is capped by DropCount, and the position is measured from the stage origin.
        world.DropItems(DropCount(action.value), instance_.FromOrigin(action.pos), kItemSpeedFactor);
        return;
    case STAGE_ACTION_ARRIVE: world.Arrive(SaturateToInt(action.value)); return;
    case STAGE_ACTION_RESULT: world.OpenResult(); return;
    case STAGE_ACTION_CHANGE_PLAYER: world.ChangePlayer(action.name); return;
    case STAGE_ACTION_LOOP: Loop(SaturateToInt(action.value)); return;
    // This only records the name. The change takes effect after Update's action loop, or at the
    // first Update when this runs during Start.
    case STAGE_ACTION_CHANGE_STATE: pending_ = action.name; return;
    case STAGE_ACTION_END_STAGE: instance_.Finish(); return;
    case STAGE_ACTION_UNKNOWN: return;
    }
    // A type no stage file can name (the reader gives the unknown type instead) runs nothing.
}

Matrix StageScript::PlacementOf(const StageActionData& action) const
{
    return Matrix::FromPosAngle(instance_.FromOrigin(action.pos), action.rot);
}

EnemyManager* StageScript::Enemies() const
{
    return instance_.GetWorld().GetEnemyManager();
}

GroundList* StageScript::Grounds() const
{
    return instance_.GetWorld().GetGroundList();
}

StageFighter* StageScript::Fighter() const
{
    return instance_.GetWorld().FirstFighter();
}

Telop* StageScript::TelopOf(const StageActionData& action) const
{
    return instance_.FindTelop(action.name);
}

void StageScript::SpawnEnemy(const StageActionData& action)
{
    EnemyManager* enemies = Enemies();
    // Both the manager and the enemy file named by file_key must exist. action.name is the name
    // later lookups use to find the enemy.
    if (const EnemyData* file = data_->FindEnemy(action.file_key); enemies && file)
        enemies->Spawn(*file, PlacementOf(action), action.name);
}

void StageScript::AdoptChild(const StageActionData& action)
{
    EnemyManager* enemies = Enemies();
    Enemy* parent = enemies ? enemies->Find(action.name) : nullptr;
    // name selects the parent and key selects the child, and both must already exist.
    if (Enemy* child = parent ? enemies->Find(action.key) : nullptr)
        parent->AdoptChild(*child);
}

void StageScript::NotifyEnemy(const StageActionData& action)
{
    EnemyManager* enemies = Enemies();
    if (Enemy* enemy = enemies ? enemies->Find(action.name) : nullptr)
        enemy->ReceiveEvent(action.key);
}

void StageScript::AnimateGround(const StageActionData& action)
{
    GroundList* grounds = Grounds();
    Ground* ground = grounds ? grounds->Find(action.name) : nullptr;
    if (!ground)
        return;
    // Value 0 hands the animation to the ground's queue. Any other value plays it at once on the
    // ground's sprite.
    if (action.value == 0.0f)
        ground->QueueAnime(action.key);
    else if (SpriteFrame* sprite = ground->GetSprite())
        sprite->Play(action.key, 0);
}

void StageScript::PlacePlayer(const StageActionData& action)
{
    StageFighter* fighter = Fighter();
    if (!fighter)
        return;
    // A positive value starts a move over frames as a running action, which StartAction may refuse
    // at its cap. Otherwise the fighter jumps straight to Pos, measured from the origin.
    if (action.value > 0)
        instance_.StartAction(action);
    else
        fighter->SetPosition(instance_.FromOrigin(action.pos));
}

void StageScript::CreateEffect(const StageActionData& action)
{
    if (EffectManager* effects = instance_.GetWorld().GetEffectManager())
        effects->Create(data_->FindEffect(action.file_key), PlacementOf(action));
}

void StageScript::CreateGround(const StageActionData& action)
{
    GroundList* grounds = Grounds();
    if (!grounds)
        return;
    // For example, while 64 grounds stand, a new one is refused, and only the first refusal is
    // logged.
    if (grounds->GetCount() >= kMaxGrounds) {
        if (!grounds_refused_)
            Log::Write("▽ a stage makes more than %zu grounds at once; the ones beyond are refused", kMaxGrounds);
        grounds_refused_ = true;
        return;
    }
    // The last argument is true only when value is exactly 1.
    grounds->Create(data_->FindGround(action.file_key), PlacementOf(action), action.name, IsOn(action.value));
}

int StageScript::DropCount(float value)
{
    // For example, value 300 exceeds kMaxDrop, so 256 items drop and the first clamp is logged.
    // Counts of 256 or less, including negative ones, pass through unchanged.
    const int count = SaturateToInt(value);
    if (count <= kMaxDrop)
        return count;
    if (!drop_clamped_)
        Log::Write("▽ a stage drops %d items at once; it drops %d", count, kMaxDrop);
    drop_clamped_ = true;
    return kMaxDrop;
}
