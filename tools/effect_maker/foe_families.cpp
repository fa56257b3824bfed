// The effects of the first area's own enemy attacks: the snare a snarer lays.
#include "tools/atlas_maker/style.h"
#include "tools/effect_maker/effect_families.h"
#include "tools/effect_maker/effect_recipes.h"

namespace {

// A snare waits where it was laid for up to 150 frames.
constexpr int kSnareHeld = 150;
// The Wave piece's ring sits 60 pixels out at scale 1.
constexpr double kWaveRadius = 60;
// The ring's radius in pixels; dividing it by kWaveRadius gives the Wave piece's scale, 40 / 60 ≈
// 0.667, and the barbs run at this same distance.
constexpr double kSnareRadius = 40;

void MakeSnare(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    const Tint snare{style::kWarning, style::kEnemyHull};
    EffectBuilder b(shelf, "Snare", "An enemy's snare, for as long as it is laid: a red ring of 40 pixels beating fast "
                                   "over a faint fill, with red-hot barbs running round it against the clock.");
    // A 24-frame loop, the same length as the ring's life and its last keys, so the beat closes
    // where it began.
    b.SetLoop(24, 1);
    const double scale = kSnareRadius / kWaveRadius;
    ParticleSpec& ring = b.AddSprite("Ring", "Wave", 24);
    ring.loop = true;
    SetLook(ring, "Blend", "ADD");
    SetLook(ring, "Phase", std::to_string(kDangerPhase + 1));
    // At scale ≈ 0.667 the ring breathes from 0.96 of 40 pixels, about 38.4, at frames 0 and 24 to
    // the full 40 at frame 12.
    AddKeys(ring, "Scale", {{0, Pair(scale * 0.96, scale * 0.96)}, {12, Pair(scale, scale)}, {24, Pair(scale * 0.96, scale * 0.96)}});
    AddKeys(ring, "Color", {{0, Colour(snare.cool, 170)}, {12, Colour(snare.hot, 255)}, {24, Colour(snare.cool, 170)}});
    b.AddEmitter("Ring", "Ring").move = Move("Follow");
    AddBeat(b, {.name = "Fill", .scale = scale * 1.6, .swell = 1.05, .period = 24, .phase = kDangerPhase, .low_alpha = 40,
                .high_alpha = 70},
            {snare.hot, snare.cool});
    // One barb is born every 2 frames over frames 0 to 23; from_dist equals to_dist, so they hold
    // at the ring's 40 pixels, and the negative angle_speed turns them the opposite way to the
    // positive spirals.
    AddSpiral(b, {.name = "Barbs", .piece = "Twinkle", .from_dist = kSnareRadius, .to_dist = kSnareRadius,
                  .angle_speed = -5, .scale = 0.8, .life = 18, .page_frames = 3, .inward = false,
                  .timing = {.num = 1, .first = 0, .last = 23, .interval = 2}},
              {kHotWhite, style::kWarning});
    // Held for kSnareHeld, 150 frames, against the 24-frame loop.
    AddMade(made, "enemy snares", b, missing, kSnareHeld);
}

}  // namespace

void MakeFoeFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing)
{
    // The snare is the only family made here; it appends to made and missing like the others.
    MakeSnare(shelf, made, missing);
}
