#pragma once

#include "engine/core/tracking_ptr.h"
#include "gameplay/attack/attack.h"

// The base of the attacks that stay with the enemy that made them (blade, shield, ruler): the
// enemy gives itself as owner when it registers the attack, and hears what happens to it.
class MeleeAttack : public Attack {
public:
    using Attack::Attack;
    ~MeleeAttack() override;

    void SetOwner(Enemy* owner) override;
    Enemy* Owner() const { return owner_.Get(); }

protected:
    // The owner, when there is one and the attack's data lets it hear, receives the event.
    void TellOwner(const ShortKey& event);

private:
    TrackingPtr<Enemy> owner_;
};
