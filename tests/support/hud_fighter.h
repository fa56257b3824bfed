#pragma once

#include "gameplay/player/blade_fighter.h"
#include "gameplay/player/fighter_hud.h"
#include "gameplay/player/shield_fighter.h"

// A fighter that stands still for the HUD code of its blade and shield: no effects, items or
// score; the tests set where it is, how visible, whether the HUD shows and its indicators.
class HudFighter : public BladeFighter, public ShieldFighter, public FighterHud {
public:
    Vec2 Position() const override { return position; }
    bool IsInsideRuler() const override { return inside_ruler; }
    bool IsOverdriving() const override { return false; }
    bool IsDead() const override { return false; }
    int StateCounter() const override { return state_counter; }
    bool FindBladeBone(Matrix&) const override { return false; }
    bool IsBladeInfinite() const override { return false; }
    void DeliverBladeHit(PlayerBlade&, const CollideHit&) override {}
    bool IsNodamage() const override { return false; }
    bool IsShieldInfinite() const override { return false; }
    void DropItems(int, const Vec2&, float) override {}
    void AttractAllItems() override {}
    void StartAutoCollect() override {}
    void ScoreEvent(SCORE_EVENT, float) override {}
    void ResetNoDamageTime() override {}
    float RandomRange(float min, float) override { return min; }
    EffectInstance* CreateEffect(const ShortKey&, const Matrix&) override { return nullptr; }
    IndicateManager* Indicators() const override { return indicators; }
    int BodyAlpha() const override { return body_alpha; }
    bool IsHudShown() const override { return hud_shown; }

    IndicateManager* indicators = nullptr;
    Vec2 position{200, 300};
    bool inside_ruler = false;
    int state_counter = 0;
    int body_alpha = 255;
    bool hud_shown = true;
};

