// The fighter's specials: the dash's and the splash's warp flashes and the splash's hits, the
// overdrive's level auras and level-ups, the spear with its lock, hit and crash, and the
// ruler's ring with its crash, in the fighter's white and ice-cyan, the blade's gold and the
// overdrive's magenta. The looping ones are held by the fighter and follow it.
#include "tools/atlas_maker/style.h"
#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {

// How long the sheets and tests hold a looping effect.
constexpr int kHeld = 45;

// The spear's lance, from its tip back along -y, and the ruler's ring radius, as the
// fighter's file gives them; the Wave piece's outer radius is 64 at scale 1.
constexpr double kLanceLength = 96;
constexpr double kWaveRadius = 64;
constexpr double kRulerRadius = 64;

const Tint kIce{style::kFighterBody, style::kFighterGlow};
const Tint kGold{kHotWhite, style::kBlade};
const Tint kMagenta{style::kFighterBody, style::kOverdrive};

// Motes circling the centre at a fixed distance for as long as the effect lives.
void AddOrbit(EffectBuilder& b, const std::string& name, double dist, double angle_speed, int count, const Tint& tint)
{
    ParticleSpec& mote = b.AddSprite(name, "Mote", 0);
    SetLook(mote, "Blend", "ADD");
    SetLook(mote, "Phase", "46");
    SetLook(mote, "Color", Colour(tint.hot, 230));
    AddKey(mote, "Scale", 0, "Scale", Pair(0.8, 0.8), true);
    AppearSpec& appear = b.AddEmitter(name, name, count);
    appear.dir_type = "CENTER";
    appear.move = Move("Circular");
    appear.move.Set("Dist", Pair(dist, 0))
        .Set("Angle", "180,180")
        .Set("AngleSpeed", Pair(angle_speed, 0))
        .Set("AxisAngle", "0");
}

// The warp of a dash or a splash: a flash where it starts and streaks flung along +y, the
// way the fighter goes.
struct WarpLook {
    const char* name;
    const char* about;
    Tint tint;
    int streaks;
    double spread;
    bool ring;
};

const WarpLook kWarps[] = {
    {"DashWrp", "The dash: an ice-cyan flash where the fighter leaves and streaks flung the way it goes.", kIce, 14,
     10, false},
    {"SplashW", "The splash: a gold flash and a stretched shock ring where the fighter leaves, and a broad fan of "
                "streaks the way it strikes.",
     kGold, 18, 24, true},
};

void MakeWarps(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const WarpLook& look : kWarps) {
        EffectBuilder b(shelf, look.name, look.about);
        b.SetEnd(26);
        AddFlash(b, {.name = "Flash", .piece = "Flare", .from = 1.3, .to = 0.4, .life = 12}, look.tint);
        AddBurst(b, {.name = "Streaks", .speed = 12, .speed_spread = 3, .dir = 0, .dir_spread = look.spread,
                     .decel = 0.85, .from = 0.7, .to = 0.2, .life = 14, .timing = {.num = look.streaks}},
                 look.tint);
        AddBurst(b, {.name = "Motes", .piece = "Mote", .speed = 2, .speed_spread = 1.5, .dir = 0, .dir_spread = 60,
                     .decel = 0.92, .from = 0.9, .to = 0.3, .life = 22, .streak = false,
                     .timing = {.num = 2, .first = 0, .last = 6, .interval = 2}},
                 look.tint);
        if (look.ring)
            AddRing(b, {.name = "Wave", .from = 0.15, .to = 0.9, .squash = 1.8, .life = 16}, look.tint);
        AddMade(made, "specials", b, missing);
    }
}

void MakeSplashHit(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "SplHit", "A splash striking an enemy: a white-gold flare, sparks thrown back along the "
                                     "normal and a small ring.");
    b.SetEnd(20);
    AddFlash(b, {.name = "Flash", .piece = "Flare", .from = 0.5, .to = 1.1, .life = 8}, kGold);
    AddBurst(b, {.name = "Sparks", .speed = 5, .speed_spread = 2, .dir = 0, .dir_spread = 50, .from = 0.6,
                 .to = 0.15, .life = 14, .timing = {.num = 8}},
             kGold);
    AddRing(b, {.name = "Wave", .from = 0.08, .to = 0.45, .life = 12}, kGold);
    AddMade(made, "specials", b, missing);
}

// The aura of each overdrive level on the fighter: a magenta beat that grows with the level,
// motes circling from level 2 and a second, wider beat at level 3.
void MakeLevelAuras(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    const char* names[] = {"OdLv1", "OdLv2", "OdLv3"};
    for (int level = 1; level <= 3; ++level) {
        EffectBuilder b(shelf, names[level - 1], "The overdrive gauge at level " + std::to_string(level) +
                                                     ", for as long as it is held: a magenta beat on the fighter" +
                                                     (level > 1 ? ", motes circling it" : "") +
                                                     (level > 2 ? " and a wide white halo" : "") + ".");
        b.SetLoop(60, 1);
        AddBeat(b, {.name = "Beat", .scale = 0.8 + 0.2 * level, .period = 30 - 5 * level, .low_alpha = 90 + 30 * level},
                kMagenta);
        if (level > 1)
            AddOrbit(b, "Orbit", 18 + 4 * level, 3 + level, 2 * level, kMagenta);
        if (level > 2)
            AddBeat(b, {.name = "Halo", .piece = "Wave", .scale = 0.45, .swell = 1.15, .period = 30, .phase = 44,
                        .low_alpha = 60},
                    {style::kFighterBody, style::kOverdrive});
        AddMade(made, "specials", b, missing, kHeld);
    }
}

// A level gained: motes drawn in and a ring thrown out; the top level adds a white flare
// and sparks riding the ring.
void MakeLevelUps(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const bool top : {false, true}) {
        EffectBuilder b(shelf, top ? "OdMax" : "OdChrg",
                        top ? "The overdrive gauge full: a white flare, a wide magenta ring and sparks riding it."
                            : "An overdrive level gained: magenta motes drawn in and a ring thrown out.");
        b.SetEnd(top ? 34 : 28);
        AddSpiral(b, {.name = "Gather", .from_dist = 44, .to_dist = 4, .angle_speed = 7, .scale = 0.7, .life = 14,
                      .timing = {.num = top ? 10 : 6}},
                  kMagenta);
        AddRing(b, {.name = "Wave", .from = 0.1, .to = top ? 1.3 : 0.7, .life = 16, .timing = {.first = 10}}, kMagenta);
        if (top) {
            AddFlash(b, {.name = "Flash", .piece = "Flare", .from = 0.6, .to = 1.6, .life = 14,
                         .timing = {.first = 10}},
                     {kHotWhite, style::kOverdrive});
            AddSpiral(b, {.name = "Ride", .piece = "Spark", .from_dist = 8, .to_dist = kWaveRadius * 1.2,
                          .angle_speed = 1, .scale = 0.5, .life = 16, .inward = false,
                          .timing = {.num = 12, .first = 10}},
                      kMagenta);
        }
        AddMade(made, "specials", b, missing);
    }
}

// The spear in flight, held by it: a magenta lance behind the tip (the effect's centre)
// with a white-hot point, leaving a wake of motes behind.
void MakeSpear(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "Spear", "The overdrive's spear in flight, for as long as it is held: a magenta lance "
                                    "behind a white-hot point, and a wake of motes left behind.");
    b.SetLoop(30, 1);
    // The Spark piece is 64 pixels long: stretched to the lance and centred half way back.
    AddBeat(b, {.name = "Lance", .piece = "Spark", .scale = 2.0, .swell = 1.1, .squash = kLanceLength / 64 / 2.0,
                .offset = -kLanceLength / 2, .period = 10, .phase = 44, .low_alpha = 200},
            kMagenta);
    AddBeat(b, {.name = "Point", .piece = "Flare", .scale = 0.55, .swell = 1.25, .period = 8, .phase = 46,
                .low_alpha = 220},
            {kHotWhite, style::kFighterBody});
    AddBurst(b, {.name = "Wake", .piece = "Mote", .speed = 1.2, .speed_spread = 0.6, .dir = 180, .dir_spread = 20,
                 .pos_spread = 4, .decel = 0.9, .from = 0.9, .to = 0.2, .life = 16, .streak = false,
                 .timing = {.num = 1, .first = 0, .last = 29, .interval = 2}},
             kMagenta);
    AddMade(made, "specials", b, missing, kHeld, 0, 4);
}

void MakeSpearLock(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "SpLock", "The spear's lock on its target, for as long as it is held: a tight magenta "
                                     "ring beating over a twinkle, motes running from it toward the fighter.");
    b.SetLoop(24, 1);
    AddBeat(b, {.name = "Ring", .piece = "Wave", .scale = 0.4, .swell = 0.8, .period = 12, .phase = 45,
                .low_alpha = 120},
            kMagenta);
    ParticleSpec& twinkle = b.AddSprite("Twinkle", "Twinkle", 12);
    twinkle.loop = true;
    SetLook(twinkle, "Blend", "ADD");
    SetLook(twinkle, "Phase", "47");
    SetLook(twinkle, "Color", Colour(style::kFighterBody, 255));
    AddIndexSteps(twinkle, 3, 12);
    b.AddEmitter("Twinkle", "Twinkle").move = Move("Follow");
    AddBurst(b, {.name = "Toward", .piece = "Mote", .speed = 3, .speed_spread = 0.5, .dir = 0, .dir_spread = 4,
                 .decel = 0.97, .from = 1.0, .to = 0.3, .life = 14, .streak = false,
                 .timing = {.num = 1, .first = 0, .last = 23, .interval = 3}},
             kMagenta);
    AddMade(made, "specials", b, missing, kHeld);
}

struct StrikeLook {
    const char* name;
    const char* about;
    double flare;
    double ring;
    int sparks;
    int shards;
    int life;
};

const StrikeLook kStrikes[] = {
    {"SpearHt", "The spear striking: a magenta flare, a small ring and sparks.", 1.0, 0.5, 8, 0, 22},
    {"SpearCr", "The spear used up: a white-magenta burst, a wide ring, sparks and shards.", 1.8, 1.2, 16, 8, 34},
};

void MakeSpearStrikes(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const StrikeLook& look : kStrikes) {
        EffectBuilder b(shelf, look.name, look.about);
        b.SetEnd(look.life);
        AddFlash(b, {.name = "Flash", .piece = "Flare", .from = 0.4, .to = look.flare, .life = 10}, kMagenta);
        AddRing(b, {.name = "Wave", .from = 0.1, .to = look.ring, .life = look.life - 8}, kMagenta);
        AddBurst(b, {.name = "Sparks", .speed = 5, .speed_spread = 2.5, .from = 0.6, .to = 0.15, .life = 16,
                     .timing = {.num = look.sparks}},
                 kMagenta);
        if (look.shards > 0)
            AddBurst(b, {.name = "Shards", .piece = "Shard", .speed = 3, .speed_spread = 1.5, .decel = 0.94,
                         .from = 0.9, .to = 0.5, .life = 26, .streak = false, .add = false, .spin = 8,
                         .page_frames = 3, .timing = {.num = look.shards}},
                     {style::kFighterBody, style::kOverdrive});
        AddMade(made, "specials", b, missing);
    }
}

// The ruler's zone, held by it and scaled with its radius: a steady magenta ring at the
// zone's edge, a faint fill and motes going round the edge.
void MakeRuler(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "RulerFx", "The overdrive's ruler, for as long as it is held: a magenta ring at the "
                                      "zone's edge beating slowly over a faint fill, motes going round the edge.");
    b.SetLoop(60, 1);
    const double edge = kRulerRadius / kWaveRadius;
    AddBeat(b, {.name = "Edge", .piece = "Wave", .scale = edge, .swell = 1.04, .period = 40, .phase = 44,
                .low_alpha = 170},
            kMagenta);
    AddBeat(b, {.name = "Fill", .scale = edge * 2.2, .swell = 1.05, .period = 60, .phase = 40, .low_alpha = 30,
                .high_alpha = 90},
            {Between(style::kOverdrive, style::kFighterBody, 0.2f), style::kOverdrive});
    AddOrbit(b, "Round", kRulerRadius - 4, 1.5, 8, kMagenta);
    AddMade(made, "specials", b, missing, kHeld);
}

void MakeRulerCrash(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "RulerCr", "The ruler breaking: its ring thrown outward and fading, a second ring "
                                      "after it and shards flung from the edge.");
    b.SetEnd(36);
    const double edge = kRulerRadius / kWaveRadius;
    AddRing(b, {.name = "Burst", .from = edge, .to = edge * 1.6, .life = 22}, kMagenta);
    AddRing(b, {.name = "Echo", .from = edge * 0.6, .to = edge * 1.3, .life = 22, .phase = 44,
                .timing = {.first = 6}},
            {style::kFighterBody, style::kOverdrive});
    AddSpiral(b, {.name = "Fling", .piece = "Shard", .from_dist = kRulerRadius, .to_dist = kRulerRadius * 1.7,
                  .angle_speed = 1, .scale = 0.9, .life = 22, .page_frames = 3, .inward = false,
                  .timing = {.num = 12}},
              kMagenta);
    AddMade(made, "specials", b, missing);
}

void MakeRulerPlayer(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "RulerPl", "The fighter inside its ruler, for as long as it is held: a white-magenta "
                                      "glow beating on it and a twinkle.");
    b.SetLoop(30, 1);
    AddBeat(b, {.name = "Glow", .scale = 0.9, .swell = 1.2, .period = 16, .low_alpha = 140},
            {style::kFighterBody, style::kOverdrive});
    AddBeat(b, {.name = "Twinkle", .piece = "Flare", .scale = 0.5, .swell = 1.4, .period = 10, .phase = 47,
                .low_alpha = 100},
            {kHotWhite, style::kFighterBody});
    AddMade(made, "specials", b, missing, kHeld);
}

}  // namespace

void MakeSpecialFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    MakeWarps(shelf, made, missing);
    MakeSplashHit(shelf, made, missing);
    MakeLevelAuras(shelf, made, missing);
    MakeLevelUps(shelf, made, missing);
    MakeSpear(shelf, made, missing);
    MakeSpearLock(shelf, made, missing);
    MakeSpearStrikes(shelf, made, missing);
    MakeRuler(shelf, made, missing);
    MakeRulerCrash(shelf, made, missing);
    MakeRulerPlayer(shelf, made, missing);
}
