#pragma once

#include <string>

#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "engine/core/vec2.h"
#include "presentation/sprite_frame/sprite_frame_services.h"

class EffectManager;
class EnemyManager;
class GroundList;
class StageFighter;

// What the running stage reaches of the play that owns it. The play provides it: the field
// (stage positions are measured from the middle of its top edge), the start mode, the first
// fighter, the enemies and grounds, item drops, the score's lock and arrival, effects, the
// music, the telop skip key, and the calls back into the play at a stage change, for the
// result screen and for a fighter swap. Null managers start nothing.
class StageWorld {
public:
    // The start mode of the play; a practice play ends with the stage it started with.
    static constexpr int kPracticeMode = 2;

    virtual const Rect& GetFieldRect() const = 0;
    virtual int GetMode() const = 0;
    // Null while the play has no fighter.
    virtual StageFighter* FirstFighter() = 0;
    virtual EnemyManager* GetEnemyManager() = 0;
    virtual GroundList* GetGroundList() = 0;
    virtual EffectManager* GetEffectManager() = 0;
    // Where telop sprites start their sounds and effects.
    virtual SpriteFrameServices GetSpriteServices() const = 0;

    // Count items thrown from the point at Speed x speed_factor.
    virtual void DropItems(int count, const Vec2& at, float speed_factor) = 0;
    virtual void LockScore(int frames) = 0;
    // The practice start the player has reached (10...43, 50 for the whole game).
    virtual void Arrive(int area) = 0;

    virtual void PlayMusic(const std::string& path, float volume) = 0;
    virtual void FadeOutMusic(int frames) = 0;
    virtual void StopMusic() = 0;

    // A menu key was pressed in this frame on the play's controller (the input byte's
    // bit 7), so a telop skipped by it is skipped again in the replay.
    virtual bool IsMenuKeyPressed() const = 0;

    // The play moves on to the stage of the index (not called for the first stage).
    virtual void Reseed(int stage_index) = 0;
    virtual void OpenResult() = 0;
    // The first fighter is made again from the play's fighter file of the name.
    virtual void ChangePlayer(const ShortKey& name) = 0;

protected:
    ~StageWorld() = default;
};
