#pragma once

#include "engine/core/short_key.h"
#include "engine/core/vec2.h"

// What a stage script steers of the play's first fighter: where it stands, which state it
// is in, and the switches and queued orders a scripted scene (a tutorial, a boss entrance)
// gives it.
class StageFighter {
public:
    virtual Vec2 GetPosition() const = 0;
    virtual void SetPosition(const Vec2& position) = 0;
    virtual bool IsState(const ShortKey& name) const = 0;
    // An action of the fighter's own command list, aimed along the direction.
    virtual void QueueCommand(const ShortKey& action, const Vec2& direction) = 0;
    virtual void QueueAnime(const ShortKey& anime, int blend_frames) = 0;
    virtual void SetMovable(bool movable) = 0;
    virtual void SetActionEnabled(bool enabled) = 0;
    virtual void SetActionLock(const ShortKey& action, bool lock) = 0;
    virtual void SetHudShown(bool shown) = 0;

protected:
    ~StageFighter() = default;
};
