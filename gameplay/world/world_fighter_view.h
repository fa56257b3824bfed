#pragma once

#include "gameplay/enemy/enemy_player_view.h"

class Player;

// The enemies' view of the play's first fighter. The play binds it before handing it out;
// unbound it must not be handed out.
class WorldFighterView final : public EnemyPlayerView {
public:
    void Bind(const Player* player) { player_ = player; }

    Vec2 GetPosition() const override;
    bool IsState(const ShortKey& state) const override;
    int GetStateFrame() const override;

private:
    const Player* player_ = nullptr;
};
