#pragma once

#include "engine/core/rect.h"
#include "engine/core/short_key.h"
#include "presentation/menu/menu_services.h"

class Score;
class ScoreData;

// What the four in-stage menus reach of the play that owns them. The play provides it and
// outlives its menus: the replay menu's destructor still sets the frame skip back.
//
// GetMenuServices gives the menus their sounds, effect runtime (whose update switch they
// turn off while open), music and the players' keys; the menus ask those keys directly, so
// nothing they read is recorded or replayed.
class WorldMenuHost {
public:
    // The play field; the menus are centred on it.
    virtual const Rect& GetFieldRect() const = 0;
    virtual MenuServices GetMenuServices() const = 0;
    // The screen fade is running.
    virtual bool IsFading() const = 0;
    // A replay is being watched: mode 3 and the recorder still holds its playback (a
    // take-over ends it).
    virtual bool IsReplayPlayback() const = 0;
    // Null without a score (or without a score file).
    virtual const Score* GetScore() const = 0;
    virtual const ScoreData* GetScoreData() const = 0;

    // The play ends with this result key ("Dead", "Exit").
    virtual void Finish(const ShortKey& result) = 0;
    // A continue has been taken: the score pays for it and the fighter comes back.
    virtual void RevivePlayer() = 0;
    // The replay being watched goes on under the player's hands.
    virtual void TakeOver() = 0;
    virtual void OpenReplayMenu(bool cancel_allowed) = 0;
    // Frames drawn per picture during fast-forward: 0 or 1 draw every frame.
    virtual void SetFrameSkipDivisor(int divisor) = 0;

protected:
    ~WorldMenuHost() = default;
};
