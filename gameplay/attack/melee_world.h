#pragma once

#include "gameplay/collision/collide_info.h"

class RulerHolds;
class RulerPrey;

// What the blade, shield and ruler attacks reach of the fighter's side beyond every attack's
// calls: the clash values of the blade and the spear, the ends of the fighter's specials, the
// fighter a ruler seizes and the play's ruler holds. A play without one (MeleeWorldOf) gives
// neutral answers: clashes of value 0, nothing crashed, nothing to seize.
class MeleeWorld {
public:
    // The attack value of a clash with the fighter's blade.
    virtual float BladeRepulseAttack(const CollideInfo& blade) const = 0;
    virtual bool IsBladeCrashed(const CollideInfo& blade) const = 0;
    virtual void CrashBlade(const CollideInfo& blade) = 0;
    // The spear's attack value, as worn down by its hits so far.
    virtual float SpearAttack(const CollideInfo& spear) const = 0;
    virtual bool IsSpearEnded(const CollideInfo& spear) const = 0;
    // The spear crashes, dropping its items.
    virtual void EndSpear(const CollideInfo& spear) = 0;
    virtual void EndRuler(const CollideInfo& ruler) = 0;
    // The fighter behind the body, or null.
    virtual RulerPrey* PreyOf(const CollideInfo& player) = 0;
    virtual RulerHolds& GetRulerHolds() = 0;

protected:
    ~MeleeWorld() = default;
};

class AttackWorld;

// The play's melee world, or the neutral one.
MeleeWorld& MeleeWorldOf(AttackWorld& world);
