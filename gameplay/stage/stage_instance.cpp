/*
 * Runs one stage. Start binds the stage file and makes the script. Update drives the script, then
 * the long-running actions, then the telops, and then counts the stage frame. Draw paints the open
 * telops. The script calls back through OpenTelop, StartAction, FindTelop and Finish, so whatever
 * it adds to the lists is handled by the later loops of the same update. OpenTelop and StartAction
 * share Admit, which caps each list and logs its first refusal only once per instance.
 */
#include "gameplay/stage/stage_instance.h"

#include "engine/core/fatal_error.h"
#include "engine/core/log.h"
#include "gameplay/stage/stage_action.h"
#include "gameplay/stage/stage_action_data.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_world.h"
#include "gameplay/stage/telop.h"

StageInstance::StageInstance(StageWorld& world) : world_(world) {}

StageInstance::~StageInstance() = default;

void StageInstance::Start(const StageData& data, const ShortKey& start_state)
{
    // Set before the script starts, because the script's InitAction actions may already open
    // telops, and OpenTelop looks them up through data_.
    data_ = &data;
    frame_ = 0;
    script_ = NewOrFatal<StageScript>(*this);
    if (script_)
        script_->Start(data, start_state);
}

void StageInstance::Update()
{
    if (script_)
        script_->Update();
    // Actions that this update's script started are appended before this loop, so they get their
    // first Tick in the same update.
    for (auto action = actions_.begin(); action != actions_.end();) {
        (*action)->Tick();
        // erase returns the following element, so the iterator stays valid after a finished action
        // is removed.
        action = (*action)->IsFinished() ? actions_.erase(action) : std::next(action);
    }
    for (auto telop = telops_.begin(); telop != telops_.end();) {
        (*telop)->Update();
        // A telop that closes during its own Update, or was closed earlier by the script, is
        // removed in this same pass.
        telop = (*telop)->GetState() == Telop::kClosed ? telops_.erase(telop) : std::next(telop);
    }
    ++frame_;
    // Time 0 means the stage has no time limit. For example, with Time 600, frame_ reaches 600 in
    // the 600th update, and the stage finishes then.
    if (data_ && data_->time != 0 && frame_ >= data_->time)
        finished_ = true;
}

void StageInstance::Draw()
{
    for (const auto& telop : telops_)
        telop->Draw();
}

void StageInstance::Notify(const ShortKey& key)
{
    if (script_)
        script_->Notify(key);
}

Telop* StageInstance::FindTelop(const ShortKey& name) const
{
    for (const auto& telop : telops_)
        if (telop->GetName() == name)
            return telop.get();
    return nullptr;
}

void StageInstance::OpenTelop(const ShortKey& name, const Matrix& transform)
{
    // Both lookups must succeed. A name the stage lacks, or a sprite file it lacks, drops the
    // telop before any count check.
    const TelopData* telop_data = data_ ? data_->FindTelop(name) : nullptr;
    const SpriteFrameFile* file = telop_data ? data_->FindSprite(telop_data->sprite) : nullptr;
    // Admit runs only after the lookups, so only telops that could have opened count as refused.
    if (!file || !Admit(telops_.size(), kMaxTelops, telops_refused_, "telops"))
        return;
    std::unique_ptr<Telop> telop = NewOrFatal<Telop>(*this);
    if (!telop)
        return;
    telop->Init(*file, *telop_data, name, transform);
    telops_.push_back(std::move(telop));
}

void StageInstance::StartAction(const StageActionData& action)
{
    // Only PlayerPos actions become running actions. The type is checked first, so other types are
    // never logged as refused moves.
    if (action.type != STAGE_ACTION_PLAYER_POS || !Admit(actions_.size(), kMaxActions, actions_refused_, "moves"))
        return;
    std::unique_ptr<StageAction> move = NewOrFatal<StagePlayerMoveAction>(*this);
    if (!move)
        return;
    move->Begin(action);
    actions_.push_back(std::move(move));
}

Vec2 StageInstance::GetOrigin() const
{
    const Rect& field = world_.GetFieldRect();
    // For example, a field spanning left 0 to right 640 with top 16 gives the origin (320, 16).
    return Vec2((field.left + field.right) * 0.5f, field.top);
}

Vec2 StageInstance::FromOrigin(const Vec2& position) const
{
    const Vec2 origin = GetOrigin();
    return Vec2(origin.x + position.x, origin.y + position.y);
}

bool StageInstance::Admit(std::size_t count, std::size_t limit, bool& refused, const char* what)
{
    // With limit 64, the item that arrives while 63 are held is admitted, and one that arrives
    // while 64 are held is refused.
    if (count < limit)
        return true;
    // refused is never cleared, so each kind logs once per instance, even after its list shrinks
    // again.
    if (!refused)
        Log::Write("▽ a stage keeps more than %zu %s at once; the ones beyond are refused", limit, what);
    refused = true;
    return false;
}
