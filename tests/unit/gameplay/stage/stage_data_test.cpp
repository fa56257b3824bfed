/*
 * Tests how StageData reads a stage XML file. Each action element becomes a typed action whose
 * fields come from its attributes, and Condition children become its conditions. The Stage, State
 * and Telop lists fill the stage values and lookup tables, and the file lists load their files
 * through the cache. The fixture parses text directly or writes and loads files. The later tests
 * cover missing files, files without top-level lists, and files whose contents pass the cost
 * budget. Several expectations show keys cut to their first seven characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/angle.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_resource.h"
#include "presentation/resource/resource_kind.h"
#include "tests/support/data_file_test.h"

namespace {

class StageFile : public DataFileTest<StageData, StageResource> {
protected:
    StageFile() : DataFileTest("") {}

    // The first action of the state Main of a file whose Main holds the text.
    const StageActionData& ActionOf(const std::string& action)
    {
        // The text is wrapped as the only state Main of a State list, so each case parses as a
        // whole file. parsed_ owns the result, so the returned reference is valid only until the
        // next call replaces it.
        parsed_ = Parse("<State><S Name=\"Main\">" + action + "</S></State>");
        const StageStateData* main = parsed_->FindState("Main");
        EXPECT_NE(main, nullptr);
        EXPECT_FALSE(main->actions.empty());
        return main->actions.front();
    }

    // Holds the latest parse so the reference ActionOf returns outlives the call.
    std::unique_ptr<StageData> parsed_;
};

TEST_F(StageFile, ActionsTakeTheirTypeFromTheElementAndTheirFieldsFromTheirAttributes)
{
    // value holds the numeric field a type reads (Vol, Time, Intp, Num, Param, or 1 for a true
    // flag), and rot is in radians.
    struct Case {
        const char* xml;
        int type;
        int frame;
        float value;
        const char* file_key;
        const char* key;
        const char* text;
        Vec2 pos;
        float rot;
    };
    // Element names match regardless of case (enemy, STOPBGM). Keys keep seven characters:
    // Data/Enemy/Keeper.xml gives Data/En and ExpBigger gives ExpBigg. Rot in degrees wraps into
    // radians in [0, 2π), so -90 gives 3π/2 and 450 gives π/2. Intp 7.9 truncates to 7, and a flag
    // reads 1 for true or TRUE but 0 for yes. Attributes a type does not read, such as STOPBGM's
    // Time, stay at their defaults, PlayerAction stores Dir rather than Pos, and an unknown
    // element still keeps its Frame.
    const Case cases[] = {
        {R"(<enemy Frame="5" Name="Boss" Enemy="Data/Enemy/Keeper.xml" Pos="1,2" Rot="-90" />)", STAGE_ACTION_ENEMY, 5, 0,
         "Data/En", "", "", {1, 2}, 3 * kPi / 2},
        {R"(<Enemy Enemy="Keeper" />)", STAGE_ACTION_ENEMY, -1, 0, "Keeper", "", "", {}, 0},
        {R"(<Effect Effect="ExpBigger" Rot="450" />)", STAGE_ACTION_EFFECT, -1, 0, "ExpBigg", "", "", {}, kPi / 2},
        {R"(<Ground Ground="Wall" Pos="3,4" NoStart="TRUE" />)", STAGE_ACTION_GROUND, -1, 1, "Wall", "", "", {3, 4}, 0},
        {R"(<PlayBGM Path="tests/fixtures/data/Music/Stage.ogg" Vol="0.5" />)", STAGE_ACTION_PLAY_BGM, -1, 0.5f, "", "",
         "tests/fixtures/data/Music/Stage.ogg", {}, 0},
        {R"(<FadeBGM Time="30.5" />)", STAGE_ACTION_FADE_BGM, -1, 30.5f, "", "", "", {}, 0},
        {R"(<TelopText Bone="Caption" Text="[[Blade]] strikes" />)", STAGE_ACTION_TELOP_TEXT, -1, 0, "", "Caption",
         "[[Blade]] strikes", {}, 0},
        {R"(<TelopAnime Anime="Flash" Intp="7.9" />)", STAGE_ACTION_TELOP_ANIME, -1, 7, "", "Flash", "", {}, 0},
        {R"(<PlayerAnime Anime="Win" Intp="4" />)", STAGE_ACTION_PLAYER_ANIME, -1, 4, "", "Win", "", {}, 0},
        {R"(<GroundAnime Anime="Open" NoWait="true" />)", STAGE_ACTION_GROUND_ANIME, -1, 1, "", "Open", "", {}, 0},
        {R"(<EnemyChild Child="Wing" />)", STAGE_ACTION_ENEMY_CHILD, -1, 0, "", "Wing", "", {}, 0},
        {R"(<EnemyNotify Param="Wake" />)", STAGE_ACTION_ENEMY_NOTIFY, -1, 0, "", "Wake", "", {}, 0},
        {R"(<PlayerPos Pos="0,300" Time="30" />)", STAGE_ACTION_PLAYER_POS, -1, 30, "", "", "", {0, 300}, 0},
        {R"(<PlayerAction Dir="1,-1" Pos="9,9" />)", STAGE_ACTION_PLAYER_ACTION, -1, 0, "", "", "", {1, -1}, 0},
        {R"(<PlayerMove Flag="true" />)", STAGE_ACTION_PLAYER_MOVE, -1, 1, "", "", "", {}, 0},
        {R"(<PlayerAttack Flag="yes" />)", STAGE_ACTION_PLAYER_ATTACK, -1, 0, "", "", "", {}, 0},
        {R"(<PlayerLock Flag="true" />)", STAGE_ACTION_PLAYER_LOCK, -1, 1, "", "", "", {}, 0},
        {R"(<PlayerIndicate Flag="true" />)", STAGE_ACTION_PLAYER_INDICATE, -1, 1, "", "", "", {}, 0},
        {R"(<LockScore Time="120" />)", STAGE_ACTION_LOCK_SCORE, -1, 120, "", "", "", {}, 0},
        {R"(<Loop Time="12" />)", STAGE_ACTION_LOOP, -1, 12, "", "", "", {}, 0},
        {R"(<Item Pos="5,6" Num="8" />)", STAGE_ACTION_ITEM, -1, 8, "", "", "", {5, 6}, 0},
        {R"(<Arrive Param="43" />)", STAGE_ACTION_ARRIVE, -1, 43, "", "", "", {}, 0},
        {R"(<STOPBGM Time="9" />)", STAGE_ACTION_STOP_BGM, -1, 0, "", "", "", {}, 0},
        {R"(<TelopClose />)", STAGE_ACTION_TELOP_CLOSE, -1, 0, "", "", "", {}, 0},
        {R"(<GroundEnd />)", STAGE_ACTION_GROUND_END, -1, 0, "", "", "", {}, 0},
        {R"(<DestroyEnemyAll />)", STAGE_ACTION_DESTROY_ENEMY_ALL, -1, 0, "", "", "", {}, 0},
        {R"(<EraseEnemy />)", STAGE_ACTION_ERASE_ENEMY, -1, 0, "", "", "", {}, 0},
        {R"(<EraseEnemyAll />)", STAGE_ACTION_ERASE_ENEMY_ALL, -1, 0, "", "", "", {}, 0},
        {R"(<EraseGround />)", STAGE_ACTION_ERASE_GROUND, -1, 0, "", "", "", {}, 0},
        {R"(<EraseGroundAll />)", STAGE_ACTION_ERASE_GROUND_ALL, -1, 0, "", "", "", {}, 0},
        {R"(<Result />)", STAGE_ACTION_RESULT, -1, 0, "", "", "", {}, 0},
        {R"(<ChangePlayer />)", STAGE_ACTION_CHANGE_PLAYER, -1, 0, "", "", "", {}, 0},
        {R"(<ChangeState />)", STAGE_ACTION_CHANGE_STATE, -1, 0, "", "", "", {}, 0},
        {R"(<EndStage />)", STAGE_ACTION_END_STAGE, -1, 0, "", "", "", {}, 0},
        {R"(<Telop Pos="1,1" Rot="180" />)", STAGE_ACTION_TELOP, -1, 0, "", "", "", {1, 1}, kPi},
        {R"(<Explode Frame="2" Time="5" />)", STAGE_ACTION_UNKNOWN, 2, 0, "", "", "", {}, 0},
        {R"(<EnemyX />)", STAGE_ACTION_UNKNOWN, -1, 0, "", "", "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const StageActionData& action = ActionOf(c.xml);
        EXPECT_EQ(action.type, c.type);
        EXPECT_EQ(action.frame, c.frame);
        EXPECT_FLOAT_EQ(action.value, c.value);
        EXPECT_EQ(action.file_key, ShortKey(c.file_key));
        EXPECT_EQ(action.key, ShortKey(c.key));
        EXPECT_EQ(action.text, c.text);
        EXPECT_EQ(action.pos, c.pos);
        // A tolerance is needed because degrees converted to float radians do not land exactly on
        // multiples of kPi.
        EXPECT_NEAR(action.rot, c.rot, 1e-5);
    }
}

TEST_F(StageFile, ConditionsAreTheChildrenNamedConditionInTheirFirstSevenLetters)
{
    // Only elements named Condition or Conditions count, so the lowercase condition and Other are
    // skipped and four remain. Type text ignores case (endstate), and an unrecognised type still
    // keeps its Param of -4.
    const StageActionData& action = ActionOf(R"(<Zap Name="Z">
        <Condition Type="DefeatEnemy" Name="BossLonger" Param="3" />
        <Conditions Type="endstate" />
        <condition Type="Notify" />
        <Other Type="Notify" />
        <Condition Type="Unheard" Param="-4" />
        <Condition Type="PlayerState" Name="Dash" /></Zap>)");
    EXPECT_EQ(action.type, STAGE_ACTION_UNKNOWN) << "an unknown action keeps its conditions";
    ASSERT_EQ(action.conditions.size(), 4u);
    EXPECT_EQ(action.conditions[0].type, STAGE_CONDITION_DEFEAT_ENEMY);
    EXPECT_EQ(action.conditions[0].name, ShortKey("BossLon"));
    EXPECT_EQ(action.conditions[0].param, 3);
    EXPECT_EQ(action.conditions[1].type, STAGE_CONDITION_END_STATE) << "types ignore case";
    EXPECT_EQ(action.conditions[2].type, STAGE_CONDITION_UNKNOWN);
    EXPECT_EQ(action.conditions[2].param, -4);
    EXPECT_EQ(action.conditions[3].type, STAGE_CONDITION_PLAYER_STATE);
    // The names must stay in the order of the condition enum, because the loop below uses each
    // index as the expected type.
    const char* names[] = {"DefeatEnemy", "DefeatEnemyAll", "EmptyEnemy", "EmptyGround", "EndTelop", "EndGroundAnime",
                           "StateFrame", "StageFrame", "PlayerState", "Notify", "EndState"};
    for (int type = 0; type < STAGE_CONDITION_UNKNOWN; ++type) {
        const StageActionData& named =
            ActionOf(std::string("<Zap><Condition Type=\"") + names[type] + "\" /></Zap>");
        ASSERT_EQ(named.conditions.size(), 1u);
        EXPECT_EQ(named.conditions[0].type, type) << names[type];
    }
}

TEST_F(StageFile, StageValuesStatesInOrderAndTheFirstOfARepeatedNameWins)
{
    // Of the two states named Area11, the first keeps its Arrive and EndStage and the second's
    // Result is dropped. That leaves two states, with the empty Boot counted. Likewise the first
    // telop named Title is kept over B's.
    const auto data = Parse(R"(<Stage Time="3600" Root="Area11" InitAction="Boot" />
        <State><S Name="Area11"><Arrive Param="11" /><EndStage /></S><S Name="Area11"><Result /></S>
               <S Name="Boot" /></State>
        <Telop><A Name="Title" Sprite="Telop" Anime="Open" CloseAnime="Close" Skip="true" SkipTime="30" Time="200" />
               <B Name="Title" Sprite="Other" /><C Name="Plain" /></Telop>)");
    EXPECT_EQ(data->time, 3600);
    EXPECT_EQ(data->root, ShortKey("Area11"));
    EXPECT_EQ(data->init_action, ShortKey("Boot"));
    ASSERT_EQ(data->States().size(), 2u);
    const StageStateData* area = data->FindState("Area11");
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->actions.size(), 2u);
    EXPECT_EQ(area->actions[0].type, STAGE_ACTION_ARRIVE);
    EXPECT_EQ(area->actions[1].type, STAGE_ACTION_END_STAGE);
    EXPECT_EQ(data->FindState("Nowhere"), nullptr);
    const TelopData* title = data->FindTelop("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sprite, ShortKey("Telop"));
    EXPECT_EQ(title->anime, ShortKey("Open"));
    EXPECT_EQ(title->close_anime, ShortKey("Close"));
    EXPECT_TRUE(title->skip);
    EXPECT_EQ(title->skip_time, 30);
    EXPECT_EQ(title->time, 200);
    EXPECT_TRUE(title->anime_end_close) << "on unless given otherwise";
    const TelopData* plain = data->FindTelop("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->skip);
    EXPECT_TRUE(plain->anime_end_close);
}

TEST_F(StageFile, AnInlineTelopIsDefinedOnlyWhenTheListLacksItsName)
{
    // The inline Telop named Listed leaves the listed definition untouched. The first inline
    // Inline defines that telop, and the later one with sprite Later does not replace it.
    const auto data = Parse(R"(<Telop><A Name="Listed" Sprite="Telop" Anime="Open" /></Telop>
        <State><S Name="Main"><Telop Name="Listed" Sprite="Mine" Anime="Mine" />
            <Telop Name="Inline" Sprite="Mine" Anime="Mine" AnimeEndClose="false" Time="9" />
            <Telop Name="Inline" Sprite="Later" /></S></State>)");
    EXPECT_EQ(data->FindTelop("Listed")->sprite, ShortKey("Telop"));
    EXPECT_EQ(data->FindTelop("Listed")->anime, ShortKey("Open"));
    const TelopData* inline_telop = data->FindTelop("Inline");
    ASSERT_NE(inline_telop, nullptr);
    EXPECT_EQ(inline_telop->sprite, ShortKey("Mine"));
    EXPECT_FALSE(inline_telop->anime_end_close);
    EXPECT_EQ(inline_telop->time, 9);
}

TEST_F(StageFile, ListsLoadTheirFilesUnderTheirKeysAndAMissingFileLeavesNoKey)
{
    // List entries are found by their file's name without folder or extension, cut to seven
    // characters, so RigSpark.xml gives RigSpar. B's file does not load, so no key Missing is
    // added. Of the two Wall grounds only the first is kept, and the second's sprite never reaches
    // the cache.
    const StageData* data = LoadFile("Lists.xml", R"(
        <Enemy><A Path="Data/Enemy/Drone.xml" /><B Path="Data/Enemy/Missing.xml" /><C Path="" /></Enemy>
        <Sprite><A Path="tests/fixtures/data/Sprite/TestRig.xml" /></Sprite>
        <Effect><A Path="tests/fixtures/data/Effect/RigSpark.xml" /></Effect>
        <Ground><W Name="Wall" Sprite="tests/fixtures/data/Sprite/TestRig.xml" Time="5" />
                <W Name="Wall" Sprite="Data/Sprite/Gate.xml" Time="9" /></Ground>)");
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->FindEnemy("Drone"), nullptr);
    EXPECT_EQ(data->FindEnemy("Missing"), nullptr);
    EXPECT_NE(data->FindSprite("TestRig"), nullptr);
    EXPECT_NE(data->FindEffect("RigSpar"), nullptr);
    EXPECT_EQ(data->FindEffect("Absent"), nullptr);
    ASSERT_NE(data->FindGround("Wall"), nullptr);
    EXPECT_EQ(data->FindGround("Wall")->time, 5) << "the first definition wins";
    EXPECT_EQ(cache_.Find(RESOURCE_SPRITE_FRAME, "Gate"), nullptr) << "the second one loads nothing";
    EXPECT_EQ(data->FindGround("Other"), nullptr);
}

TEST_F(StageFile, AnUnreadableFileLoadsNothing)
{
    StageData data;
    // A direct Load of a missing path returns false and leaves no states, and the fixture's Load
    // reports the same failure as nullptr.
    EXPECT_FALSE(data.Load(PathOf("Absent.xml"), cache_));
    EXPECT_TRUE(data.States().empty());
    EXPECT_EQ(Load("Absent.xml"), nullptr);
}

// The lists stand at the top level of the file, after any declaration or comment; a file
// that wraps them in a root of its own reads as an empty stage, and says so.
TEST_F(StageFile, TheListsAreReadAtTheTopLevelAndAFileWithoutThemLogsIt)
{
    struct Case {
        const char* what;
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"at the top level", R"(<?xml version="1.0"?><!-- a stage --><Stage Root="Main" /><State><A Name="Main" /></State>)",
         true},
        {"only a State list", R"(<State><A Name="Main" /></State>)", true},
        {"wrapped in a root", R"(<StageFile><Stage Root="Main" /><State><A Name="Main" /></State></StageFile>)", false},
        {"nothing at all", "", false},
    };
    // Each case writes a file of its own name so the log check can look for that name. Only the
    // log text added since before is searched.
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Top" + std::to_string(file++) + ".xml";
        WriteFile(PathOf(name), c.text);
        const std::string before = LogText();
        StageData data;
        // A readable file without top-level lists still loads. The failure shows only as the
        // missing Main state and a log line naming the file.
        EXPECT_TRUE(data.Load(PathOf(name), cache_)) << "a file that can be read loads";
        EXPECT_EQ(data.FindState("Main") != nullptr, c.read);
        const std::string logged = LogText().substr(before.size());
        EXPECT_EQ(logged.find(name) != std::string::npos, !c.read) << logged;
    }
}

TEST_F(StageFile, WhatAFileMakesIsBoundedByItsCostWithOneLogLine)
{
    // Builds 400 states of 100 actions, each with one condition, followed by 100 telops, far more
    // than the budget allows.
    std::string states = "<State>";
    for (int s = 0; s < 400; ++s) {
        states += "<S Name=\"S" + std::to_string(s) + "\">";
        for (int a = 0; a < 100; ++a)
            states += R"(<Arrive><Condition Type="Notify" /></Arrive>)";
        states += "</S>";
    }
    states += "</State><Telop>";
    for (int t = 0; t < 100; ++t)
        states += "<T Name=\"T" + std::to_string(t) + "\" />";
    states += "</Telop>";
    const StageData* data = LoadFile("Costly.xml", states);
    ASSERT_NE(data, nullptr);
    // Items past the budget are refused, so the cost ends at kMaxCost or within three units below
    // it. The action count then falls between 32000 and 33000 instead of reaching 40000.
    EXPECT_LE(data->GetCost(), StageData::kMaxCost);
    EXPECT_GT(data->GetCost(), StageData::kMaxCost - 3);
    std::size_t actions = 0;
    for (const auto& [name, state] : data->States())
        actions += state->actions.size();
    EXPECT_LT(actions, 33000u) << "refused past the budget";
    EXPECT_GT(actions, 32000u);
    EXPECT_EQ(data->Telops().size(), 100u) << "the telop list is read before the states";
    // The warning is written once however many items are refused, and it names the file.
    const std::string log = LogText();
    const std::string line = "makes more than it may";
    ASSERT_NE(log.find(line), std::string::npos);
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
    EXPECT_NE(log.find("Costly.xml"), std::string::npos) << "the line names the file";

    // The 65536-character text alone accounts for 1024 units, so a long text is charged by its
    // size rather than as a single item.
    const StageData* texts = LoadFile("Texts.xml", "<State><S Name=\"Main\"><TelopText Text=\"" +
                                                      std::string(64 * 1024, 'x') + "\" /><Arrive /></S></State>");
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetCost(), 1 + 1 + 1024 + 1) << "a text pays by its length";
}

}  // namespace
