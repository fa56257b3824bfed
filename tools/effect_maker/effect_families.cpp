/*
 * Gathers the family effects. The shelf is filled from four atlases plus the streak band defined
 * here, then each group appends its built effects to one list and collects missing piece names.
 */
#include "tools/effect_maker/effect_families.h"

#include "tools/effect_maker/effect_builder.h"

namespace {

// Streak.png, 16 by 32 pixels (made by quill_texture_maker).
ShelfPiece StreakBand()
{
    // The texture node, the piece on it, then the piece's width and height.
    return {{"Streak", {{"Path", "Data/Texture/Streak.png"}}, {}},
            {"Rect", {{"Name", "Band"}, {"Tex", "Streak"}, {"Rect", "0,0,16,32"}}, {}},
            16,
            32};
}

}  // namespace

void AddMade(std::vector<MadeEffect>& made, const std::string& family, const EffectBuilder& builder,
             std::vector<std::string>& missing, int hold, double drift_x, double drift_y)
{
    // Building here means later changes to the builder do not reach `made`.
    made.push_back({family, builder.Build(missing), hold, drift_x, drift_y});
}

bool LoadFamilyShelf(const std::string& data_folder, PieceShelf& shelf)
{
    for (const char* atlas : {"Sparks", "Smoke", "Bullet", "Laser"}) {
        // The first atlas that fails stops loading, and the band is not added.
        if (!shelf.LoadAtlas(data_folder, atlas))
            return false;
    }
    shelf.Add("Band", StreakBand());
    return true;
}

std::vector<MadeEffect> MakeEffectFamilies(const PieceShelf& shelf, std::vector<std::string>& missing)
{
    std::vector<MadeEffect> made;
    MakeImpactFamilies(shelf, made, missing);
    MakeBlastFamilies(shelf, made, missing);
    MakeMotionFamilies(shelf, made, missing);
    MakeShotFamilies(shelf, made, missing);
    MakeSpecialFamilies(shelf, made, missing);
    MakeFoeFamilies(shelf, made, missing);
    return made;
}
