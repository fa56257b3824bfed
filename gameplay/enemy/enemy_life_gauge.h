#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/short_key.h"
#include "engine/core/tracking_ptr.h"

class Enemy;
class EnemyWorld;
class Indicate;

struct EnemyLifeGaugeEntry {
    TrackingPtr<Enemy> enemy;
    int shown = 0;    // the life the bar shows; a boss's rises from 0 to the real one
    int mark = 0;     // the trailing end of the life just lost
    int maximum = 0;  // the file's Life
    ShortKey key;     // "Enemy<slot>", the indicator's name
    int slot = 0;
    bool boss = false;
    bool filling = false;
    bool ending = false;
};

// What the three bars of a gauge show: the top bar's fill, the lost part after it and the
// back to the file's Life, as shares of one bar, and the colours of the top bar and of the
// bar below it.
struct EnemyLifeBars {
    int bars = 1;
    float life = 0;
    float damage_at = 0;
    float damage = 0;
    float back_at = 0;
    float back = 0;
    Color front;
    Color below;
};

// The HUD life gauges of at most three enemies, stacked from the middle of the field's top
// edge: boss gauges first (40 pixels each), then the ordinary ones (30 pixels), a gauge that
// shows life before one that shows none, and otherwise the newest first. A fourth gauge
// pushes out the last; a boss gauge is never pushed out by an ordinary one.
//
// A bar holds 400 life (700 for a boss); more life stacks bars, each count of bars in its
// own colour over the colour of the next lower count. A boss's gauge fills from 0 by 1% of
// its Life per frame (at most 30); the lost part drains by a tenth of itself per frame. A
// gauge goes when its indicator is gone (closed after the enemy died and the bar drained)
// or its enemy left the play alive. The preview name is shown as text; a life below 0 (from
// a file) shows as none.
class EnemyLifeGauge {
public:
    static constexpr int kMaxEntries = 3;
    static constexpr int kLifePerBar = 400;
    static constexpr int kBossLifePerBar = 700;

    explicit EnemyLifeGauge(EnemyWorld& world);
    ~EnemyLifeGauge();

    EnemyLifeGauge(const EnemyLifeGauge&) = delete;
    EnemyLifeGauge& operator=(const EnemyLifeGauge&) = delete;

    // Nothing for null or an enemy that has a gauge already.
    void Add(Enemy* enemy);
    void Update();

    const std::vector<EnemyLifeGaugeEntry>& Entries() const { return entries_; }
    static EnemyLifeBars Bars(const EnemyLifeGaugeEntry& entry);
    // The ARGB colour of the index, 0 to 13 (others clamped).
    static Color BarColor(int index);

private:
    bool HasEntry(const Enemy& enemy) const;
    int FreeSlot() const;
    Indicate* Find(const EnemyLifeGaugeEntry& entry) const;
    bool UpdateEntry(EnemyLifeGaugeEntry& entry);
    void ShowBars(const EnemyLifeGaugeEntry& entry, Indicate& indicate) const;
    void Drop(std::size_t index);
    void Place();

    EnemyWorld& world_;
    std::vector<EnemyLifeGaugeEntry> entries_;
};
