#pragma once

#include <string>
#include <vector>

#include "tools/effect_maker/effect_spec.h"
#include "tools/effect_maker/piece_shelf.h"

// One effect the maker writes, with how its sheets and tests play it.
struct MadeEffect {
    std::string family;
    EffectSpec effect;
    int hold = 0;        // a looping effect: how many frames its holder keeps it
    double drift_x = 0;  // how far its holder moves a frame meanwhile
    double drift_y = 0;
};

class EffectBuilder;

// Appends the builder's effect to `made`, the pieces the shelf lacks to `missing`.
void AddMade(std::vector<MadeEffect>& made, const std::string& family, const EffectBuilder& builder,
             std::vector<std::string>& missing, int hold = 0, double drift_x = 0, double drift_y = 0);

// The pieces the families show: those of the particle, bullet and laser atlases under
// DATA_FOLDER/Texture and the trail band. False when an atlas does not read.
bool LoadFamilyShelf(const std::string& data_folder, PieceShelf& shelf);

// The game's effect families, each from its table: hit sparks, explosions, shock-wave
// rings, debris, muzzle flashes, charge-ups, trails, shield flashes, the item pick-up and
// the bodies of bullets, missiles and lasers, in the colours of what they belong to. Pieces the shelf lacks go to `missing`.
std::vector<MadeEffect> MakeEffectFamilies(const PieceShelf& shelf, std::vector<std::string>& missing);

// The families by group, each appending its effects.
void MakeImpactFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing);
void MakeBlastFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing);
void MakeMotionFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing);
void MakeShotFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing);
void MakeSpecialFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing);
// The first area's enemy attacks: the snare.
void MakeFoeFamilies(const PieceShelf& shelf, std::vector<MadeEffect>& made, std::vector<std::string>& missing);
