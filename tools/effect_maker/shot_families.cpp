// The bodies that draw attacks while they fly: bullets of the Bullet atlas, a homing missile
// with its trail and a laser beam. Each is held by its attack, which moves it along: a body
// lies along the effect's local +y, the attack's heading, and lasts as long as the attack.
#include <initializer_list>
#include <utility>

#include "tools/atlas_maker/style.h"
#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {

// How long the sheets and tests hold a body, and how far it flies a frame meanwhile.
constexpr int kHeld = 60;
constexpr double kFlight = 2;

// The bullet atlas's colour indexes.
enum BULLET_COLOUR : int { RED = 0, AMBER = 1, GREEN = 2, CYAN = 3, BLUE = 4, VIOLET = 5 };

// The laser's beam: the body piece runs `kBeamPiece` pixels along +y at scale 1, and the
// attack stretches the particles named "Laser" and "Laser2" by its length / 1000.
constexpr double kBeamLength = 1000;
constexpr double kBeamPiece = 64;

struct BodyLook {
    const char* name;
    const char* about;
    const char* piece;
    int colour;
    double scale;
    double spin;    // degrees a frame; round shapes need none
    double offset;  // along +y, so that a long body covers its capsule
    bool halo;      // an added glow in the fighter's colours
    bool enemy = true;  // an enemy's shot, drawn over what does not hurt
};

// Sizes are chosen against the attack files' radii: the drawn core a little larger than the
// body that hits, the glow well beyond it.
const BodyLook kBodies[] = {
    {"ShotAm", "a plain aimed shot: an amber ball", "Round", AMBER, 1.0, 0, 0, false},
    {"ShotRd", "a fan's shot: a red grain along its flight", "Rice", RED, 1.0, 0, 0, false},
    {"ShotVi", "a curling shot: a violet star that spins", "Star", VIOLET, 0.9, 6, 0, false},
    {"ShotGn", "a piercing needle: long and green", "Needle", GREEN, 1.0, 0, -3, false},
    {"ShotOr", "a heavy shell: a large red orb", "Orb", RED, 0.6, 0, 0, false},
    {"ShotBl", "a splinter: a small blue ball", "Round", BLUE, 0.7, 0, 0, false},
    {"ShotFt", "the fighter's colours: an ice-cyan ring with a white glow", "Ring", CYAN, 1.0, 0, 0, true, false},
};

void MakeBulletBodies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    for (const BodyLook& look : kBodies) {
        const int phase = look.enemy ? kDangerPhase : 49;
        EffectBuilder b(shelf, look.name, std::string("The body of ") + look.about + ", for as long as its attack flies.");
        if (look.halo) {
            ParticleSpec& halo = AddRider(b, "Halo", "Glow", 0);
            SetLook(halo, "Blend", "ADD");
            SetLook(halo, "Phase", std::to_string(phase));
            AddKey(halo, "Scale", 0, "Scale", Pair(0.45, 0.45), true);
            AddKey(halo, "Color", 0, "Color", Colour(style::kFighterGlow, 200), true);
        }
        ParticleSpec& body = AddRider(b, "Body", look.piece, look.colour, look.offset);
        SetLook(body, "Blend", "ALPHA");
        SetLook(body, "Phase", std::to_string(phase + 1));
        if (look.scale != 1)
            AddKey(body, "Scale", 0, "Scale", Pair(look.scale, look.scale), true);
        if (look.spin != 0)
            AddKey(body, "RotSpeed", 0, "RotSpeed", Num(look.spin), true);
        AddMade(made, "bullet bodies", b, missing, kHeld, 0, kFlight);
    }
}

void MakeMissile(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "Missile", "A homing missile, for as long as it flies: an amber shell with a burning "
                                      "tail, an exhaust ribbon and smoke left behind.");
    b.SetLoop(30, 1);
    // Larger than a shot of the same colour, so that it reads as a missile and not a bullet.
    ParticleSpec& flame = AddRider(b, "Flame", "Glow", 0, -15);
    SetLook(flame, "Blend", "ADD");
    SetLook(flame, "Phase", std::to_string(kDangerPhase));
    AddKeys(flame, "Scale", {{0, Pair(0.4, 0.7)}, {3, Pair(0.3, 0.55)}, {6, Pair(0.4, 0.7)}});
    AddKey(flame, "Color", 0, "Color", Colour(style::kEnemyLight, 240), true);
    flame.end = 6;
    flame.loop = true;
    ParticleSpec& exhaust = b.AddTrail("Exhaust", "Band", 0, 14, 2);
    SetLook(exhaust, "Type", "CENTER");
    SetLook(exhaust, "Width", Num(8));
    SetLook(exhaust, "Interval", "2");
    SetLook(exhaust, "Blend", "ADD");
    SetLook(exhaust, "Phase", std::to_string(kDangerPhase));
    SetNodeGradient(exhaust, {{kHotWhite, 255}, {style::kEnemyLight, 190}, {style::kEnemyHull, 0}});
    AppearSpec& tail = b.AddEmitter("Exhaust", "Exhaust");
    tail.move = Move("Follow");
    tail.move.Set("Pos", Pair(0, -14));
    ParticleSpec& shell = AddRider(b, "Shell", "Rice", AMBER, -4);
    SetLook(shell, "Blend", "ALPHA");
    SetLook(shell, "Phase", std::to_string(kDangerPhase + 1));
    AddKey(shell, "Scale", 0, "Scale", Pair(1.25, 1.25), true);
    AddPuffs(b, {.name = "Smoke", .index = 2, .radius = 12, .speed = 0.2, .from = 0.5, .to = 1.5, .rise = 0.01,
                 .life = 30, .alpha = 210, .timing = {.first = 1, .last = 29, .interval = 3}}, {kSmoke, kAsh});
    AddMade(made, "bullet bodies", b, missing, kHeld, 0, kFlight);
}

// One layer of the beam, drawn from the effect's centre along +y for 1000 pixels.
ParticleSpec& AddBeam(EffectBuilder& b, const std::string& name, const char* blend, int phase)
{
    ParticleSpec& beam = AddRider(b, name, "LaserB", VIOLET);
    SetCenter(beam, 16, 0);
    SetLook(beam, "Blend", blend);
    SetLook(beam, "Phase", std::to_string(phase));
    return beam;
}

// Scale keys across the beam (`widths` at their frames), 1000 pixels along it.
void SetBeamWidths(ParticleSpec& beam, std::initializer_list<std::pair<int, double>> widths)
{
    const double along = kBeamLength / kBeamPiece;
    for (const auto& [frame, width] : widths)
        AddKey(beam, "Scale", frame, "Scale", Pair(width, along));
}

void MakeLaser(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    EffectBuilder b(shelf, "Laser", "An enemy's laser, for as long as it burns: a violet beam with a white core "
                                    "and a throbbing outer glow, drawn 1000 pixels long along +y and cut to its "
                                    "length by the attack, a flare at the muzzle and motes thrown forward.");
    b.SetLoop(40, 1);
    // The core, painted over the ground with its dark edge, opens over its first frames
    // instead of popping; a violet glow just round it throbs (wider, the piece's bands show
    // as a hard-edged bar).
    ParticleSpec& core = AddBeam(b, "Laser", "ALPHA", kDangerPhase + 1);
    SetBeamWidths(core, {{0, 0.12}, {6, 0.6}});
    ParticleSpec& glow = AddBeam(b, "Laser2", "ADD", kDangerPhase);
    glow.end = 8;
    glow.loop = true;
    SetBeamWidths(glow, {{0, 0.85}, {4, 1.05}, {8, 0.85}});
    const Rgba violet = style::kBulletColours[VIOLET];
    AddKeys(glow, "Color", {{0, Colour(violet, 90)}, {4, Colour(violet, 40)}, {8, Colour(violet, 90)}});
    ParticleSpec& flare = AddRider(b, "Muzzle", "LaserH", VIOLET);
    flare.end = 10;
    flare.loop = true;
    SetLook(flare, "Blend", "ADD");
    SetLook(flare, "Phase", std::to_string(kDangerPhase + 2));
    AddKeys(flare, "Scale", {{0, Pair(0.9, 0.7)}, {5, Pair(1.1, 0.85)}, {10, Pair(0.9, 0.7)}});
    AddBurst(b, {.name = "Motes", .piece = "Mote", .speed = 3, .speed_spread = 1, .dir_spread = 10, .decel = 0.96,
                 .from = 0.5, .to = 0.1, .life = 16, .timing = {.num = 1, .first = 1, .last = 39, .interval = 3}},
             {style::kWhite, style::kBulletColours[VIOLET]});
    AddMade(made, "laser beams", b, missing, kHeld);
}

}  // namespace

void MakeShotFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    MakeBulletBodies(shelf, made, missing);
    MakeMissile(shelf, made, missing);
    MakeLaser(shelf, made, missing);
}
