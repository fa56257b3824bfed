#include "gameplay/stage/stage_script.h"

#include <algorithm>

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

bool IsOn(float value)
{
    return value == 1.0f;
}

}  // namespace

StageScript::StageScript(StageInstance& instance) : instance_(instance) {}

void StageScript::Start(const StageData& data, const ShortKey& start_state)
{
    data_ = &data;
    ChangeState(start_state.IsZero() ? data.root : start_state);
    if (const StageStateData* init = data.FindState(data.init_action))
        for (const StageActionData& action : init->actions)
            Execute(action);
}

void StageScript::Update()
{
    if (state_)
        for (std::size_t i = 0; i < state_->actions.size(); ++i) {
            const StageActionData& action = state_->actions[i];
            if (fired_[i] || !TestConditions(action))
                continue;
            Execute(action);
            fired_[i] = true;
        }
    if (!pending_.IsZero())
        ChangeState(pending_);
    ++state_frame_;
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
    notified_.push_back(key);
}

bool StageScript::TestConditions(const StageActionData& action) const
{
    if (action.frame >= 0 && state_frame_ < action.frame)
        return false;
    return std::all_of(action.conditions.begin(), action.conditions.end(),
                       [this](const StageCondition& condition) { return TestCondition(condition); });
}

bool StageScript::TestCondition(const StageCondition& condition) const
{
    StageWorld& world = instance_.GetWorld();
    const EnemyManager* enemies = world.GetEnemyManager();
    const GroundList* grounds = world.GetGroundList();
    switch (condition.type) {
    case STAGE_CONDITION_DEFEAT_ENEMY:
        return !enemies || enemies->IsDefeated(condition.name);
    case STAGE_CONDITION_DEFEAT_ENEMY_ALL:
        return !enemies || enemies->AllCountedDefeated();
    case STAGE_CONDITION_EMPTY_ENEMY:
        return !enemies || enemies->NoCountedEnemy();
    case STAGE_CONDITION_EMPTY_GROUND:
        return !grounds || !grounds->Find(condition.name);
    case STAGE_CONDITION_END_TELOP:
        return !instance_.FindTelop(condition.name);
    case STAGE_CONDITION_END_GROUND_ANIME: {
        const Ground* ground = grounds ? grounds->Find(condition.name) : nullptr;
        return ground && (!ground->GetSprite() || ground->GetSprite()->IsAnimeEnd());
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
        return std::find(notified_.begin(), notified_.end(), condition.name) != notified_.end();
    case STAGE_CONDITION_END_STATE:
        return !pending_.IsZero();
    default:
        return false;
    }
}

void StageScript::Execute(const StageActionData& action)
{
    StageWorld& world = instance_.GetWorld();
    switch (action.type) {
    case STAGE_ACTION_ENEMY:
    case STAGE_ACTION_ENEMY_CHILD:
    case STAGE_ACTION_ENEMY_NOTIFY:
    case STAGE_ACTION_DESTROY_ENEMY_ALL:
    case STAGE_ACTION_ERASE_ENEMY:
    case STAGE_ACTION_ERASE_ENEMY_ALL:
        ExecuteEnemy(action);
        break;
    case STAGE_ACTION_GROUND:
    case STAGE_ACTION_GROUND_ANIME:
    case STAGE_ACTION_GROUND_END:
    case STAGE_ACTION_ERASE_GROUND:
    case STAGE_ACTION_ERASE_GROUND_ALL:
        ExecuteGround(action);
        break;
    case STAGE_ACTION_TELOP:
    case STAGE_ACTION_TELOP_TEXT:
    case STAGE_ACTION_TELOP_ANIME:
    case STAGE_ACTION_TELOP_CLOSE:
        ExecuteTelop(action);
        break;
    case STAGE_ACTION_EFFECT:
        if (EffectManager* effects = world.GetEffectManager())
            effects->Create(data_->FindEffect(action.file_key), PlacementOf(action));
        break;
    case STAGE_ACTION_PLAY_BGM:
        world.PlayMusic(action.text, action.value);
        break;
    case STAGE_ACTION_FADE_BGM:
        world.FadeOutMusic(SaturateToInt(action.value));
        break;
    case STAGE_ACTION_STOP_BGM:
        world.StopMusic();
        break;
    case STAGE_ACTION_PLAYER_POS:
    case STAGE_ACTION_PLAYER_ACTION:
    case STAGE_ACTION_PLAYER_ANIME:
    case STAGE_ACTION_PLAYER_MOVE:
    case STAGE_ACTION_PLAYER_ATTACK:
    case STAGE_ACTION_PLAYER_LOCK:
    case STAGE_ACTION_PLAYER_INDICATE:
        ExecuteFighter(action);
        break;
    case STAGE_ACTION_LOCK_SCORE:
    case STAGE_ACTION_ITEM:
    case STAGE_ACTION_ARRIVE:
    case STAGE_ACTION_RESULT:
    case STAGE_ACTION_CHANGE_PLAYER:
        ExecuteScore(action);
        break;
    case STAGE_ACTION_LOOP:
        Loop(SaturateToInt(action.value));
        break;
    case STAGE_ACTION_CHANGE_STATE:
        pending_ = action.name;
        break;
    case STAGE_ACTION_END_STAGE:
        instance_.Finish();
        break;
    default:
        break;
    }
}

Matrix StageScript::PlacementOf(const StageActionData& action) const
{
    return Matrix::FromPosAngle(instance_.FromOrigin(action.pos), action.rot);
}

void StageScript::ExecuteEnemy(const StageActionData& action)
{
    EnemyManager* enemies = instance_.GetWorld().GetEnemyManager();
    if (!enemies)
        return;
    switch (action.type) {
    case STAGE_ACTION_ENEMY:
        if (const EnemyData* file = data_->FindEnemy(action.file_key))
            enemies->Spawn(*file, PlacementOf(action), action.name);
        break;
    case STAGE_ACTION_ENEMY_CHILD:
        if (Enemy* parent = enemies->Find(action.name))
            if (Enemy* child = enemies->Find(action.key))
                parent->AdoptChild(*child);
        break;
    case STAGE_ACTION_ENEMY_NOTIFY:
        if (Enemy* enemy = enemies->Find(action.name))
            enemy->ReceiveEvent(action.key);
        break;
    case STAGE_ACTION_DESTROY_ENEMY_ALL:
        enemies->DestroyAll();
        break;
    case STAGE_ACTION_ERASE_ENEMY:
        enemies->Erase(action.name);
        break;
    default:
        enemies->EraseAll();
        break;
    }
}

void StageScript::ExecuteGround(const StageActionData& action)
{
    GroundList* grounds = instance_.GetWorld().GetGroundList();
    if (!grounds)
        return;
    switch (action.type) {
    case STAGE_ACTION_GROUND:
        CreateGround(*grounds, action);
        break;
    case STAGE_ACTION_GROUND_ANIME:
        if (Ground* ground = grounds->Find(action.name)) {
            if (action.value == 0.0f)
                ground->QueueAnime(action.key);
            else if (SpriteFrame* sprite = ground->GetSprite())
                sprite->Play(action.key, 0);
        }
        break;
    case STAGE_ACTION_GROUND_END:
        grounds->End(action.name);
        break;
    case STAGE_ACTION_ERASE_GROUND:
        grounds->Erase(action.name);
        break;
    default:
        grounds->EraseAll();
        break;
    }
}

void StageScript::ExecuteTelop(const StageActionData& action)
{
    if (action.type == STAGE_ACTION_TELOP) {
        instance_.OpenTelop(action.name, PlacementOf(action));
        return;
    }
    Telop* telop = instance_.FindTelop(action.name);
    if (!telop)
        return;
    if (action.type == STAGE_ACTION_TELOP_TEXT)
        telop->SetText(action.key, action.text);
    else if (action.type == STAGE_ACTION_TELOP_ANIME)
        telop->PlayAnime(action.key, SaturateToInt(action.value));
    else
        telop->Close();
}

void StageScript::ExecuteFighter(const StageActionData& action)
{
    StageFighter* fighter = instance_.GetWorld().FirstFighter();
    if (!fighter)
        return;
    switch (action.type) {
    case STAGE_ACTION_PLAYER_POS:
        if (action.value > 0)
            instance_.StartAction(action);
        else
            fighter->SetPosition(instance_.FromOrigin(action.pos));
        break;
    case STAGE_ACTION_PLAYER_ACTION:
        fighter->QueueCommand(action.name, action.pos);
        break;
    case STAGE_ACTION_PLAYER_ANIME:
        fighter->QueueAnime(action.key, SaturateToInt(action.value));
        break;
    case STAGE_ACTION_PLAYER_MOVE:
        fighter->SetMovable(IsOn(action.value));
        break;
    case STAGE_ACTION_PLAYER_ATTACK:
        fighter->SetActionEnabled(IsOn(action.value));
        break;
    case STAGE_ACTION_PLAYER_LOCK:
        fighter->SetActionLock(action.name, IsOn(action.value));
        break;
    default:
        fighter->SetHudShown(IsOn(action.value));
        break;
    }
}

void StageScript::ExecuteScore(const StageActionData& action)
{
    StageWorld& world = instance_.GetWorld();
    switch (action.type) {
    case STAGE_ACTION_LOCK_SCORE:
        world.LockScore(SaturateToInt(action.value));
        break;
    case STAGE_ACTION_ITEM:
        world.DropItems(DropCount(action.value), instance_.FromOrigin(action.pos), kItemSpeedFactor);
        break;
    case STAGE_ACTION_ARRIVE:
        world.Arrive(SaturateToInt(action.value));
        break;
    case STAGE_ACTION_RESULT:
        world.OpenResult();
        break;
    default:
        world.ChangePlayer(action.name);
        break;
    }
}

void StageScript::CreateGround(GroundList& grounds, const StageActionData& action)
{
    if (grounds.GetCount() >= kMaxGrounds) {
        if (!grounds_refused_)
            Log::Write("▽ a stage makes more than %zu grounds at once; the ones beyond are refused", kMaxGrounds);
        grounds_refused_ = true;
        return;
    }
    grounds.Create(data_->FindGround(action.file_key), PlacementOf(action), action.name, IsOn(action.value));
}

int StageScript::DropCount(float value)
{
    const int count = SaturateToInt(value);
    if (count <= kMaxDrop)
        return count;
    if (!drop_clamped_)
        Log::Write("▽ a stage drops %d items at once; it drops %d", count, kMaxDrop);
    drop_clamped_ = true;
    return kMaxDrop;
}
