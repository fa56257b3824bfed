#pragma once

#include "gameplay/stage/stage_fighter.h"

class Player;

// The stage's view of a live fighter. The play binds it to its first fighter before handing
// it out; unbound it must not be handed out.
class PlayerStageFighter final : public StageFighter {
public:
    void Bind(Player* player) { player_ = player; }
    Player* GetPlayer() const { return player_; }

    Vec2 GetPosition() const override;
    void SetPosition(const Vec2& position) override;
    bool IsState(const ShortKey& name) const override;
    void QueueCommand(const ShortKey& action, const Vec2& direction) override;
    void QueueAnime(const ShortKey& anime, int blend_frames) override;
    void SetMovable(bool movable) override;
    void SetActionEnabled(bool enabled) override;
    void SetActionLock(const ShortKey& action, bool lock) override;
    void SetHudShown(bool shown) override;

private:
    Player* player_ = nullptr;
};
