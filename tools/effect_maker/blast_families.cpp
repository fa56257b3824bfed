// Things blowing up: the explosions of enemies and bosses, the shock-wave rings and the
// debris they throw, in the enemies' crimson, magenta and amber. The larger blasts nest the
// smaller effects (tinted by their particle's colour) instead of repeating them.
#include "tools/atlas_maker/style.h"
#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {


// A nested effect started at the centre or, with a spread, somewhere around it.
void Nest(EffectBuilder& b, const std::string& name, const std::string& file, int end, const Timing& timing,
          double spread = 0, const std::string& colour = "")
{
    // Adds the nested effect from `file` and an emitter of the same name that starts it. The calls
    // below mostly pass the nested effect's own end as `end`, for example 36 for ExpSml and 46 for
    // ShockBs (40 + 6).
    ParticleSpec& nested = b.AddNested(name, file, end);
    // An empty colour leaves the nested effect's own look unchanged.
    if (!colour.empty())
        SetLook(nested, "Color", colour);
    AppearSpec& appear = b.AddEmitter(name, name, timing.num);
    appear.first = timing.first;
    // Raising last to first lets a timing that sets only `first` still emit. For example, {.first
    // = 96} emits at 96 rather than getting a last below its first.
    appear.last = std::max(timing.first, timing.last);
    appear.interval = timing.interval;
    // A nonzero spread gives a position range whose second value is three quarters of the first.
    // For example, the boss's Chain of 70 gives 70 and 52.5.
    if (spread != 0) {
        appear.move = Move("Velocity");
        appear.move.Set("PosRange", Pair(spread, spread * 0.75));
    }
}

// One row of the shock-wave table. `to` is the Wave's final size for AddRing and also sets how far
// the riding streaks reach.
struct RingSize {
    const char* name;
    const char* about;
    double to;
    int life;
    Rgba hot;
    Rgba cool;
    int sparks;  // streaks riding the ring outward
};

const RingSize kRings[] = {
    {"ShockEn", "an enemy's blast: amber at the edge, cooling to crimson", 1.0, 18, style::kEnemyLight, style::kEnemyHull, 0},
    {"ShockOd", "the fighter's overdrive: white and magenta, with streaks riding it outward", 2.2, 26,
     style::kFighterBody, style::kOverdrive, 16},
    {"ShockBs", "a boss's death: wide and slow, amber over magenta", 3.4, 40, style::kEnemyLight, style::kEnemyAccent, 24},
};

// Each ring effect has a Wave, an Echo started 5 frames later at 80% of its size, and streaks when
// the row asks for them. The end of life + 6 leaves room for the Echo, which has the same life but
// starts 5 frames later.
void MakeShockRings(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const RingSize& ring : kRings) {
        EffectBuilder b(shelf, ring.name, std::string("A shock-wave ring of ") + ring.about + "; a fainter ring follows.");
        b.SetEnd(ring.life + 6);
        AddRing(b, {.name = "Wave", .from = 0.12, .to = ring.to, .life = ring.life}, {ring.hot, ring.cool});
        // The Echo starts halfway between hot and cool, so it is dimmer than the Wave from its
        // start.
        AddRing(b, {.name = "Echo", .from = 0.1, .to = ring.to * 0.8, .life = ring.life, .phase = 44,
                    .timing = {.first = 5}}, {Between(ring.hot, ring.cool, 0.5f), ring.cool});
        // Only ShockOd (16) and ShockBs (24) have streaks. Reaching 60 times `to` keeps them just
        // inside the Wave's 64-pixel radius; for ShockBs that is 204.
        if (ring.sparks > 0) {
            // 64 pixels is the Wave piece's outer radius at scale 1.
            AddSpiral(b, {.name = "Ride", .piece = "Spark", .from_dist = 8, .to_dist = 60 * ring.to,
                          .angle_speed = 1, .scale = 0.5, .life = ring.life, .inward = false,
                          .timing = {.num = ring.sparks}},
                      {ring.hot, ring.cool});
        }
        AddMade(made, "shock-wave rings", b, missing);
    }
}

// One row of the debris table: shard count, launch speed, and the number of burning chunks.
struct DebrisSize {
    const char* name;
    const char* about;
    int shards;
    double speed;
    int chunks;  // burning pieces that leave a smoke trail
};

const DebrisSize kDebris[] = {
    {"Debris", "an enemy's hull", 12, 3.0, 0},
    {"DebrisB", "a boss's hull, with burning chunks that trail smoke", 24, 4.0, 6},
};

// A chunk of hull on fire: a fireball that follows it and smoke left where it has been.
EffectBuilder BurningChunk(const PieceShelf& shelf)
{
    // An empty description, since this effect is only used inline within DebrisB.
    EffectBuilder chunk(shelf, "Chunk", "");
    chunk.SetLoop(60, 1);
    AddFlame(chunk, "Fire", 0.4, 1, 6);
    // Trail puffs are emitted every 3 frames across the 60-frame loop, leaving smoke behind the
    // moving chunk.
    AddPuffs(chunk, {.name = "Trail", .radius = 10, .speed = 0.2, .from = 0.6, .to = 1.6, .rise = 0.01, .life = 26,
                     .alpha = 170, .timing = {.first = 1, .last = 59, .interval = 3}}, {kSmoke, kAsh});
    return chunk;
}

void MakeDebris(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    // Torn plates glow hot for a moment before they show their crimson.
    const Tint hull{Between(style::kEnemyHull, style::kEnemyLight, 0.6f), style::kEnemyHullDark};
    for (const DebrisSize& size : kDebris) {
        EffectBuilder b(shelf, size.name, std::string("Debris of ") + size.about +
                                              ": crimson shards that tumble, fall and darken, and embers.");
        b.SetEnd(60);
        // Four page frames match the four-frame Shard strip in the spark atlas. The speed spread
        // is half the speed.
        AddBurst(b, {.name = "Shards", .piece = "Shard", .speed = size.speed, .speed_spread = size.speed / 2,
                     .decel = 0.97, .gravity = 0.12, .from = 1.3, .to = 1.0, .life = 56, .phase = 41, .streak = false,
                     .add = false, .spin = 15, .page_frames = 4, .timing = {.num = size.shards}}, hull);
        // Embers are half as many as shards: 6 for Debris and 12 for DebrisB.
        AddBurst(b, {.name = "Embers", .piece = "Dot", .speed = size.speed * 0.8, .decel = 0.95, .gravity = 0.06,
                     .from = 0.3, .to = 0.05, .life = 30, .streak = false, .timing = {.num = size.shards / 2}},
                 {style::kEnemyLight, style::kEnemyHull});
        // Only DebrisB throws chunks, 6 of them, each an inline BurningChunk with velocity, ended
        // at frame 50.
        if (size.chunks > 0) {
            ParticleSpec& chunk = b.AddInline("Chunk", BurningChunk(shelf), 50);
            SetVelocityBlock(chunk, 0.98, 0.1);
            AppearSpec& throw_out = b.AddEmitter("Chunk", "Chunk", size.chunks);
            throw_out.move = Move("Velocity");
            throw_out.move.Set("Dir", "180,100").Set("Speed", "4,1.5");
        }
        AddMade(made, "debris bursts", b, missing);
    }
}

// An explosion's table: how big its fire is, what it throws, and what it nests.
struct BlastSize {
    // One row of the explosion table. The three rows run from ExpSml to ExpBig, and radius drives
    // most of the other sizes.
    const char* name;
    const char* about;
    double radius;  // of the fireballs' spread, pixels
    int fireballs;  // over three emissions
    int sparks;
    int smoke;
    int life;
    const char* ring;    // a shock-wave ring, or none
    const char* debris;  // a debris burst, or none
};

const BlastSize kBlasts[] = {
    {"ExpSml", "a small enemy", 14, 4, 10, 3, 36, nullptr, nullptr},
    {"ExpMid", "a gunship", 24, 8, 18, 6, 48, "ShockEn", "Debris"},
    {"ExpBig", "a carrier, its blast going off in three bursts", 40, 12, 26, 10, 70, "ShockEn", "Debris"},
};

void AddBlastCore(EffectBuilder& b, const BlastSize& size, int first)
{
    // Scale is 1 at ExpSml's radius of 14. ExpBig's radius of 40 gives about 2.86, so its flash
    // grows from about 2.3 to about 4.3.
    const double scale = size.radius / 14.0;
    AddFlash(b, {.name = "Flash", .from = 0.8 * scale, .to = 1.5 * scale, .life = 10, .timing = {.first = first}},
             {kHotWhite, style::kEnemyLight});
    // Each of the three emissions at first, first + 2 and first + 4 gives fireballs / 3 fireballs,
    // with integer division. ExpSml's 4 therefore gives 1 per emission.
    AddPuffs(b, {.name = "Fire", .fire = true, .radius = size.radius, .speed = size.radius / 18, .from = 1.1,
                 .to = 2.0, .life = 28, .phase = 42, .alpha = 255,
                 .timing = {.num = size.fireballs / 3, .first = first, .last = first + 4, .interval = 2}},
             {style::kFighterBody, style::kEnemyHull});
    // Spark speed grows with radius: ExpSml gets 2 + 14/8 = 3.75 with a spread of 1.5 + 14/16 =
    // 2.375.
    AddBurst(b, {.name = "Sparks", .speed = 2 + size.radius / 8, .speed_spread = 1.5 + size.radius / 16, .decel = 0.9,
                 .gravity = 0.06, .from = 0.5, .to = 0.1, .life = 24,
                 .timing = {.num = size.sparks, .first = first}}, {style::kEnemyLight, style::kEnemyHull});
    // Smoke comes one puff every 2 frames from first + 4, and the last frame is chosen so that
    // `smoke` puffs come out. ExpMid's 6 puffs fall on frames 4, 6 and so on up to 14.
    AddPuffs(b, {.name = "Smoke", .radius = size.radius * 1.2, .speed = size.radius / 30, .from = 0.8, .to = 1.8,
                 .rise = 0.02, .life = size.life - 8, .alpha = 170,
                 .timing = {.num = 1, .first = first + 4, .last = first + 4 + 2 * (size.smoke - 1), .interval = 2}},
             {kSmoke, kAsh});
}

// Makes the three table blasts, then ExpBoss, which nests them.
void MakeExplosions(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const BlastSize& size : kBlasts) {
        EffectBuilder b(shelf, size.name, std::string("The explosion of ") + size.about +
                                              ": a white-hot flash, fireballs that burn out, amber sparks and "
                                              "dark smoke rising.");
        b.SetEnd(size.life);
        AddBlastCore(b, size, 0);
        // ExpSml has no ring and no debris, so it gets only the core.
        if (size.ring != nullptr)
            Nest(b, "Ring", size.ring, 30, {.first = 1});
        if (size.debris != nullptr)
            Nest(b, "Debris", size.debris, 60, {.first = 2});
        // Only ExpBig (radius 40) nests after-blasts: ExpSml at frames 8, 14 and 20, scattered
        // over its own radius.
        if (size.radius > 30)
            Nest(b, "After", "ExpSml", 36, {.num = 1, .first = 8, .last = 20, .interval = 6}, size.radius);
        AddMade(made, "explosions", b, missing);
    }
    EffectBuilder b(shelf, "ExpBoss", "A boss's death: blasts going off all over its hull for a second and a "
                                      "half, then one great blast, a wide ring, a white-out and burning wreckage.");
    b.SetEnd(170);
    // Chain and Pops both fire every 6 frames, 3 frames apart, so medium and small blasts
    // alternate for frames 0 to 87. Each is scattered widely over the hull.
    Nest(b, "Chain", "ExpMid", 48, {.num = 1, .first = 0, .last = 84, .interval = 6}, 70);
    Nest(b, "Pops", "ExpSml", 36, {.num = 1, .first = 3, .last = 87, .interval = 6}, 90);
    // Final, Ring and Wreck start one frame apart, after the chain's last blast. An end of 170
    // covers Final's 70 frames from frame 96.
    Nest(b, "Final", "ExpBig", 70, {.first = 96});
    Nest(b, "Ring", "ShockBs", 46, {.first = 97});
    Nest(b, "Wreck", "DebrisB", 60, {.first = 98});
    // The white-out starts on the same frame as the final blast.
    AddFlash(b, {.name = "White", .from = 3.0, .to = 9.0, .life = 24, .phase = 48, .timing = {.first = 96}},
             {style::kFighterBody, style::kEnemyLight});
    AddPuffs(b, {.name = "Pall", .radius = 80, .speed = 0.6, .from = 0.8, .to = 1.6, .rise = 0.01, .life = 70,
                 .alpha = 150, .timing = {.num = 2, .first = 100, .last = 112, .interval = 4}}, {kSmoke, kAsh});
    AddMade(made, "explosions", b, missing);
}

}  // namespace

// Appends the ring effects, then the debris effects, then the explosions to `made`, in that order.
void MakeBlastFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    MakeShockRings(shelf, made, missing);
    MakeDebris(shelf, made, missing);
    MakeExplosions(shelf, made, missing);
}
