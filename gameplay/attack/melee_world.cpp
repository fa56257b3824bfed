/*
 * Hands out the play's melee world, falling back to a neutral one that answers every clash with
 * value 0, reports no crash and no prey, and ignores every end.
 */
#include "gameplay/attack/melee_world.h"

#include "gameplay/attack/attack_world.h"
#include "gameplay/attack/ruler_holds.h"

namespace {

class NeutralMeleeWorld final : public MeleeWorld {
public:
    float BladeRepulseAttack(const CollideInfo&) const override { return 0; }
    bool IsBladeCrashed(const CollideInfo&) const override { return false; }
    void CrashBlade(const CollideInfo&) override {}
    float SpearAttack(const CollideInfo&) const override { return 0; }
    bool IsSpearEnded(const CollideInfo&) const override { return false; }
    void EndSpear(const CollideInfo&) override {}
    void EndRuler(const CollideInfo&) override {}
    RulerPrey* PreyOf(const CollideInfo&) override { return nullptr; }
    RulerHolds& GetRulerHolds() override { return holds_; }

private:
    // Built without a music player, so holds taken here never touch the volume.
    RulerHolds holds_{nullptr};
};

}  // namespace

MeleeWorld& MeleeWorldOf(AttackWorld& world)
{
    // A function-local static, so every play without a melee world shares this one instance and
    // its ruler hold counts.
    static NeutralMeleeWorld neutral;
    MeleeWorld* melee = world.GetMeleeWorld();
    return melee ? *melee : neutral;
}

