/*
 * Holds the fixed practice rows of the stage select and looks them up by menu item key, or by
 * stage and starting state, and checks a row against the player's progress.
 */
#include "frontend/screen/practice_stage.h"

#include <array>

namespace {

// Each row holds progress, item key, stage, start key, picture piece, caption and name. The last
// two rows are alike except for their item keys.
constexpr std::array<PracticeStage, 16> kPracticeStages{{
    {10, "10", 0, "Boot", 0, "[Ancient]", "Obsidian Ruins."},
    {11, "11", 0, "Area11", 1, "Imperial Guard.", "Knight of Jet."},
    {12, "12", 0, "Area12", 2, "[Ancient]", "Quiescency Street."},
    {13, "13", 0, "Area13", 3, "The Last Empress.", "AUTHA"},
    {20, "20", 1, "Init", 4, "[Industrial]", "Endless Arsenal."},
    {21, "21", 1, "Area21", 5, "Defense Core.", "Gigas Wall."},
    {22, "22", 1, "Area22", 6, "[Industrial]", "Blockade Corridor."},
    {23, "23", 1, "Area23", 7, "Arsenal Transaction\nIntegrate System.", "A.T.I.S."},
    {30, "30", 2, "Init", 8, "[Eschata]", "Dusty Ocean."},
    {31, "31", 2, "Area31", 9, "Exodus Ark.", "Esperanza"},
    {40, "40", 3, "Init", 10, "[Relict]", "Starlight Wreckage."},
    {41, "41", 3, "Area41", 11, "Divine Servant.", "Sacred Keeper"},
    {42, "42", 3, "Area42", 12, "[Relict]", "Eternal Mausoleum."},
    {43, "43", 3, "Area43", 13, "Eternity Sword Incarnation.", "ERASE"},
    {99, "50", 4, "Init", 14, "[Origin]", "Tolvenquist."},
    {99, "51", 4, "Init", 14, "[Origin]", "Tolvenquist."},
}};

}  // namespace

std::span<const PracticeStage> PracticeStages()
{
    return kPracticeStages;
}

const PracticeStage* FindPracticeStage(const ShortKey& item_key)
{
    // Linear search in table order, so the first matching item key wins.
    for (const PracticeStage& row : kPracticeStages) {
        if (row.item_key == item_key)
            return &row;
    }
    return nullptr;
}

ShortKey FindPracticeItemKey(int stage, const ShortKey& start_key)
{
    // No row starts in the zero key, so a practice without one finds none.
    for (const PracticeStage& row : kPracticeStages) {
        // Both the stage and the start key must match. Stage 1 with "Init" finds item "20", and
        // stage 4 with "Init" finds "50" because it comes first.
        if (row.stage == stage && row.start_key == start_key)
            return row.item_key;
    }
    return {};
}

bool IsPracticeStageOpen(const PracticeStage& row, int arrival)
{
    // A row opens once arrival reaches its progress. Arrival 21 opens the row with progress 21 but
    // not the one with progress 22.
    return arrival >= row.progress;
}
