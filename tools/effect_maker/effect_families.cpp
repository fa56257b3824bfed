#include "tools/effect_maker/effect_families.h"

namespace {

// Streak.png, 16 by 32 pixels (made by quill_texture_maker).
ShelfPiece StreakBand()
{
    return {{"Streak", {{"Path", "Data/Texture/Streak.png"}}, {}},
            {"Rect", {{"Name", "Band"}, {"Tex", "Streak"}, {"Rect", "0,0,16,32"}}, {}},
            16,
            32};
}

}  // namespace

bool LoadFamilyShelf(const std::string& data_folder, PieceShelf& shelf)
{
    for (const char* atlas : {"Sparks", "Smoke"}) {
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
    return made;
}
