#pragma once

#include "gameplay/stage/stage_fighter.h"

// A first fighter that stands where it is put and follows no order: a stage's script runs
// around it without anyone flying.
class IdleStageFighter final : public StageFighter {
public:
    Vec2 GetPosition() const override { return position_; }
    void SetPosition(const Vec2& position) override { position_ = position; }
    bool IsState(const ShortKey& name) const override { return name == ShortKey("Normal"); }
    void QueueCommand(const ShortKey&, const Vec2&) override {}
    void QueueAnime(const ShortKey&, int) override {}
    void SetMovable(bool) override {}
    void SetActionEnabled(bool) override {}
    void SetActionLock(const ShortKey&, bool) override {}
    void SetHudShown(bool) override {}

private:
    Vec2 position_{320, 400};
};
