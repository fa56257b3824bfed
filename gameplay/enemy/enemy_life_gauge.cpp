/*
 * Keeps the HUD life gauges. Add makes an entry, opens its indicator under a free slot's key,
 * orders and trims the entries and places them. Update advances every entry each frame, drops
 * those it can no longer show and places the rest. Bars turns an entry's shown life, mark and
 * maximum into bar shares and colours, which ShowBars writes onto the indicator's bones.
 * Indicators are reached by key through the world's indicate manager, so an entry lives only while
 * that lookup finds it.
 */
#include "gameplay/enemy/enemy_life_gauge.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/float_math.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_world.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"

namespace {

// Indexed by a count of bars: a gauge of n bars shows colour n on top over colour n - 1.
constexpr std::array<std::uint32_t, 14> kBarColors = {
    0xFFA00000, 0xFFFFC040, 0xFFFFFFC0, 0xFFA0FF40, 0xFF60A060, 0xFFA0FFC0, 0xFF6060FF,
    0xFFA0C0FF, 0xFFA060FF, 0xFFFFC0FF, 0xFFFF40C0, 0xFFF0F0F0, 0xFF606060, 0xFFF0F0F0,
};
// From this many bars on, the colours of the two last entries take turns.
constexpr int kAlternatingBars = 12;
constexpr int kMaxFillStep = 30;
constexpr float kBossGap = 40;
constexpr float kGap = 30;

const ShortKey kBossIndicate("Boss");
const ShortKey kEnemyIndicate("Enemy");
const ShortKey kNameBone("Name");
const ShortKey kLifeBone("Life");
const ShortKey kDamageBone("Damage");
const ShortKey kBackBone("Back");

// ceil(value x share) of a whole life, in single precision.
int CeilShare(long long value, float share)
{
    // Any positive value loses at least 1: a mark of 5 at 0.1 gives ceil(0.5) = 1, so the draining
    // reaches 0.
    return SaturateToInt(CeilFloat(static_cast<float>(value) * share));
}

// A file may give a life below 0; the gauge shows it as none.
int LifeOf(const Enemy& enemy)
{
    return std::max(enemy.GetLife(), 0);
}

// All other pairs tie, so the stable sort keeps insertion order, and Add's insertion at the front
// puts the newest first.
bool Before(const EnemyLifeGaugeEntry& a, const EnemyLifeGaugeEntry& b)
{
    if (a.boss != b.boss)
        return a.boss;
    return (a.shown > 0) && !(b.shown > 0);
}

}  // namespace

EnemyLifeGauge::EnemyLifeGauge(EnemyWorld& world) : world_(world) {}

EnemyLifeGauge::~EnemyLifeGauge() = default;

Color EnemyLifeGauge::BarColor(int index)
{
    return Color::FromArgb(kBarColors[static_cast<std::size_t>(std::clamp(index, 0, 13))]);
}

EnemyLifeBars EnemyLifeGauge::Bars(const EnemyLifeGaugeEntry& entry)
{
    const int per_bar = entry.boss ? kBossLifePerBar : kLifePerBar;
    const float c = static_cast<float>(per_bar);
    const long long shown = entry.shown;
    const long long mark = entry.mark;
    EnemyLifeBars bars;
    // Take an ordinary entry with shown 900, mark 1000 and maximum 1200: bars = 899 / 400 + 1 = 3,
    // base 800 and f = 0.25. The mark is on the top bar, so g = 0.5, and l = 1.0. Not filling,
    // this gives life 0.25, damage 0.25 from 0.25 and back 0.5 from 0.5. A shown of exactly 400 is
    // one full bar, not two.
    bars.bars = static_cast<int>(std::max(shown - 1, 0LL) / per_bar + 1);
    const long long base = static_cast<long long>(bars.bars - 1) * per_bar;
    const float f = static_cast<float>(shown - base) / c;
    const bool mark_on_top = std::max(mark - 1, 0LL) / per_bar + 1 == bars.bars;
    const float g = mark_on_top ? static_cast<float>(mark - base) / c : 1.0f;
    const float l = static_cast<float>(std::min(entry.maximum, per_bar)) / c;
    // A mark on a higher bar than the shown life makes g 1; while filling, m equals f, so no lost
    // part shows.
    const float m = entry.filling ? f : g;
    bars.life = f;
    bars.damage_at = f;
    bars.damage = m - f;
    bars.back_at = m;
    bars.back = l - m;
    // From 12 bars on, an even count shows colour 12 over 13 and an odd count 13 over 12.
    if (bars.bars < kAlternatingBars) {
        bars.front = BarColor(bars.bars);
        bars.below = BarColor(bars.bars - 1);
    } else {
        const int odd = bars.bars % 2;
        bars.front = BarColor(kAlternatingBars + odd);
        bars.below = BarColor(kAlternatingBars + 1 - odd);
    }
    return bars;
}

bool EnemyLifeGauge::HasEntry(const Enemy& enemy) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&enemy](const EnemyLifeGaugeEntry& entry) { return entry.enemy.Get() == &enemy; });
}

// The lowest slot no entry holds: with 0 and 2 taken it gives 1.
int EnemyLifeGauge::FreeSlot() const
{
    for (int slot = 0;; ++slot)
        if (std::none_of(entries_.begin(), entries_.end(),
                         [slot](const EnemyLifeGaugeEntry& entry) { return entry.slot == slot; }))
            return slot;
}

Indicate* EnemyLifeGauge::Find(const EnemyLifeGaugeEntry& entry) const
{
    IndicateManager* indicators = world_.GetIndicateManager();
    return indicators ? indicators->Find(entry.key) : nullptr;
}

void EnemyLifeGauge::Add(Enemy* enemy)
{
    if (!enemy || HasEntry(*enemy))
        return;
    EnemyLifeGaugeEntry entry;
    entry.enemy.Assign(enemy);
    entry.boss = enemy->IsBoss();
    // A boss starts empty and filling, with its mark at the real life, so no lost part shows while
    // the bar rises.
    entry.shown = entry.boss ? 0 : LifeOf(*enemy);
    entry.mark = LifeOf(*enemy);
    entry.maximum = std::max(enemy->GetMaxLife(), 0);
    entry.filling = entry.boss;
    entry.slot = FreeSlot();
    entry.key = ShortKey(("Enemy" + std::to_string(entry.slot)).c_str());
    if (IndicateManager* indicators = world_.GetIndicateManager())
        indicators->Open(entry.key, world_.FindIndicate(entry.boss ? kBossIndicate : kEnemyIndicate));
    if (Indicate* indicate = Find(entry)) {
        indicate->SetText(kNameBone, enemy->GetPreviewName());
        ShowBars(entry, *indicate);
    }
    entries_.insert(entries_.begin(), std::move(entry));
    std::stable_sort(entries_.begin(), entries_.end(), Before);
    // The slot was chosen before this trim, and a new entry that sorts last is dropped at once.
    if (entries_.size() > static_cast<std::size_t>(kMaxEntries))
        Drop(entries_.size() - 1);
    Place();
}

void EnemyLifeGauge::Update()
{
    for (std::size_t i = 0; i < entries_.size();) {
        if (UpdateEntry(entries_[i])) {
            ++i;
            continue;
        }
        Drop(i);
    }
    Place();
}

bool EnemyLifeGauge::UpdateEntry(EnemyLifeGaugeEntry& entry)
{
    Indicate* indicate = Find(entry);
    const Enemy* enemy = entry.enemy.Get();
    // The entry is dropped when its indicator is gone, or when its enemy is gone before the entry
    // began ending.
    if (!indicate || (!enemy && !entry.ending))
        return false;
    if (entry.ending) {
        // While ending, the enemy is no longer read; only the mark drains, a tenth per frame
        // rounded up.
        entry.mark -= CeilShare(entry.mark, 0.1f);
        if (entry.mark < 1)
            entry.mark = 0;
        entry.filling = false;
    } else {
        const int life = LifeOf(*enemy);
        if (entry.shown < life) {
            const int step = std::min(CeilShare(entry.maximum, 0.01f), kMaxFillStep);
            entry.shown = static_cast<int>(std::min<long long>(static_cast<long long>(entry.shown) + step, life));
            entry.filling = true;
        } else {
            entry.shown = life;
            // The mark drains by a tenth of its gap to the life: mark 500 and life 300 give 500 -
            // 20 = 480. A held enemy keeps its mark.
            if (!enemy->IsHeld())
                entry.mark = std::max(entry.mark - CeilShare(static_cast<long long>(entry.mark) - life, 0.1f),
                                      entry.shown);
            entry.filling = false;
        }
        // The entry stays, draining, until the closed indicator is no longer found.
        if (life < 1 && !enemy->IsHeld()) {
            indicate->Close(true);
            entry.shown = 0;
            entry.ending = true;
            entry.filling = false;
        }
    }
    ShowBars(entry, *indicate);
    return true;
}

void EnemyLifeGauge::ShowBars(const EnemyLifeGaugeEntry& entry, Indicate& indicate) const
{
    const EnemyLifeBars bars = Bars(entry);
    indicate.SetBoneScale(kLifeBone, bars.life, 1.0f);
    indicate.SetBoneColor(kLifeBone, bars.front);
    indicate.SetMarker(kDamageBone, bars.damage_at);
    indicate.SetBoneScale(kDamageBone, bars.damage, 1.0f);
    indicate.SetMarker(kBackBone, bars.back_at);
    indicate.SetBoneScale(kBackBone, bars.back, 1.0f);
    indicate.SetBoneColor(kBackBone, bars.below);
}

void EnemyLifeGauge::Drop(std::size_t index)
{
    if (IndicateManager* indicators = world_.GetIndicateManager())
        indicators->Remove(entries_[index].key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void EnemyLifeGauge::Place()
{
    const Rect& field = world_.GetFieldRect();
    Matrix place;
    // Entries 6 and 7 take the field's centre x and its top edge; a gauge without an indicator
    // takes no room.
    place.m[6] = (field.left + field.right) * 0.5f;
    place.m[7] = field.top;
    for (const EnemyLifeGaugeEntry& entry : entries_) {
        Indicate* indicate = Find(entry);
        if (!indicate)
            continue;
        indicate->SetMatrix(place);
        place.m[7] += entry.boss ? kBossGap : kGap;
    }
}
