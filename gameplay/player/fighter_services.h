#pragma once

#include "engine/core/matrix.h"
#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "gameplay/player/blade_fighter.h"
#include "gameplay/player/dash_fighter.h"
#include "gameplay/player/fighter_hud.h"
#include "gameplay/player/overdrive_fighter.h"
#include "gameplay/player/shield_fighter.h"

class PlayerData;
class PlayerManager;
class PlayerWorld;

// What the fighter's moves reach of the play through the fighter: the items, the score, the
// fighter file's effects and indicators, the player list's random numbers, the debug switches,
// the field, the HUD, and the enemies, grounds and items that their hits name. Each answer is
// the play's own (through the list's PlayerWorld). The fighter derives from it and answers the
// rest of the moves' questions itself: where it is and what it is doing.
class FighterServices : public BladeFighter,
                        public ShieldFighter,
                        public DashFighter,
                        public OverdriveFighter,
                        public FighterHud {
public:
    explicit FighterServices(PlayerManager& owner) : owner_(owner) {}

    FighterServices(const FighterServices&) = delete;
    FighterServices& operator=(const FighterServices&) = delete;

    PlayerWorld& World() const;
    PlayerManager& Owner() const { return owner_; }
    const PlayerData* Data() const { return data_; }

    // The fighter file's effect of that key at the transform (the identity for null); null for
    // the zero key, a key without a file, or a play without effects.
    EffectInstance* CreateEffect(const ShortKey& key, const Matrix* at);
    EffectInstance* CreateEffect(const ShortKey& key, const Matrix& at) override { return CreateEffect(key, &at); }

    // The debug switches.
    bool IsBladeInfinite() const override;
    bool IsNodamage() const override;
    bool IsShieldInfinite() const override;
    bool IsOverdriveInfinite() const override;

    // Items and score.
    void DropItems(int count, const Vec2& at, float speed_factor) override;
    void AttractAllItems() override;
    void StartAutoCollect() override;
    void ScoreEvent(SCORE_EVENT event, float factor) override;
    void ResetNoDamageTime() override;
    float RandomRange(float min, float max) override;

    // What hits name, and the enemies' best target.
    BladeTarget* TargetOf(const CollideHit& hit) override;
    BladeGround* GroundOf(const CollideHit& hit) override;
    bool FindBestTarget(Vec2& position) override;

    Rect Field() const override;
    IndicateManager* Indicators() const override;
    IndicateManager* Hud() override { return Indicators(); }
    const IndicateData* FindIndicate(const ShortKey& name) const override;

protected:
    ~FighterServices() override = default;

    // The fighter file, from the fighter's Init on.
    void SetData(const PlayerData& data) { data_ = &data; }

    PlayerManager& owner_;
    const PlayerData* data_ = nullptr;
};
