#pragma once

class EffectManager;
class Score;
class SoundManager;
struct Rect;
struct Vec2;

// What the items need of the play around them. The play that owns the item manager provides
// it: the field, the first fighter, the score that hears of lost items, and where effects
// and sounds start. Null services start nothing.
class ItemWorld {
public:
    virtual const Rect& GetFieldRect() const = 0;
    // The first fighter's position, when there is a first fighter and it is not dead.
    virtual bool FindLivingFighter(Vec2& position) const = 0;
    virtual Score* GetScore() = 0;
    virtual EffectManager* GetEffectManager() = 0;
    virtual SoundManager* GetSoundManager() = 0;

protected:
    ~ItemWorld() = default;
};
