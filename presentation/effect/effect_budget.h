#pragma once

#include <array>
#include <cstddef>

// What effects may hold at once, counted in three kinds: instances, particles and the
// vertices of their trails and texts (four per character). Each kind has a limit; a Take that would pass it takes nothing
// and fails, and what was taken is given back as the things go. The manager keeps one
// budget for every effect in the game, and each effect started from outside keeps one for
// itself and everything nested in it (its nested effects and the effects of the bones of
// the sprite frames it shows), so one effect cannot take everything the game has.
enum EFFECT_COST {
    EFFECT_COST_INSTANCE,
    EFFECT_COST_PARTICLE,
    EFFECT_COST_VERTEX,
    EFFECT_COST_KIND_COUNT,
};

class EffectBudget {
public:
    using Counts = std::array<std::size_t, EFFECT_COST_KIND_COUNT>;

    explicit EffectBudget(const Counts& limits) : limits_(limits) {}

    bool Take(EFFECT_COST kind, std::size_t count);
    void Give(EFFECT_COST kind, std::size_t count);
    std::size_t Used(EFFECT_COST kind) const { return used_[kind]; }
    std::size_t Limit(EFFECT_COST kind) const { return limits_[kind]; }

    // The first refusal is logged, the later ones are not.
    bool IsRefusalLogged() const { return refusal_logged_; }
    void SetRefusalLogged() { refusal_logged_ = true; }

    // An attack's body draws on the game's share for bodies instead of the common one.
    bool IsBody() const { return body_; }
    void SetBody() { body_ = true; }

private:
    Counts limits_;
    Counts used_{};
    bool refusal_logged_ = false;
    bool body_ = false;
};
