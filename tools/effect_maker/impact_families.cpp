// Small, quick effects where something touches something: the blade's hit sparks, muzzle
// flashes, the shield taking a hit or breaking, an enemy's guard and sword, an item being
// picked up, and an enemy shot running out.
#include <cmath>
#include <string>

#include "tools/atlas_maker/style.h"
#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {

constexpr Rgba kItemGreen = {0.35f, 1.0f, 0.55f, 1.0f};
// The blade's gold burnt deeper, for sparks as they cool.
constexpr Rgba kBladeEmber = {1.0f, 0.52f, 0.10f, 1.0f};

// The blade striking: white-hot streaks cooling to the blade's gold, a flare, on the larger
// hits twinkles and a ring, and the cut's sound (tools/sfx_maker), which is shorter than the
// sparks' life.
struct HitSize {
    const char* name;
    int sparks;
    double speed;
    int life;
    double flare;
    int twinkles;
    bool ring;
    const char* sound;
};

constexpr HitSize kHitSizes[] = {
    {"HitSml", 6, 3.0, 12, 0.45, 0, false, "CutSml.wav"},
    {"HitMid", 12, 4.0, 16, 0.75, 2, false, "CutMid.wav"},
    {"HitBig", 20, 5.0, 22, 1.1, 4, true, "CutBig.wav"},
};

void MakeHitSparks(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    const Tint blade{Between(kHotWhite, style::kBlade, 0.6f), kBladeEmber};
    for (const HitSize& size : kHitSizes) {
        EffectBuilder b(shelf, size.name, "The blade striking, " + std::to_string(size.sparks) +
                                              " sparks: white-hot streaks that cool to the blade's gold, on a flare, "
                                              "and the cut's sound.");
        b.SetEnd(size.life);
        AddFlash(b, {.name = "Flare", .piece = "Flare", .from = size.flare, .to = size.flare * 1.6,
                     .life = size.life / 2 + 2}, {kHotWhite, style::kBlade});
        AddFlash(b, {.name = "Glow", .from = size.flare * 0.6, .to = size.flare * 1.2, .life = size.life / 2,
                     .phase = 43}, {style::kBlade, style::kFighterTrim});
        AddBurst(b, {.name = "Sparks", .speed = size.speed, .speed_spread = size.speed / 2, .decel = 0.86,
                     .gravity = 0.05, .from = 0.45 * size.flare + 0.2, .to = 0.1, .life = size.life,
                     .timing = {.num = size.sparks}}, blade);
        if (size.twinkles > 0)
            AddBurst(b, {.name = "Twinkle", .piece = "Twinkle", .speed = 1.2, .speed_spread = 0.6, .decel = 0.9,
                         .from = 0.6, .to = 0.2, .life = size.life, .streak = false, .page_frames = 3,
                         .timing = {.num = size.twinkles, .first = 2}}, blade);
        if (size.ring)
            AddRing(b, {.name = "Ring", .from = 0.1, .to = 0.55, .life = 12}, {kHotWhite, style::kBlade});
        // The cut sounds as the blade lands, even on an enemy a ruler holds: the enemy pauses
        // the effects handed to it, and the cuts of a whole hold would otherwise start together
        // when it lets go, every one of them in step, far past full scale.
        b.AddSound("Cut", size.sound, 1.0).look.push_back({"NoPause", "true"});
        b.AddEmitter("Cut", "Cut");
        AddMade(made, "hit sparks", b, missing);
    }
}

// A shot leaving its gun along local +y: a flare stretched along the shot and pushed out
// with it, and a cone of streaks.
struct Muzzle {
    const char* name;
    const char* owner;
    Rgba hot;
    Rgba cool;
    double size;
};

const Muzzle kMuzzles[] = {
    {"MuzEn", "an enemy gun: amber and magenta", style::kEnemyLight, style::kEnemyAccent, 0.5},
    {"MuzOd", "the fighter's overdrive spear: white and magenta", style::kFighterBody, style::kOverdrive, 0.8},
};

void MakeMuzzleFlashes(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const Muzzle& muzzle : kMuzzles) {
        EffectBuilder b(shelf, muzzle.name, std::string("The muzzle flash of ") + muzzle.owner +
                                                ", fired along local +y; the flare moves out with the shot.");
        b.SetEnd(10);
        ParticleSpec& flare = b.AddSprite("Flare", "Flare", 7);
        SetLook(flare, "Blend", "ADD");
        SetLook(flare, "Phase", "46");
        AddKeys(flare, "Scale", {{0, Pair(muzzle.size * 0.6, muzzle.size * 1.2)}, {7, Pair(muzzle.size * 0.2, muzzle.size * 1.6)}});
        AddKeys(flare, "Pos", {{0, Pair(0, 4)}, {7, Pair(0, 4 + 24 * muzzle.size)}});
        AddKeys(flare, "Color", {{0, Colour(kHotWhite, 255)}, {3, Colour(muzzle.hot, 230)}, {7, Colour(muzzle.cool, 0)}});
        b.AddEmitter("Flare", "Flare").move = Move("Follow");
        AddFlash(b, {.name = "Glow", .from = muzzle.size * 0.8, .to = muzzle.size * 0.4, .life = 6, .phase = 45},
                 {muzzle.hot, muzzle.cool});
        AddBurst(b, {.name = "Cone", .speed = 4.5, .speed_spread = 1.5, .dir_spread = 22, .decel = 0.8,
                     .from = 0.35 * muzzle.size + 0.1, .to = 0.08, .life = 9, .timing = {.num = 5}},
                 {kHotWhite, muzzle.hot});
        AddMade(made, "muzzle flashes", b, missing);
    }
}

// How long the sheets and tests hold a guard that loops.
constexpr int kGuardHeld = 90;

void MakeShieldFlashes(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    const Tint shield{style::kFighterBody, style::kShield};
    {
        EffectBuilder b(shelf, "ShieldF", "The shield taking a hit: a cyan ring that flashes round the fighter with "
                                          "twinkles running along it, and glancing sparks.");
        b.SetEnd(16);
        AddRing(b, {.name = "Ring", .from = 0.42, .to = 0.55, .life = 12}, shield);
        AddFlash(b, {.name = "Glow", .from = 0.9, .to = 1.3, .life = 8, .phase = 43}, {style::kShield, style::kFighterGlow});
        AddSpiral(b, {.name = "Run", .piece = "Twinkle", .from_dist = 30, .to_dist = 34, .angle_speed = 9,
                      .scale = 0.5, .life = 14, .page_frames = 3, .inward = false, .timing = {.num = 4}}, {style::kFighterBody, style::kShield});
        AddBurst(b, {.name = "Glance", .speed = 3, .decel = 0.85, .from = 0.35, .to = 0.1, .life = 10,
                     .timing = {.num = 6}}, shield);
        AddMade(made, "shield flashes", b, missing);
    }
    {
        EffectBuilder b(shelf, "ShieldB", "The shield breaking: a white flash, the cyan ring bursting outward and "
                                          "shards of it tumbling away.");
        b.SetEnd(40);
        AddFlash(b, {.name = "Flash", .from = 1.2, .to = 2.4, .life = 10}, {style::kFighterBody, style::kShield});
        AddRing(b, {.name = "Burst", .from = 0.45, .to = 1.6, .life = 20}, shield);
        AddBurst(b, {.name = "Shards", .piece = "Shard", .speed = 3.5, .speed_spread = 1.5, .decel = 0.95,
                     .gravity = 0.08, .from = 1.2, .to = 0.8, .life = 36, .streak = false, .spin = 12,
                     .page_frames = 3, .timing = {.num = 14}}, shield);
        AddBurst(b, {.name = "Sparks", .speed = 5, .speed_spread = 2, .decel = 0.88, .from = 0.5, .to = 0.1,
                     .life = 16, .timing = {.num = 10}}, shield);
        AddMade(made, "shield flashes", b, missing);
    }
    {
        const Tint guard{style::kEnemyLight, style::kEnemyAccent};
        EffectBuilder b(shelf, "FoeShld", "An enemy's guard, for as long as it is held: an amber ring of 60 pixels pulsing "
                                          "round its owner, with magenta twinkles running along it.");
        b.SetLoop(40, 1);
        ParticleSpec& ring = b.AddSprite("Ring", "Wave", 40);
        ring.loop = true;
        SetLook(ring, "Blend", "ADD");
        SetLook(ring, "Phase", "45");
        AddKeys(ring, "Scale", {{0, Pair(0.94, 0.94)}, {20, Pair(1.0, 1.0)}, {40, Pair(0.94, 0.94)}});
        AddKeys(ring, "Color", {{0, Colour(guard.cool, 150)}, {20, Colour(guard.hot, 230)}, {40, Colour(guard.cool, 150)}});
        b.AddEmitter("Ring", "Ring").move = Move("Follow");
        AddSpiral(b, {.name = "Run", .piece = "Twinkle", .from_dist = 60, .to_dist = 60, .angle_speed = 4, .scale = 0.5,
                      .life = 20, .page_frames = 3, .inward = false, .timing = {.num = 1, .first = 0, .last = 39, .interval = 5}},
                  guard);
        AddMade(made, "shield flashes", b, missing, kGuardHeld);
    }
}

// An enemy's sword, held by its attack: the blade runs from the attack's centre along +y
// for its length and is as wide as its radius twice, its end rounded the way the attack
// measures its hits.
// An enemy's sword as its attack file holds it: the blade's length and half width.
struct SwordSize {
    double length;
    double radius;
};
constexpr SwordSize kFoeSword = {56, 6};
// Relict: ERASE's own sword, the longest blade of the game.
constexpr SwordSize kEraseSword = {150, 10};
// The amber laser body is 22 pixels across inside its outline and 64 along +y at scale 1;
// the round bullet reaches 7.8 pixels to the outside of its outline.
constexpr int kAmber = 1;
constexpr double kBodyWidth = 22;
constexpr double kBodyPiece = 64;
constexpr double kRoundOuter = 7.8;

// An amber Page piece riding on the effect, painted over what lies below with its dark edge.
ParticleSpec& AddAmberPart(EffectBuilder& b, const std::string& name, const std::string& piece, double offset)
{
    ParticleSpec& part = AddRider(b, name, piece, kAmber, offset);
    SetLook(part, "Blend", "ALPHA");
    SetLook(part, "Phase", std::to_string(kDangerPhase + 1));
    return part;
}

void AddSwordBlade(EffectBuilder& b, const SwordSize& size)
{
    ParticleSpec& blade = AddAmberPart(b, "Blade", "LaserB", 0);
    SetCenter(blade, 16, 0);
    AddKey(blade, "Scale", 0, "Scale", Pair(2 * size.radius / kBodyWidth, size.length / kBodyPiece), true);
    const double round = size.radius / kRoundOuter;
    AddKey(AddAmberPart(b, "Tip", "Round", size.length), "Scale", 0, "Scale", Pair(round, round), true);
    AddBeat(b, {.name = "Point", .piece = "Flare", .scale = 0.2, .swell = 1.4, .offset = size.length, .period = 8,
                .phase = kDangerPhase + 2, .low_alpha = 160},
            {kHotWhite, style::kEnemyLight});
}

void AddEnemySword(const PieceShelf& shelf, const std::string& name, const SwordSize& size, std::vector<MadeEffect>& made,
                   std::vector<std::string>& missing)
{
    const std::string length = std::to_string(static_cast<int>(size.length));
    EffectBuilder b(shelf, name, "An enemy's sword, for as long as it is held: an amber blade of " + length +
                                     " pixels with a rounded end twinkling white-hot, in a throbbing amber-red glow, and a magenta hilt.");
    b.SetLoop(40, 1);
    const double reach = size.length / kFoeSword.length;
    AddBeat(b, {.name = "Glow", .scale = 0.6 * std::sqrt(reach), .swell = 1.15, .squash = 2 * std::sqrt(reach), .offset = size.length / 2,
                .period = 20, .phase = kDangerPhase, .low_alpha = 150, .high_alpha = 230},
            {style::kEnemyLight, Between(style::kEnemyLight, style::kEnemyHull, 0.6f)});
    AddSwordBlade(b, size);
    AddBeat(b, {.name = "Hilt", .scale = 0.45 * size.radius / kFoeSword.radius, .swell = 1.2, .period = 20, .phase = kDangerPhase + 2, .low_alpha = 200},
            {style::kEnemyLight, style::kEnemyAccent});
    AddMade(made, "enemy swords", b, missing, kGuardHeld);
}

void MakeEnemySword(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    AddEnemySword(shelf, "FoeSwd", kFoeSword, made, missing);
    AddEnemySword(shelf, "EraSwd", kEraseSword, made, missing);
}

void MakePickUp(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "PickUp", "An item picked up: its green glow drawn in to a point, motes spun outward "
                                     "and twinkles rising and slowing.");
    b.SetEnd(28);
    AddRing(b, {.name = "Pull", .from = 0.45, .to = 0.05, .life = 10}, {style::kFighterBody, kItemGreen});
    AddFlash(b, {.name = "Flash", .from = 0.8, .to = 0.2, .life = 12}, {style::kFighterBody, kItemGreen});
    AddSpiral(b, {.name = "Motes", .from_dist = 4, .to_dist = 30, .angle_speed = 10, .scale = 0.7, .life = 20,
                  .inward = false, .timing = {.num = 6, .first = 4}}, {kItemGreen, style::kFighterBody});
    ParticleSpec& rise = b.AddSprite("Rise", "Twinkle", 24);
    SetLook(rise, "Blend", "ADD");
    SetLook(rise, "Phase", "46");
    AddKeys(rise, "Speed", {{0, Pair(2.5, 2.5)}, {24, Pair(0.2, 0.2)}});
    AddKeys(rise, "Color", {{0, Colour(style::kFighterBody, 255)}, {24, Colour(kItemGreen, 0)}});
    AddKey(rise, "Scale", 0, "Scale", Pair(0.5, 0.5), true);
    AddIndexSteps(rise, 3, 24);
    AppearSpec& up = b.AddEmitter("Rise", "Rise", 3);
    up.first = 2;
    up.last = 8;
    up.interval = 3;
    up.dir_type = "FIX";
    up.move = Move("Velocity");
    up.move.Set("Dir", "180,25").Set("Speed", "2,0.5").Set("PosRange", "6,2");
    AddMade(made, "item pick-up", b, missing);
}

// An enemy shot running out where it is: a dim amber pop and a few specks that cool away.
// Silent, unlike the blade's hit sparks, whose cut sounds only for the blade.
void MakeShotFizzle(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "Fizzle", "An enemy shot running out: a dim amber pop and four specks that cool to "
                                     "magenta and fade; no sound.");
    b.SetEnd(12);
    AddFlash(b, {.name = "Pop", .from = 0.35, .to = 0.6, .life = 8, .phase = 43}, {style::kEnemyLight, style::kEnemyAccent});
    AddBurst(b, {.name = "Specks", .speed = 1.8, .speed_spread = 0.8, .decel = 0.85, .from = 0.3, .to = 0.08,
                 .life = 11, .timing = {.num = 4}}, {style::kEnemyLight, style::kEnemyAccent});
    AddMade(made, "shot fizzle", b, missing);
}

}  // namespace

void MakeImpactFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    MakeHitSparks(shelf, made, missing);
    MakeMuzzleFlashes(shelf, made, missing);
    MakeShieldFlashes(shelf, made, missing);
    MakeEnemySword(shelf, made, missing);
    MakePickUp(shelf, made, missing);
    MakeShotFizzle(shelf, made, missing);
}
