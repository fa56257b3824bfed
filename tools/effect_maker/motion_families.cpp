// Effects that go on while something holds them or that sweep along a path: charge-ups,
// the dash's trail, a burning enemy's smoke trail and the blade's swing.
#include "tools/atlas_maker/style.h"
#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {


// How long the sheets and tests hold a looping effect.
constexpr int kHeld = 90;

// Sets a trail's shape type, width in pixels and draw phase in one call, each with additive blend
// and an interval of 1, so the streak, ribbon and arc differ only in these three values.
void SetTrailLook(ParticleSpec& line, const char* type, double width, int phase)
{
    SetLook(line, "Type", type);
    SetLook(line, "Width", Num(width));
    SetLook(line, "Interval", "1");
    SetLook(line, "Blend", "ADD");
    SetLook(line, "Phase", std::to_string(phase));
}

// A glow that pulses for as long as its effect lives, on the effect's centre.
void AddPulse(EffectBuilder& b, const std::string& name, const std::string& piece, double scale, int period,
              const Tint& tint)
{
    // The sprite lives one period and loops, so the pulse repeats for as long as the effect does.
    ParticleSpec& pulse = b.AddSprite(name, piece, period);
    pulse.loop = true;
    SetLook(pulse, "Blend", "ADD");
    SetLook(pulse, "Phase", "45");
    // Keys at 0, period / 2 and period make one swell per life: with scale 0.8 and period 20 it
    // goes 0.8, 1.08 at frame 10, then 0.8; period / 2 is integer division, so an odd period peaks
    // half a frame early.
    AddKeys(pulse, "Scale", {{0, Pair(scale, scale)}, {period / 2, Pair(scale * 1.35, scale * 1.35)}, {period, Pair(scale, scale)}});
    // The colour brightens to hot at full alpha at the same midpoint as the scale, dimming back to
    // cool at 170.
    AddKeys(pulse, "Color", {{0, Colour(tint.cool, 170)}, {period / 2, Colour(tint.hot, 255)}, {period, Colour(tint.cool, 170)}});
    b.AddEmitter(name, name).move = Move("Follow");
}

// One row per charge-up: the effect's name, the owner text joined into its description, and the
// hot and cool colours of its tint.
struct ChargeLook {
    const char* name;
    const char* owner;
    Rgba hot;
    Rgba cool;
};

const ChargeLook kCharges[] = {
    {"Charge", "the fighter's blade: white and gold", style::kFighterBody, style::kBlade},
    {"ChargeE", "an enemy's great shot: amber and magenta", style::kEnemyLight, style::kEnemyAccent},
};

void MakeChargeUps(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const ChargeLook& look : kCharges) {
        const Tint tint{look.hot, look.cool};
        EffectBuilder b(shelf, look.name, std::string("Charging ") + look.owner +
                                              ", for as long as it is held: a pulsing core with a twinkle, motes "
                                              "and streaks spiralling in.");
        // A 40-frame loop: the core's 20-frame pulse beats twice in it, and the spawn windows run
        // to frame 39.
        b.SetLoop(40, 1);
        AddPulse(b, "Core", "Glow", 0.8, 20, tint);
        ParticleSpec& twinkle = b.AddSprite("Twinkle", "Twinkle", 12);
        twinkle.loop = true;
        SetLook(twinkle, "Blend", "ADD");
        SetLook(twinkle, "Phase", "47");
        AddKey(twinkle, "RotSpeed", 0, "RotSpeed", Num(3), true);
        AddIndexSteps(twinkle, 3, 12);
        b.AddEmitter("Twinkle", "Twinkle").move = Move("Follow");
        // Motes spiral in from 56 pixels to 4, two every 2 frames across the whole loop.
        AddSpiral(b, {.name = "Motes", .from_dist = 56, .to_dist = 4, .angle_speed = 8, .scale = 0.7, .life = 20,
                      .timing = {.num = 2, .first = 0, .last = 39, .interval = 2}}, tint);
        ParticleSpec& streak = b.AddTrail("Streak", "Band", 14, 5, 1);
        SetTrailLook(streak, "CENTER", 4, 44);
        SetNodeGradient(streak, {{look.hot, 255}, {look.cool, 0}});
        // Dist shrinks from 60, where the inflow emitter's Circular move places the streak, to 4
        // over its 14-frame life, so each streak closes on the core.
        AddKeys(streak, "Dist", {{0, Pair(60, 0)}, {14, Pair(4, 0)}});
        AppearSpec& inflow = b.AddEmitter("Streak", "Streak");
        inflow.first = 0;
        inflow.last = 39;
        // A streak every 4 frames; with a 14-frame life about three or four are in flight at once.
        inflow.interval = 4;
        inflow.move = Move("Circular");
        inflow.move.Set("Dist", "60").Set("Angle", "180,180").Set("AngleSpeed", "4,1").Set("AxisAngle", "0");
        // Looping effects pass kHeld, 90 frames, as their held length.
        AddMade(made, "charge-ups", b, missing, kHeld);
    }
}

void MakeDashTrail(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    const Tint ice{style::kFighterBody, style::kFighterGlow};
    EffectBuilder b(shelf, "DashTrl", "The fighter's dash, for as long as it is held: a white ribbon fading to "
                                      "ice-cyan behind it, and afterglows left where it was.");
    // A 30-frame loop; afterglows are born every 2 frames and motes every 3 over frames 1 to 29.
    b.SetLoop(30, 1);
    ParticleSpec& ribbon = b.AddTrail("Ribbon", "Band", 0, 20, 2);
    SetTrailLook(ribbon, "CENTER", 12, 44);
    // Three stops, white at full alpha, ice-cyan at 190, then ice-cyan at 0, so the ribbon ends
    // transparent.
    SetNodeGradient(ribbon, {{style::kFighterBody, 255}, {style::kFighterGlow, 190}, {style::kFighterGlow, 0}});
    b.AddEmitter("Ribbon", "Ribbon").move = Move("Follow");
    ParticleSpec& after = b.AddSprite("After", "Glow", 14);
    SetLook(after, "Blend", "ADD");
    SetLook(after, "Phase", "43");
    AddKeys(after, "Scale", {{0, Pair(0.6, 0.6)}, {14, Pair(0.3, 0.3)}});
    AddKeys(after, "Color", {{0, Colour(style::kFighterGlow, 220)}, {14, Colour(style::kFighterGlow, 0)}});
    // Unlike the ribbon, the afterglows are given no Follow move.
    AppearSpec& left = b.AddEmitter("After", "After");
    left.first = 1;
    left.last = 29;
    left.interval = 2;
    AddBurst(b, {.name = "Motes", .piece = "Mote", .speed = 0.6, .speed_spread = 0.4, .decel = 0.95, .from = 0.8,
                 .to = 0.2, .life = 20, .streak = false, .timing = {.num = 1, .first = 1, .last = 29, .interval = 3}},
             ice);
    AddMade(made, "trails", b, missing, kHeld, 4, -1);
}

void MakeSmokeTrail(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "SmokeTr", "A burning enemy or missile, for as long as it is held: a flame on it, "
                                      "dark smoke and embers left behind.");
    b.SetLoop(30, 1);
    AddFlame(b, "Flame", 0.6, 0, 3);
    // Puffs live 36 frames, longer than the 30-frame loop, so those born late are still showing
    // after it wraps.
    AddPuffs(b, {.name = "Smoke", .index = 1, .radius = 16, .speed = 0.3, .from = 0.6, .to = 1.8, .rise = 0.01,
                 .life = 36, .alpha = 230, .timing = {.first = 1, .last = 29, .interval = 3}}, {kSmoke, kAsh});
    AddBurst(b, {.name = "Embers", .piece = "Dot", .speed = 0.8, .speed_spread = 0.5, .decel = 0.95, .gravity = 0.03,
                 .from = 0.3, .to = 0.05, .life = 20, .streak = false,
                 .timing = {.num = 1, .first = 2, .last = 29, .interval = 5}}, {style::kEnemyLight, style::kEnemyHull});
    AddMade(made, "trails", b, missing, kHeld, -3, 2);
}

void MakeBladeSwing(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "BladeSw", "The blade's swing: a gold band sweeping a half circle round the fighter, "
                                      "held where it ended while it fades.");
    // 26 frames lets the last glints, born at frame 10 with a 16-frame life, run out; the arc's 22
    // frames end sooner.
    b.SetEnd(26);
    ParticleSpec& arc = b.AddTrail("Arc", "Band", 22, 10, 2);
    SetTrailLook(arc, "TIP", 22, 44);
    SetNodeGradient(arc, {{kHotWhite, 255}, {style::kBlade, 220}, {style::kFighterTrim, 0}});
    // The sweep stops at frame 10 and the band stays as it was drawn.
    AddKey(arc, "UpdateEnable", 10, "Flag", "false", true);
    // The colour holds full alpha through frame 10 while the band is swept, then fades to 0 by
    // frame 22.
    AddKeys(arc, "Color", {{0, Colour(style::kFighterBody, 255)}, {10, Colour(style::kFighterBody, 255)},
                           {22, Colour(style::kFighterBody, 0)}});
    AppearSpec& sweep = b.AddEmitter("Arc", "Arc");
    sweep.dir_type = "CENTER";
    sweep.move = Move("Circular");
    // Starting at angle 280 and 26 pixels out, 16 a frame over the ten frames before the sweep
    // stops advances the angle by 160, near the half circle of the description.
    sweep.move.Set("Dist", "26").Set("Angle", "280").Set("AngleSpeed", "16").Set("AxisAngle", "0");
    // A glint every 2 frames over frames 2 to 10, while the arc sweeps, each moving out from 30
    // pixels to 52.
    AddSpiral(b, {.name = "Glints", .piece = "Mote", .from_dist = 30, .to_dist = 52, .angle_speed = 10, .scale = 0.6,
                  .life = 16, .inward = false, .timing = {.num = 1, .first = 2, .last = 10, .interval = 2}},
              {kHotWhite, style::kBlade});
    // A one-shot, so it passes 0 where the looping effects pass kHeld.
    AddMade(made, "trails", b, missing, 0);
}

}  // namespace

// The four families run in this order, each appending its effects to made and its absent pieces to
// missing.
void MakeMotionFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    MakeChargeUps(shelf, made, missing);
    MakeDashTrail(shelf, made, missing);
    MakeSmokeTrail(shelf, made, missing);
    MakeBladeSwing(shelf, made, missing);
}
