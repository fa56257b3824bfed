// The game's stage files: everything an action names is there, each practice start is a
// state that tells the score how far the play has come, and together the files use every
// action and condition.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gameplay/enemy/enemy_data.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_resource.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "tests/support/data_file_test.h"

namespace {

struct StageFileCase {
    const char* path;
    std::vector<const char*> starts;  // practice start states
    std::vector<int> arrivals;        // the Arrive of each start state
};

const StageFileCase kStages[] = {
    {"Data/Stage/Ancient.xml", {"Boot", "Area11", "Area12", "Area13"}, {10, 11, 12, 13}},
    {"Data/Stage/Industrial.xml", {"Init", "Area21", "Area22", "Area23"}, {20, 21, 22, 23}},
    {"Data/Stage/Eschata.xml", {"Init", "Area31"}, {30, 31}},
    {"Data/Stage/Relict.xml", {"Init", "Area41", "Area42", "Area43"}, {40, 41, 42, 43}},
    {"Data/Stage/Tutorial.xml", {"Move"}, {}},
};

class StageFiles : public DataFileTest<StageData, StageResource> {
protected:
    StageFiles() : DataFileTest("") {}

    const StageData* LoadGameFile(const std::string& path)
    {
        auto* resource = cache_.LoadOrShare<StageResource>(path);
        if (resource)
            held_.push_back(resource);
        return resource ? resource->Get() : nullptr;
    }
    ~StageFiles() override
    {
        for (Resource* resource : held_)
            resource->Release();
    }

    std::vector<Resource*> held_;
};

bool NamesTelopAction(int type)
{
    return type == STAGE_ACTION_TELOP_TEXT || type == STAGE_ACTION_TELOP_ANIME || type == STAGE_ACTION_TELOP_CLOSE;
}

// What an action names of its file must be there.
void ExpectActionFindsWhatItNames(const StageData& stage, const StageActionData& action)
{
    EXPECT_NE(action.type, STAGE_ACTION_UNKNOWN) << "an unknown action";
    for (const StageCondition& condition : action.conditions) {
        EXPECT_NE(condition.type, STAGE_CONDITION_UNKNOWN) << "an unknown condition";
    }
    switch (action.type) {
    case STAGE_ACTION_ENEMY:
        EXPECT_NE(stage.FindEnemy(action.file_key), nullptr) << "no enemy " << action.file_key.Text();
        break;
    case STAGE_ACTION_EFFECT:
        EXPECT_NE(stage.FindEffect(action.file_key), nullptr) << "no effect " << action.file_key.Text();
        break;
    case STAGE_ACTION_GROUND:
        EXPECT_NE(stage.FindGround(action.file_key), nullptr) << "no ground " << action.file_key.Text();
        break;
    case STAGE_ACTION_CHANGE_STATE:
        EXPECT_NE(stage.FindState(action.name), nullptr) << "no state " << action.name.Text();
        break;
    case STAGE_ACTION_PLAY_BGM:
        EXPECT_TRUE(std::filesystem::exists(action.text)) << action.text;
        break;
    case STAGE_ACTION_TELOP: {
        const TelopData* telop = stage.FindTelop(action.name);
        ASSERT_NE(telop, nullptr) << "no telop " << action.name.Text();
        const SpriteFrameFile* sprite = stage.FindSprite(telop->sprite);
        ASSERT_NE(sprite, nullptr) << "no sprite " << telop->sprite.Text();
        EXPECT_NE(sprite->FindAnime(telop->anime), nullptr) << "no opening " << telop->anime.Text();
        EXPECT_NE(sprite->FindAnime(telop->close_anime), nullptr) << "no closing " << telop->close_anime.Text();
        break;
    }
    default:
        break;
    }
    if (NamesTelopAction(action.type)) {
        const TelopData* telop = stage.FindTelop(action.name);
        ASSERT_NE(telop, nullptr) << "no telop " << action.name.Text();
        const SpriteFrameFile* sprite = stage.FindSprite(telop->sprite);
        ASSERT_NE(sprite, nullptr);
        if (action.type == STAGE_ACTION_TELOP_TEXT) {
            EXPECT_GE(sprite->FindBone(action.key), 0) << "no bone " << action.key.Text();
        }
        if (action.type == STAGE_ACTION_TELOP_ANIME) {
            EXPECT_NE(sprite->FindAnime(action.key), nullptr) << "no animation " << action.key.Text();
        }
    }
}

TEST_F(StageFiles, EveryActionFindsWhatItNamesAndEveryPracticeStartArrives)
{
    for (const StageFileCase& c : kStages) {
        SCOPED_TRACE(c.path);
        const StageData* stage = LoadGameFile(c.path);
        ASSERT_NE(stage, nullptr);
        EXPECT_NE(stage->FindState(stage->root), nullptr) << "no Root";
        if (!stage->init_action.IsZero()) {
            EXPECT_NE(stage->FindState(stage->init_action), nullptr) << "no InitAction state";
        }
        EXPECT_EQ(stage->root, ShortKey(c.starts.front())) << "the first practice start is the Root";
        for (const auto& [name, state] : stage->States())
            for (const StageActionData& action : state->actions) {
                SCOPED_TRACE(name.Text() + " " + StageActionName(action.type));
                ExpectActionFindsWhatItNames(*stage, action);
            }
        for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
            const StageStateData* start = stage->FindState(c.starts[i]);
            ASSERT_NE(start, nullptr) << c.starts[i];
            bool arrives = false;
            for (const StageActionData& action : start->actions)
                arrives = arrives || (action.type == STAGE_ACTION_ARRIVE && action.value == c.arrivals[i] && action.frame == 0);
            EXPECT_TRUE(arrives) << c.starts[i] << " arrives at " << c.arrivals[i] << " at its first frame";
        }
    }
}

TEST_F(StageFiles, EachAreaEndsWithItsResultAndTheLastOneArrivesAtTheEnd)
{
    for (const StageFileCase& c : kStages) {
        SCOPED_TRACE(c.path);
        const StageData* stage = LoadGameFile(c.path);
        ASSERT_NE(stage, nullptr);
        std::set<int> types;
        float last_arrival = 0;
        for (const auto& [name, state] : stage->States())
            for (const StageActionData& action : state->actions) {
                types.insert(action.type);
                if (action.type == STAGE_ACTION_ARRIVE)
                    last_arrival = std::max(last_arrival, action.value);
            }
        EXPECT_EQ(types.count(STAGE_ACTION_END_STAGE), 1u);
        const bool tutorial = c.arrivals.empty();
        EXPECT_EQ(types.count(STAGE_ACTION_RESULT), tutorial ? 0u : 1u);
        if (std::string(c.path) == "Data/Stage/Relict.xml") {
            EXPECT_EQ(last_arrival, 50) << "the whole game is done";
        }
    }
}

TEST_F(StageFiles, TogetherTheFilesUseEveryActionAndCondition)
{
    std::set<int> actions;
    std::set<int> conditions;
    for (const StageFileCase& c : kStages) {
        const StageData* stage = LoadGameFile(c.path);
        ASSERT_NE(stage, nullptr) << c.path;
        for (const auto& [name, state] : stage->States())
            for (const StageActionData& action : state->actions) {
                actions.insert(action.type);
                for (const StageCondition& condition : action.conditions)
                    conditions.insert(condition.type);
            }
    }
    for (int type = 0; type < STAGE_ACTION_UNKNOWN; ++type) {
        EXPECT_EQ(actions.count(type), 1u) << "no stage uses " << StageActionName(type);
    }
    for (int type = 0; type < STAGE_CONDITION_UNKNOWN; ++type) {
        EXPECT_EQ(conditions.count(type), 1u) << "no stage tests " << StageConditionName(type);
    }
}

// The names an enemy file tells the stage, from any of its states.
std::set<ShortKey> StageNoticesOf(const EnemyData& enemy)
{
    std::set<ShortKey> names;
    for (const auto& [name, actions] : enemy.States())
        for (const auto& action : actions)
            if (action->type == ENEMY_ACTION_STAGE_NOTIFY)
                names.insert(action->name);
    return names;
}

// What a stage is told stays until the stage ends, so a name that a state waits for must come
// from an enemy that state spawns and from none that another state spawns: else a later
// boss's caption would close on the name an earlier boss told.
TEST_F(StageFiles, EachNameAStateWaitsForIsToldOnlyByTheEnemiesThatStateSpawns)
{
    for (const StageFileCase& c : kStages) {
        SCOPED_TRACE(c.path);
        const StageData* stage = LoadGameFile(c.path);
        ASSERT_NE(stage, nullptr);
        std::map<ShortKey, std::set<ShortKey>> told_in;  // name -> the states whose enemies tell it
        for (const auto& [state_name, state] : stage->States())
            for (const StageActionData& action : state->actions)
                if (const EnemyData* enemy = action.type == STAGE_ACTION_ENEMY ? stage->FindEnemy(action.file_key) : nullptr)
                    for (const ShortKey& name : StageNoticesOf(*enemy))
                        told_in[name].insert(state_name);
        for (const auto& [state_name, state] : stage->States())
            for (const StageActionData& action : state->actions)
                for (const StageCondition& condition : action.conditions) {
                    if (condition.type != STAGE_CONDITION_NOTIFY)
                        continue;
                    EXPECT_EQ(told_in[condition.name], std::set<ShortKey>{state_name})
                        << state_name.Text() << " waits for " << condition.name.Text();
                }
    }
}

// Area 2 (Arsenal)
// The kinds of enemy a stage fights: the keys of the files its Enemy actions spawn and, through
// their Summon actions, of every child those spawn in turn.
std::set<std::string> KindsFoughtIn(const StageData& stage, std::map<std::string, const EnemyData*>& files)
{
    std::vector<std::pair<std::string, const EnemyData*>> open;
    for (const auto& [name, state] : stage.States())
        for (const StageActionData& action : state->actions)
            if (action.type == STAGE_ACTION_ENEMY)
                if (const EnemyData* enemy = stage.FindEnemy(action.file_key))
                    open.emplace_back(action.file_key.Text(), enemy);
    std::set<std::string> kinds;
    while (!open.empty()) {
        const auto [key, enemy] = open.back();
        open.pop_back();
        if (!kinds.insert(key).second)
            continue;
        files[key] = enemy;
        for (const auto& [name, actions] : enemy->States())
            for (const auto& action : actions)
                if (const EnemySummonData* summon = action->BlockOf<EnemySummonData>())
                    if (const EnemyData* child = enemy->FindChild(summon->child))
                        open.emplace_back(summon->child.Text(), child);
    }
    return kinds;
}

// The life thresholds at which a boss's script moves on.
std::set<float> LifeThresholdsOf(const EnemyData& boss)
{
    std::set<float> thresholds;
    for (const auto& [name, actions] : boss.States())
        for (const auto& action : actions)
            for (const EnemyCondition& condition : action->conditions)
                if (condition.type == ENEMY_CONDITION_LIFE_LESS)
                    thresholds.insert(condition.range.x);
    return thresholds;
}

// The second area fights with kinds of its own, none of the first area's and none of the
// test-grade sketch kinds; each of its two bosses has its gauge, parts it summons that break,
// and moves on at least twice as it is hurt, so that its fight has three phases or more.
TEST_F(StageFiles, TheSecondAreaFightsKindsOfItsOwnAndItsBossesChangeAsTheyAreHurt)
{
    const StageData* area = LoadGameFile("Data/Stage/Industrial.xml");
    const StageData* first = LoadGameFile("Data/Stage/Ancient.xml");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(first, nullptr);
    std::map<std::string, const EnemyData*> files;
    const std::set<std::string> kinds = KindsFoughtIn(*area, files);
    const std::set<std::string> first_kinds = KindsFoughtIn(*first, files);
    const std::set<std::string> sketch = {"Bunker", "Clamp", "Drone", "Keeper", "Knight", "Pod", "Warden", "Sentry"};
    int own = 0, bosses = 0;
    for (const std::string& kind : kinds) {
        EXPECT_EQ(sketch.count(kind), 0u) << kind << " is a sketch kind";
        EXPECT_EQ(first_kinds.count(kind), 0u) << kind << " is fought in the first area";
        const EnemyData& enemy = *files[kind];
        if (!enemy.boss) {
            ++own;
            continue;
        }
        ++bosses;
        EXPECT_GE(LifeThresholdsOf(enemy).size(), 2u) << kind << " moves on fewer than twice as it is hurt";
        std::set<std::string> parts;
        for (const auto& [name, actions] : enemy.States())
            for (const auto& action : actions)
                if (const EnemySummonData* summon = action->BlockOf<EnemySummonData>())
                    parts.insert(summon->child.Text());
        EXPECT_FALSE(parts.empty()) << kind << " has no parts";
    }
    EXPECT_GE(own, 11) << "kinds of the area's own beside its bosses: eight and the bosses' three parts at least";
    EXPECT_EQ(bosses, 2);
}

// The last area's end: the state that clears the game (Arrive 50) is entered only when the
// state that spawns ERASE sees it defeated, and ERASE and the Sacred Keeper each fight to a
// track of their own, apart from the sections' track.
TEST_F(StageFiles, TheGameIsClearedOnlyWhenEraseFallsAndEachBossHasItsOwnTrack)
{
    const StageData* stage = LoadGameFile("Data/Stage/Relict.xml");
    ASSERT_NE(stage, nullptr);
    ShortKey cleared;
    for (const auto& [name, state] : stage->States())
        for (const StageActionData& action : state->actions)
            if (action.type == STAGE_ACTION_ARRIVE && action.value == 50)
                cleared = name;
    ASSERT_FALSE(cleared.IsZero()) << "a state arrives at 50";
    std::map<ShortKey, std::string> tracks;  // state -> the last track it plays
    for (const auto& [name, state] : stage->States()) {
        for (const StageActionData& action : state->actions) {
            if (action.type == STAGE_ACTION_PLAY_BGM)
                tracks[name] = action.text;
            if (action.type != STAGE_ACTION_CHANGE_STATE || !(action.name == cleared))
                continue;
            SCOPED_TRACE(name.Text());
            ASSERT_EQ(action.conditions.size(), 1u);
            EXPECT_EQ(action.conditions[0].type, STAGE_CONDITION_DEFEAT_ENEMY);
            bool spawns_erase = false;
            for (const StageActionData& spawn : state->actions)
                spawns_erase = spawns_erase || (spawn.type == STAGE_ACTION_ENEMY && spawn.name == action.conditions[0].name &&
                                                spawn.file_key == ShortKey("Erase"));
            EXPECT_TRUE(spawns_erase) << "the state that clears the game waits for the fall of the ERASE it spawns";
        }
    }
    EXPECT_EQ(tracks[ShortKey("Init")], "Data/Music/Relict.ogg");
    EXPECT_EQ(tracks[ShortKey("Area42")], "Data/Music/Relict.ogg");
    EXPECT_EQ(tracks[ShortKey("Area41")], "Data/Music/Sanctum.ogg");
    EXPECT_EQ(tracks[ShortKey("Area43")], "Data/Music/FinalBoss.ogg");
}

// The attacks of the states an enemy file's script runs in.
std::set<const AttackData*> AttacksFiredIn(const EnemyData& enemy, const std::vector<const char*>& states)
{
    std::set<const AttackData*> attacks;
    for (const char* state : states)
        if (const EnemyState* actions = enemy.FindState(ShortKey(state)))
            for (const auto& action : *actions)
                if (const EnemyAttackData* attack = action->BlockOf<EnemyAttackData>())
                    if (const AttackData* data = enemy.FindAttack(attack->attack))
                        attacks.insert(data);
    return attacks;
}

// ERASE's memory calls up what the fighter met in every earlier area: its memory states fire
// attack files that the enemies of each earlier stage fire too (files are shared through the
// cache, so one file is one attack).
TEST_F(StageFiles, EraseRemembersAnAttackOfEveryEarlierArea)
{
    const StageData* last = LoadGameFile("Data/Stage/Relict.xml");
    ASSERT_NE(last, nullptr);
    const EnemyData* erase = last->FindEnemy(ShortKey("Erase"));
    ASSERT_NE(erase, nullptr);
    const std::set<const AttackData*> remembered = AttacksFiredIn(*erase, {"Memory", "Forge", "Tidal"});
    for (const char* path : {"Data/Stage/Ancient.xml", "Data/Stage/Industrial.xml", "Data/Stage/Eschata.xml"}) {
        SCOPED_TRACE(path);
        const StageData* earlier = LoadGameFile(path);
        ASSERT_NE(earlier, nullptr);
        std::map<std::string, const EnemyData*> files;
        KindsFoughtIn(*earlier, files);
        std::set<const AttackData*> met;
        for (const auto& [kind, enemy] : files)
            for (const auto& [name, actions] : enemy->States()) {
                const std::string state = name.Text();
                met.merge(AttacksFiredIn(*enemy, {state.c_str()}));
            }
        int shared = 0;
        for (const AttackData* attack : remembered)
            shared += met.count(attack) ? 1 : 0;
        EXPECT_GE(shared, 2) << "ERASE's memory fires at least two of the area's attacks";
    }
}

// The last track a state plays, empty if it plays none.
std::string LastTrackOf(const StageData& stage, const char* state_name)
{
    std::string track;
    for (const auto& [name, state] : stage.States())
        if (name == ShortKey(state_name))
            for (const StageActionData& action : state->actions)
                if (action.type == STAGE_ACTION_PLAY_BGM)
                    track = action.text;
    return track;
}

// Every boss is fought to a track of its own: none is heard in two fights.
TEST_F(StageFiles, EveryBossFightPlaysATrackOfItsOwn)
{
    struct Fight {
        const char* path;
        const char* state;
        const char* track;
    } const fights[] = {
        {"Data/Stage/Ancient.xml", "Area11", "Data/Music/JetKnight.ogg"},
        {"Data/Stage/Ancient.xml", "Area13", "Data/Music/Autha.ogg"},
        {"Data/Stage/Industrial.xml", "Area21", "Data/Music/Foundry.ogg"},
        {"Data/Stage/Industrial.xml", "Area23", "Data/Music/Mainframe.ogg"},
        {"Data/Stage/Eschata.xml", "Area31", "Data/Music/Esperanza.ogg"},
        {"Data/Stage/Relict.xml", "Area41", "Data/Music/Sanctum.ogg"},
        {"Data/Stage/Relict.xml", "Area43", "Data/Music/FinalBoss.ogg"},
    };
    std::set<std::string> heard;
    for (const Fight& fight : fights) {
        SCOPED_TRACE(std::string(fight.path) + " " + fight.state);
        const StageData* stage = LoadGameFile(fight.path);
        ASSERT_NE(stage, nullptr);
        const std::string track = LastTrackOf(*stage, fight.state);
        EXPECT_EQ(track, fight.track);
        EXPECT_TRUE(heard.insert(track).second) << track << " is heard in another boss fight too";
    }
}

}  // namespace
