/*
 * Checks the table of practice rows and its three lookups: which rows a given arrival opens, the
 * row found for an item key, and the item key found for a stage and start key.
 */
#include "frontend/screen/practice_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the item keys of the rows IsPracticeStageOpen accepts, in table order, so each
// expectation also checks order.
std::vector<std::string> OpenItems(int arrival)
{
    std::vector<std::string> open;
    for (const PracticeStage& row : PracticeStages()) {
        if (IsPracticeStageOpen(row, arrival))
            open.push_back(row.item_key.Text());
    }
    return open;
}

using Keys = std::vector<std::string>;

TEST(PracticeStage, ArrivalOpensTheRowsReached)
{
    struct Case {
        int arrival;
        Keys open;
    };
    // In these cases a row opens when its item key, read as a number, is at most the arrival:
    // arrival 0 opens nothing, and 21 opens 10 to 13, 20 and 21. Rows 50 and 51 stay closed even
    // at 98.
    const Case cases[] = {
        {0, {}},
        {10, {"10"}},
        {21, {"10", "11", "12", "13", "20", "21"}},
        {43, {"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "40", "41", "42", "43"}},
        {50, {"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "40", "41", "42", "43"}},
        {98, {"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "40", "41", "42", "43"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenItems(c.arrival), c.open) << "Arrival " << c.arrival;
}

TEST(PracticeStage, TableListsSixteenRowsInPageOrder)
{
    Keys keys;
    for (const PracticeStage& row : PracticeStages())
        keys.push_back(row.item_key.Text());
    EXPECT_EQ(keys, (Keys{"10", "11", "12", "13", "20", "21", "22", "23", "30", "31", "40", "41", "42",
                          "43", "50", "51"}));
}

TEST(PracticeStage, FindsTheRowOfAnItemKey)
{
    struct Case {
        const char* item;
        int stage;
        const char* start;
        int picture;
        std::string caption;
        std::string name;
    };
    // Captions may hold a newline, as row 23 does, and are compared as whole strings.
    const Case cases[] = {
        {"10", 0, "Boot", 0, "[Ancient]", "Obsidian Ruins."},
        {"13", 0, "Area13", 3, "The Last Empress.", "AUTHA"},
        {"20", 1, "Init", 4, "[Industrial]", "Endless Arsenal."},
        {"23", 1, "Area23", 7, "Arsenal Transaction\nIntegrate System.", "A.T.I.S."},
        {"31", 2, "Area31", 9, "Exodus Ark.", "Esperanza"},
        {"43", 3, "Area43", 13, "Eternity Sword Incarnation.", "ERASE"},
        {"51", 4, "Init", 14, "[Origin]", "Tolvenquist."},
    };
    for (const Case& c : cases) {
        const PracticeStage* row = FindPracticeStage(c.item);
        ASSERT_NE(row, nullptr) << c.item;
        EXPECT_EQ(row->stage, c.stage) << c.item;
        EXPECT_EQ(row->start_key, ShortKey(c.start)) << c.item;
        EXPECT_EQ(row->picture, c.picture) << c.item;
        EXPECT_EQ(row->caption, c.caption) << c.item;
        EXPECT_EQ(row->name, c.name) << c.item;
    }
    // "Boot" is a start key and "14" falls between rows, so lookup goes by item key alone and both
    // give null.
    for (const char* missing : {"", "14", "Start", "Boot"})
        EXPECT_EQ(FindPracticeStage(missing), nullptr) << '"' << missing << '"';
}

TEST(PracticeStage, FindsTheItemKeyOfAStageAndStartKey)
{
    struct Case {
        int stage;
        const char* start;
        const char* item;
    };
    // Stage 4 has two rows that start at "Init", and the expected "50" pins that the earlier row
    // wins. A start key of another stage, an unknown or negative stage, or an empty start key
    // gives an empty ShortKey.
    const Case cases[] = {
        {0, "Boot", "10"},
        {0, "Area12", "12"},
        {1, "Init", "20"},
        {1, "Area22", "22"},
        {2, "Init", "30"},
        {3, "Area43", "43"},
        {4, "Init", "50"},      // the first of the two rows of that start
        {0, "Init", ""},        // that state belongs to another stage
        {1, "Area12", ""},
        {5, "Init", ""},
        {0, "", ""},            // no start key: nothing to find
        {-1, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindPracticeItemKey(c.stage, c.start), ShortKey(c.item)) << c.stage << " " << c.start;
}

}  // namespace
