/*
 * Builds the particle families an effect is assembled from. Each Add function asks the builder for
 * one particle, sets its look and its time keys, then adds an emitter of the same name that throws
 * that particle and sets the emitter's timing and motion. Keys sit at frame 0, at the particle's
 * life and sometimes at an integer fraction of the life between them. The emitters of AddFlame,
 * AddBeat and AddRider skip Time, so they keep the AppearSpec defaults and emit once at frame 0.
 */
#include "tools/effect_maker/effect_recipes.h"

#include <algorithm>

namespace {

// Copies a recipe's timing onto an emitter. `last` is raised to `first` when it is lower, so a
// Timing with first 10 and the default last 0 emits once, at frame 10, rather than never.
void Time(AppearSpec& appear, const Timing& timing)
{
    appear.num = timing.num;
    appear.first = timing.first;
    appear.last = std::max(timing.last, timing.first);
    appear.interval = timing.interval;
}

// Uses the same factor on both axes, with y multiplied by `squash`; Scale(0.5, 2) passes 0.5 and
// 1.0 to Pair.
std::string Scale(double value, double squash = 1)
{
    return Pair(value, value * squash);
}

// Full at the start, half way cooled, gone at the end.
void Cool(ParticleSpec& particle, const Tint& tint, int alpha, int life)
{
    // The middle key falls at life / 2 with integer division, and its alpha is alpha * 3 / 4, also
    // truncated: life 16 and alpha 255 give frame 8 and alpha 191.
    AddKeys(particle, "Color", {{0, Colour(tint.hot, alpha)},
                                {life / 2, Colour(Between(tint.hot, tint.cool, 0.6f), alpha * 3 / 4)},
                                {life, Colour(tint.cool, 0)}});
}

}  // namespace

// An additive glow. Its scale runs from `from` to `to` over its life, its colour from hot at full
// alpha to cool at zero, and its emitter follows the effect's centre.
void AddFlash(EffectBuilder& builder, const FlashRecipe& recipe, const Tint& tint)
{
    ParticleSpec& flash = builder.AddSprite(recipe.name, recipe.piece, recipe.life);
    SetLook(flash, "Blend", "ADD");
    SetLook(flash, "Phase", std::to_string(recipe.phase));
    AddKeys(flash, "Scale", {{0, Scale(recipe.from, recipe.squash)}, {recipe.life, Scale(recipe.to, recipe.squash)}});
    AddKeys(flash, "Color", {{0, Colour(tint.hot, 255)}, {recipe.life, Colour(tint.cool, 0)}});
    AppearSpec& appear = builder.AddEmitter(recipe.name, recipe.name);
    Time(appear, recipe.timing);
    appear.move = Move("Follow");
    // Pos is written only for a nonzero offset, so a flash without one keeps the runtime's default
    // position.
    if (recipe.offset != 0)
        appear.move.Set("Pos", Pair(0, recipe.offset));
}

// Chooses the blend from `add`. The velocity block gets the recipe's deceleration and gravity, and
// the emitter's Dir and Speed are each written as a value with its spread.
void AddBurst(EffectBuilder& builder, const BurstRecipe& recipe, const Tint& tint)
{
    ParticleSpec& burst = builder.AddSprite(recipe.name, recipe.piece, recipe.life);
    SetLook(burst, "Blend", recipe.add ? "ADD" : "ALPHA");
    SetLook(burst, "Phase", std::to_string(recipe.phase));
    SetVelocityBlock(burst, recipe.decel, recipe.gravity);
    AddKeys(burst, "Scale", {{0, Scale(recipe.from)}, {recipe.life, Scale(recipe.to)}});
    Cool(burst, tint, 255, recipe.life);
    AddIndexSteps(burst, recipe.page_frames, recipe.life);
    AppearSpec& appear = builder.AddEmitter(recipe.name, recipe.name);
    Time(appear, recipe.timing);
    // Streaks use FOLLOW so that they lie along their flight. Other pieces use FIX and are given a
    // random Rot further down, which a streak never gets.
    appear.dir_type = recipe.streak ? "FOLLOW" : "FIX";
    appear.move = Move("Velocity");
    appear.move.Set("Dir", Pair(recipe.dir, recipe.dir_spread)).Set("Speed", Pair(recipe.speed, recipe.speed_spread));
    // A PosRange is written only for a nonzero spread, so by default every particle starts on the
    // centre.
    if (recipe.pos_spread != 0)
        appear.move.Set("PosRange", Pair(recipe.pos_spread, recipe.pos_spread));
    if (!recipe.streak)
        appear.move.Set("Rot", "0,180");
    if (recipe.spin != 0)
        appear.move.Set("RotSpeed", Pair(0, recipe.spin));
}

// Every puff is alpha blended and slowed by a fixed velocity block; only the piece, the index
// stepping and the colour keys depend on `fire`.
void AddPuffs(EffectBuilder& builder, const PuffRecipe& recipe, const Tint& tint)
{
    ParticleSpec& puff = builder.AddSprite(recipe.name, recipe.fire ? "Fire" : "Smoke", recipe.life);
    SetLook(puff, "Blend", "ALPHA");
    SetLook(puff, "Phase", std::to_string(recipe.phase));
    SetVelocityBlock(puff, 0.93, 0);
    // The pull is keyed with a negative y because +y points down the screen, so a positive `rise`
    // lifts the puff.
    if (recipe.rise != 0)
        AddKey(puff, "Velocity", 0, "Velocity", Pair(0, -recipe.rise));
    // Sizes are measured against a 32 pixel puff. With the default radius 16, size is 0.5, so
    // scale runs from 0.25 to 0.6.
    const double size = recipe.radius / 32.0;
    AddKeys(puff, "Scale", {{0, Scale(recipe.from * size)}, {recipe.life, Scale(recipe.to * size)}});
    if (recipe.fire) {
        // The fire index steps every quarter of the life, but never less than every frame; life 30
        // steps every 7 frames, and life 3 still steps every 1 rather than 0.
        AddIndexSteps(puff, std::max(1, recipe.life / 4), recipe.life);
        AddKeys(puff, "Color", {{0, Colour(tint.hot, recipe.alpha)}, {recipe.life, Colour(tint.cool, 0)}});
    } else {
        SetLook(puff, "Index", std::to_string(recipe.index));
        // Smoke fades in as well as out: alpha 0 at the start, full `alpha` at life / 5 (frame 6
        // of 30), then cool at alpha 0 at the end.
        AddKeys(puff, "Color", {{0, Colour(tint.hot, 0)},
                                {recipe.life / 5, Colour(tint.hot, recipe.alpha)},
                                {recipe.life, Colour(tint.cool, 0)}});
    }
    AppearSpec& appear = builder.AddEmitter(recipe.name, recipe.name);
    Time(appear, recipe.timing);
    appear.dir_type = "FIX";
    appear.move = Move("Velocity");
    // `radius` is a double, so radius 16 gives a position range of about 5.33, not 5. The speed
    // spread is half the speed.
    appear.move.Set("PosRange", Pair(recipe.radius / 3, recipe.radius / 3))
        .Set("Dir", "0,180")
        .Set("Speed", Pair(recipe.speed, recipe.speed / 2))
        .Set("Rot", "0,180")
        .Set("RotSpeed", "0,2");
}

void AddFlame(EffectBuilder& builder, const std::string& name, double scale, int index, double spin)
{
    // A life of 0 keeps the flame for as long as its effect lives; its scale and spin are each set
    // by a single key at frame 0.
    ParticleSpec& flame = builder.AddSprite(name, "Fire", 0);
    SetLook(flame, "Blend", "ADD");
    SetLook(flame, "Phase", "42");
    SetLook(flame, "Index", std::to_string(index));
    AddKey(flame, "Scale", 0, "Scale", Pair(scale, scale), true);
    AddKey(flame, "RotSpeed", 0, "RotSpeed", Num(spin), true);
    builder.AddEmitter(name, name).move = Move("Follow");
}

void AddRing(EffectBuilder& builder, const RingRecipe& recipe, const Tint& tint)
{
    ParticleSpec& ring = builder.AddSprite(recipe.name, "Wave", recipe.life);
    SetLook(ring, "Blend", "ADD");
    SetLook(ring, "Phase", std::to_string(recipe.phase));
    AddKeys(ring, "Scale", {{0, Scale(recipe.from, recipe.squash)}, {recipe.life, Scale(recipe.to, recipe.squash)}});
    // The ring reaches the half-way colour at alpha 220 by life / 3 (frame 6 of 18) and then thins
    // out to cool at alpha 0.
    AddKeys(ring, "Color", {{0, Colour(tint.hot, 255)},
                            {recipe.life / 3, Colour(Between(tint.hot, tint.cool, 0.5f), 220)},
                            {recipe.life, Colour(tint.cool, 0)}});
    AppearSpec& appear = builder.AddEmitter(recipe.name, recipe.name);
    Time(appear, recipe.timing);
    appear.move = Move("Follow");
}

void AddSpiral(EffectBuilder& builder, const SpiralRecipe& recipe, const Tint& tint)
{
    ParticleSpec& mote = builder.AddSprite(recipe.name, recipe.piece, recipe.life);
    SetLook(mote, "Blend", "ADD");
    SetLook(mote, "Phase", std::to_string(recipe.phase));
    AddKey(mote, "Scale", 0, "Scale", Scale(recipe.scale), true);
    AddKeys(mote, "Dist", {{0, Pair(recipe.from_dist, 0)}, {recipe.life, Pair(recipe.to_dist, 0)}});
    // Drawn-in motes fade in from cool and end hot. Their angular speed grows to 2.5 times its
    // start (6 becomes 15), so they whirl faster as they near the centre.
    if (recipe.inward) {
        AddKeys(mote, "Color", {{0, Colour(tint.cool, 0)},
                                {recipe.life / 3, Colour(tint.cool, 220)},
                                {recipe.life, Colour(tint.hot, 255)}});
        AddKeys(mote, "AngleSpeed", {{0, Num(recipe.angle_speed)}, {recipe.life, Num(recipe.angle_speed * 2.5)}});
    } else
        Cool(mote, tint, 255, recipe.life);
    AddIndexSteps(mote, recipe.page_frames, recipe.life);
    AppearSpec& appear = builder.AddEmitter(recipe.name, recipe.name);
    Time(appear, recipe.timing);
    appear.dir_type = "CENTER";
    appear.move = Move("Circular");
    // The emitter's starting Dist matches the Dist key at frame 0, so a mote starts on the spiral
    // where its keys begin.
    appear.move.Set("Dist", Pair(recipe.from_dist, 0))
        .Set("Angle", "180,180")
        .Set("AngleSpeed", Pair(recipe.angle_speed, recipe.angle_speed / 3))
        .Set("AxisAngle", "0");
}

void AddBeat(EffectBuilder& b, const BeatRecipe& recipe, const Tint& tint)
{
    // A life of `period` with loop set makes the particle endless. The keys at 0 and at `period`
    // are equal, so each beat starts where the last one ended; with the defaults the peak scale is
    // 0.6 × 1.3 = 0.78 at frame 10.
    ParticleSpec& beat = b.AddSprite(recipe.name, recipe.piece, recipe.period);
    beat.loop = true;
    SetLook(beat, "Blend", "ADD");
    SetLook(beat, "Phase", std::to_string(recipe.phase));
    const double big = recipe.scale * recipe.swell;
    AddKeys(beat, "Scale", {{0, Pair(recipe.scale, recipe.scale * recipe.squash)},
                            {recipe.period / 2, Pair(big, big * recipe.squash)},
                            {recipe.period, Pair(recipe.scale, recipe.scale * recipe.squash)}});
    AddKeys(beat, "Color", {{0, Colour(tint.cool, recipe.low_alpha)},
                            {recipe.period / 2, Colour(tint.hot, recipe.high_alpha)},
                            {recipe.period, Colour(tint.cool, recipe.low_alpha)}});
    AppearSpec& appear = b.AddEmitter(recipe.name, recipe.name);
    appear.move = Move("Follow");
    if (recipe.offset != 0)
        appear.move.Set("Pos", Pair(0, recipe.offset));
}

// Returns the particle so the caller can add its own keys. A zero index writes no Index, and a
// zero offset writes no Pos, leaving those to the runtime's defaults.
ParticleSpec& AddRider(EffectBuilder& b, const std::string& name, const std::string& piece, int index,
                       double offset)
{
    ParticleSpec& rider = b.AddSprite(name, piece, 0);
    if (index != 0)
        SetLook(rider, "Index", std::to_string(index));
    AppearSpec& ride = b.AddEmitter(name, name);
    ride.move = Move("Follow");
    if (offset != 0)
        ride.move.Set("Pos", Pair(0, offset));
    return rider;
}
