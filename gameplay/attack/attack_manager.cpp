/*
 * Keeps every live attack of the play and fires new ones. Fire spreads a volley around the firing
 * heading, passes each copy through MayFire's caps, builds it with Create and lists it, adding its
 * time-key count to the live total. Update moves each attack in list order while prefetching ones
 * ahead; RemoveEnded then drops ended attacks and subtracts their keys. The random generator, the
 * per-frame cap and the once-per-play log flags are shared by every volley.
 */
#include "gameplay/attack/attack_manager.h"

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/sound/sound_manager.h"
#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_blade.h"
#include "gameplay/attack/attack_bullet.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_homing.h"
#include "gameplay/attack/attack_laser.h"
#include "gameplay/attack/attack_ruler.h"
#include "gameplay/attack/attack_shield.h"
#include "gameplay/attack/attack_world.h"
#include "presentation/effect/effect_manager.h"

namespace {

constexpr int kSoundGroupEffects = 1;

}  // namespace

AttackManager::AttackManager(AttackWorld& world) : world_(world) {}

AttackManager::~AttackManager()
{
    // The attacks are destroyed when the local vector goes, while attacks_ is already empty.
    std::vector<std::unique_ptr<Attack>> taken;
    taken.swap(attacks_);
}

std::vector<Attack*> AttackManager::Fire(const AttackData* data, Matrix transform)
{
    std::vector<Attack*> made;
    if (!data)
        return made;
    // One draw turns the whole volley before the heading is measured, so every copy shares it.
    if (data->angle_range != 0)
        transform = Matrix::Rotation(random_.Range(-data->angle_range, data->angle_range)).Multiplied(transform);
    // A count of 0 or less still fires one copy.
    const int count = data->concurrent.num < 1 ? 1 : data->concurrent.num;
    const float heading = VectorAngleXY(transform.m[3], transform.m[4]);
    // count - i counts this copy and the ones after it. A 5-copy volley refused at i = 2 reports 3
    // dropped.
    for (int i = 0; i < count && MayFire(*data, count - i); ++i) {
        const Matrix spread = SpreadTransform(*data, transform, heading, i);
        std::unique_ptr<Attack> attack = Create(data, spread);
        // A kind with no attack object ends the volley.
        if (!attack)
            break;
        // The refused attack is deleted as it leaves scope, and no later copy is tried.
        if (attack->IsBodyRefused()) {
            LogBodyRefusal();
            break;
        }
        // Keys are counted only for listed attacks, matching the subtraction in RemoveEnded.
        live_time_keys_ += data->TimeKeyCount();
        made.push_back(attack.get());
        attacks_.push_back(std::move(attack));
    }
    // Plays once per volley at the turned transform, even when no copy was made.
    PlayAppear(*data, transform);
    return made;
}

bool AttackManager::MayFire(const AttackData& data, int volley_left)
{
    if (!fired_cap_.Admit(volley_left))
        return false;
    if (attacks_.size() >= kMaxLive) {
        if (!live_refusal_logged_)
            Log::Write("▽ more than %zu attacks would live at once; the shots beyond are refused", kMaxLive);
        live_refusal_logged_ = true;
        return false;
    }
    // Written as a subtraction so the sum cannot overflow. Every addition passed this check, so
    // live_time_keys_ never exceeds the cap and the subtraction cannot wrap.
    if (data.TimeKeyCount() > kMaxLiveTimeKeys - live_time_keys_) {
        if (!keys_refusal_logged_)
            Log::Write("▽ live attacks would carry more than %zu time keys; the shots beyond are refused",
                       kMaxLiveTimeKeys);
        keys_refusal_logged_ = true;
        return false;
    }
    return true;
}

void AttackManager::LogBodyRefusal()
{
    if (!body_refusal_logged_)
        Log::Write("▽ the effects of attack bodies are all taken; shots that could not be shown are refused");
    body_refusal_logged_ = true;
}

void AttackManager::NoteLifetimeEnd()
{
    if (!lifetime_logged_)
        Log::Write("▽ an attack without an end stayed %d frames and is ended", Attack::kMaxLifetime);
    lifetime_logged_ = true;
}

Matrix AttackManager::SpreadTransform(const AttackData& data, const Matrix& transform, float heading, int index)
{
    float angle = heading;
    if (index > 0) {
        // (index + 1) / 2 turns indices 1, 2, 3, 4 into 1, 1, 2, 2 offsets. Odd indices go
        // positive, even ones negative, so an offset of 10 gives 0, +10, -10, +20, -20.
        const float step = data.concurrent.offset * static_cast<float>((index + 1) / 2);
        angle += index % 2 == 1 ? step : -step;
    }
    // Each copy's own jitter is one draw, made after its offset.
    if (data.concurrent.range != 0)
        angle = random_.Range(angle - data.concurrent.range, angle + data.concurrent.range);
    // Built fresh from the angle, with only elements 6 and 7 copied from the firing transform;
    // that is what drops its scale.
    Matrix spread;
    spread.SetRotation(angle);
    spread.m[6] = transform.m[6];
    spread.m[7] = transform.m[7];
    return spread;
}

void AttackManager::PlayAppear(const AttackData& data, const Matrix& transform)
{
    if (const EffectFile* file = data.FindEffect(data.appear_effect))
        if (EffectManager* effects = world_.GetEffectManager())
            effects->Create(file, transform);
    if (const Tov::SoundFile* sound = data.FindSound(data.appear_sound))
        if (SoundManager* sounds = world_.GetSoundManager())
            sounds->Play(sound, kSoundGroupEffects, false, data.appear_sound_volume);
}

std::unique_ptr<Attack> AttackManager::Create(const AttackData* data, const Matrix& transform)
{
    std::unique_ptr<Attack> attack;
    switch (data->kind) {
    case ATTACK_KIND_BULLET:
        attack = std::make_unique<AttackBullet>(*this);
        break;
    case ATTACK_KIND_HOMING:
        attack = std::make_unique<AttackHoming>(*this);
        break;
    case ATTACK_KIND_LASER:
        attack = std::make_unique<AttackLaser>(*this);
        break;
    case ATTACK_KIND_BLADE:
        attack = std::make_unique<AttackBlade>(*this);
        break;
    case ATTACK_KIND_SHIELD:
        attack = std::make_unique<AttackShield>(*this);
        break;
    case ATTACK_KIND_RULER:
        attack = std::make_unique<AttackRuler>(*this);
        break;
    default:
        return nullptr;
    }
    attack->Init(data, transform);
    return attack;
}

void AttackManager::Update()
{
    // The frame is closed at the start of Update, so shots fired during this pass count toward the
    // same limit as those fired before the next Update.
    fired_cap_.EndFrame();
    // By index: an attack that fires appends to the list, and the new one moves in this pass.
    for (std::size_t i = 0; i < attacks_.size(); ++i) {
        PrefetchAhead(i);
        attacks_[i]->Update();
    }
    // Removal waits until the pass is over, so indices stay valid while attacks fire.
    RemoveEnded();
    if (attacks_.empty())
        world_.ResetAttackExist();
}

// An attack's head is asked for some attacks ahead of the one updated, then its prefetch
// steps nearer and nearer, kSpacing attacks apart: each step's loads arrive while kSpacing
// attacks update.
void AttackManager::PrefetchAhead(std::size_t index) const
{
    constexpr std::size_t kSpacing = 2;
    // If kPrefetchSteps were 2, the lead would be 6. While index 10 updates, the head of 16 is
    // fetched, step 0 of 14 and step 1 of 12.
    constexpr std::size_t kHeadLead = kSpacing * (Attack::kPrefetchSteps + 1);
    const std::size_t count = attacks_.size();
    if (index + kHeadLead < count)
        attacks_[index + kHeadLead]->PrefetchHead();
    for (int step = 0; step < Attack::kPrefetchSteps; ++step) {
        // Never below index: the largest subtraction, kSpacing * kPrefetchSteps, is kSpacing less
        // than kHeadLead.
        const std::size_t ahead = index + kHeadLead - kSpacing * static_cast<std::size_t>(step + 1);
        if (ahead < count)
            attacks_[ahead]->PrefetchUpdate(step);
    }
}

void AttackManager::RemoveEnded()
{
    // erase_if keeps the survivors in order, so update order stays creation order. Each removed
    // attack gives back its keys.
    std::erase_if(attacks_, [this](const std::unique_ptr<Attack>& attack) {
        if (!attack->IsEnded())
            return false;
        live_time_keys_ -= attack->Data()->TimeKeyCount();
        return true;
    });
}
