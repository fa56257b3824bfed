#pragma once

#include <string>

#include "tools/atlas_maker/canvas.h"
#include "tools/effect_maker/effect_builder.h"

// The particles the effect families are made of, each added with the emitter that throws it.
// Sizes are scale factors of the piece; speeds pixels per frame; angles degrees, 0 along
// the effect's local +y (down the screen unless the holder turns it).

// Colours the families share besides the style's: the white of a fresh flash, and smoke
// light enough to read over the darkest ground, cooling to ash.
constexpr Rgba kHotWhite = {1.0f, 0.96f, 0.86f, 1.0f};
constexpr Rgba kSmoke = {0.46f, 0.40f, 0.44f, 1.0f};
constexpr Rgba kAsh = {0.16f, 0.13f, 0.15f, 1.0f};

// The colour a particle starts with and the one it fades toward (and out in).
struct Tint {
    Rgba hot;
    Rgba cool;
};

// When an emitter emits: from `first` to `last` every `interval` frames, `num` at a time.
struct Timing {
    int num = 1;
    int first = 0;
    int last = 0;
    int interval = 1;
};

// A glow that swells from `from` to `to` and fades out, staying on the effect's centre.
struct FlashRecipe {
    std::string name;
    std::string piece = "Glow";
    double from = 0.5;
    double to = 1.0;
    int life = 8;
    int phase = 46;
    double offset = 0;  // along +y
    double squash = 1;  // y scale against x
    Timing timing{};
};
void AddFlash(EffectBuilder& builder, const FlashRecipe& recipe, const Tint& tint);

// Particles thrown out from the centre that slow, fall and shrink while they cool.
struct BurstRecipe {
    std::string name;
    std::string piece = "Spark";
    double speed = 3;
    double speed_spread = 1.5;
    double dir = 0;
    double dir_spread = 180;
    double pos_spread = 0;
    double decel = 0.9;
    double gravity = 0;
    double from = 0.5;
    double to = 0.15;
    int life = 16;
    int phase = 44;
    bool streak = true;  // long pieces lie along their flight
    bool add = true;     // else alpha blended
    double spin = 0;     // spread of the rotation speed, degrees a frame
    int page_frames = 0; // a Page piece steps through its indexes this often; 0: index 0
    Timing timing{};
};
void AddBurst(EffectBuilder& builder, const BurstRecipe& recipe, const Tint& tint);

// Puffs that drift, grow, turn and fade in and out, alpha blended: smoke (tinted) or fire
// (the Fire page's own heat colours, stepping from fresh to burnt out over its life).
struct PuffRecipe {
    std::string name;
    bool fire = false;
    int index = 0;  // smoke: which of the four puffs
    double radius = 16;
    double speed = 0.8;
    double from = 0.5;
    double to = 1.2;
    double rise = 0;  // a steady upward pull, pixels per frame per frame
    int life = 30;
    int phase = 40;
    int alpha = 200;
    Timing timing{};
};
void AddPuffs(EffectBuilder& builder, const PuffRecipe& recipe, const Tint& tint);

// A flame that burns on the effect's centre for as long as the effect lives, turning `spin`
// degrees a frame: a Fire piece at the given frame.
void AddFlame(EffectBuilder& builder, const std::string& name, double scale, int index, double spin);

// A shock-wave ring that grows from `from` to `to` (times its piece) and thins out.
struct RingRecipe {
    std::string name;
    double from = 0.1;
    double to = 1.0;
    double squash = 1;
    int life = 18;
    int phase = 45;
    Timing timing{};
};
void AddRing(EffectBuilder& builder, const RingRecipe& recipe, const Tint& tint);

// Particles circling the centre on a spiral whose radius goes from `from_dist` to `to_dist`
// over their life, each turned to face outward. Drawn in, they brighten and speed up toward
// the centre; thrown out, they fade as they go.
struct SpiralRecipe {
    std::string name;
    std::string piece = "Mote";
    double from_dist = 48;
    double to_dist = 0;
    double angle_speed = 6;
    double scale = 0.6;
    int life = 20;
    int phase = 44;
    int page_frames = 0;
    bool inward = true;
    Timing timing{};
};
void AddSpiral(EffectBuilder& builder, const SpiralRecipe& recipe, const Tint& tint);

// A sprite that swells and fades in a steady beat for as long as its effect lives, on the
// effect's centre or `offset` along +y, stretched `squash` times along y.
struct BeatRecipe {
    std::string name;
    std::string piece = "Glow";
    double scale = 0.6;
    double swell = 1.3;
    double squash = 1;
    double offset = 0;
    int period = 20;
    int phase = 45;
    int low_alpha = 150;
    int high_alpha = 255;
};
void AddBeat(EffectBuilder& builder, const BeatRecipe& recipe, const Tint& tint);

// A sprite of the piece (at the Page index) that rides on the effect's centre, shifted
// `offset` along +y, for the effect's life.
ParticleSpec& AddRider(EffectBuilder& builder, const std::string& name, const std::string& piece, int index,
                       double offset = 0);
