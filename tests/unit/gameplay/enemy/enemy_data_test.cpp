/*
 * Tests that reading an enemy XML file into EnemyData gives the expected defaults, body values,
 * states, aliases, actions, conditions, targets and loaded file lists. Each test builds its input
 * through the DataFileTest fixture. Parse reads a body of top-level elements, LoadFile or Write
 * plus Load put a file on disk and load it through cache_, and FirstAction picks the first action
 * of a named state. Table-driven tests loop over Case arrays under SCOPED_TRACE, so a failure
 * names the input text. Names kept as ShortKey are cut to seven characters, and many expectations
 * depend on that: "OpenTheGate" is stored as "OpenThe" and "Straight" as "Straigh".
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_resource.h"
#include "tests/support/data_file_test.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/temporary_folder.h"

namespace {

// Multiplying a degree literal by this gives the radians the parser stores, so 90 * kDeg is what
// Rot Speed="90" must produce.
constexpr float kDeg = kDegreesToRadians;

// Ties the shared data-file fixture to EnemyData and EnemyResource, which gives these tests Parse,
// Load, LoadFile, Write, PathOf, LogText and cache_.
class EnemyFile : public DataFileTest<EnemyData, EnemyResource> {
protected:
    EnemyFile() : DataFileTest("EnemyFile") {}
};

// Returns the front action of the named state. If the state is missing or has no actions, it
// records a non-fatal failure and returns a default action, so the caller never dereferences null
// and the test goes on to its other checks.
const EnemyActionData& FirstAction(const EnemyData& data, const char* state)
{
    const EnemyState* actions = data.FindState(state);
    if (!actions || actions->empty()) {
        ADD_FAILURE() << "no action in state " << state;
        // Static, so the returned reference is still valid after the function returns.
        static const EnemyActionData none;
        return none;
    }
    return *actions->front();
}

// Whether an Enemy element exists decides the defaults. With no element, repulse is true and the
// dead colour is opaque white. An empty <Enemy /> turns repulse off and gives 0xFFFF4040. The
// third row shows that booleans read "TRUE" as true but "no", "false" and "" as false.
// DeadColor="1,2,3" packs one byte per channel under alpha 0xFF, which gives 0xFF010203.
TEST_F(EnemyFile, DefaultsDependOnWhetherTheEnemyElementExists)
{
    struct Case {
        const char* body;
        bool repulse, hit, ground_hit, player_hit;
        std::uint32_t dead_color;
        float defense, exhaust_rate, reduce_vel, reduce_knockback, score_rate;
    } cases[] = {
        {"", true, true, true, true, 0xFFFFFFFF, 1, 1, 1, 1, 1},
        {"<Enemy />", false, true, true, true, 0xFFFF4040, 1, 1, 1, 1, 1},
        {"<Enemy Repulse=\"TRUE\" Hit=\"no\" GroundHit=\"false\" PlayerHit=\"\" DeadColor=\"1,2,3\" Defense=\"2\" "
         "ExhaustRate=\"0.5\" ReduceVel=\"0\" ReduceKnockback=\"3\" ScoreRate=\"4\" />",
         true, false, false, false, 0xFF010203, 2, 0.5f, 0, 3, 4},
    };
    for (const Case& c : cases) {
        // Each row parses its own file, so no value carries over from an earlier row.
        auto data = Parse(c.body);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(data->repulse, c.repulse);
        EXPECT_EQ(data->hit, c.hit);
        EXPECT_EQ(data->ground_hit, c.ground_hit);
        EXPECT_EQ(data->player_hit, c.player_hit);
        EXPECT_EQ(data->dead_color.Argb(), c.dead_color);
        EXPECT_FLOAT_EQ(data->defense, c.defense);
        EXPECT_FLOAT_EQ(data->exhaust_rate, c.exhaust_rate);
        EXPECT_FLOAT_EQ(data->reduce_vel, c.reduce_vel);
        EXPECT_FLOAT_EQ(data->reduce_knockback, c.reduce_knockback);
        EXPECT_FLOAT_EQ(data->score_rate, c.score_rate);
    }
}

// Every body attribute is set to a value that differs from its default, so a field that skipped
// its attribute would fail here.
TEST_F(EnemyFile, ReadsEveryBodyValue)
{
    auto data = Parse(
        "<Enemy Life=\"120\" Decel=\"0.9\" DamageInvincible=\"6\" BodyDamage=\"3\" BodyDamageVel=\"4\" ItemNum=\"5\" "
        "ItemSpeed=\"1.5\" CrashKnockback=\"20\" CrashVel=\"2.5\" CollideRadius=\"16\" CollideFrame=\"true\" "
        "NotRepulseNotify=\"true\" NoCount=\"true\" Boss=\"true\" OutField=\"true\" NoIndicate=\"true\" "
        "PreviewName=\"Gate keeper\" />");
    EXPECT_EQ(data->life, 120);
    EXPECT_FLOAT_EQ(data->decel, 0.9f);
    EXPECT_EQ(data->damage_invincible, 6);
    EXPECT_FLOAT_EQ(data->body_damage, 3);
    EXPECT_FLOAT_EQ(data->body_damage_vel, 4);
    EXPECT_EQ(data->item_num, 5);
    EXPECT_FLOAT_EQ(data->item_speed, 1.5f);
    EXPECT_EQ(data->crash_knockback, 20);
    EXPECT_FLOAT_EQ(data->crash_vel, 2.5f);
    EXPECT_FLOAT_EQ(data->collide_radius, 16);
    // All six flags default to something other than true in this file, so one combined check is
    // enough to show each was read.
    EXPECT_TRUE(data->collide_frame && data->not_repulse_notify && data->no_count && data->boss &&
                data->out_field && data->no_indicate);
    EXPECT_EQ(data->preview_name, "Gate keeper");
}

// Each row gives the root that ResolveAlias("Root") must return, the state names that must exist,
// and the action count of the first listed state.
TEST_F(EnemyFile, StatesAliasesAndRoot)
{
    struct Case {
        const char* body;
        const char* root;
        std::vector<const char*> states;
        std::size_t first_state_actions;
    } cases[] = {
        // Without a Root alias the first named state is the root; an unnamed state is skipped.
        {"<State><S><Move /></S><A Name=\"Wait\"><Move /><Rot /></A><B Name=\"Go\" /></State>", "Wait",
         {"Wait", "Go"}, 2},
        {"<State Root=\"Go\"><A Name=\"Wait\"><Move /></A><B Name=\"Go\" /></State>", "Go", {"Wait", "Go"}, 1},
        // A repeated state name keeps the first state.
        {"<State><A Name=\"Wait\"><Move /></A><B Name=\"Wait\"><Move /><Move /><Move /></B></State>", "Wait",
         {"Wait"}, 1},
        // Names are cut to seven characters.
        {"<State><A Name=\"Waiting1\"><Move /></A></State>", "Waiting", {"Waiting"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto data = Parse(c.body);
        // The root is kept as an alias, so the default root and an explicit Root attribute are
        // checked the same way.
        EXPECT_EQ(data->ResolveAlias("Root"), ShortKey(c.root));
        // The count proves that unnamed and duplicate states add no entry. In row one, three state
        // elements give two states.
        EXPECT_EQ(data->States().size(), c.states.size());
        for (const char* state : c.states)
            EXPECT_NE(data->FindState(state), nullptr) << state;
        // Guarded so a missing state does not dereference null. For the repeated "Wait", a count
        // of 1 rather than 3 shows that the first state was kept.
        if (const EnemyState* first = data->FindState(c.states.front())) {
            EXPECT_EQ(first->size(), c.first_state_actions);
        }
    }
}

// Attribute names on State are case-sensitive keys, so Damage and damage are two separate aliases.
// Alias values are cut like state names, so "Falling1" becomes "Falling".
TEST_F(EnemyFile, EveryAttributeOfStateIsAnAliasAndTheFirstOfTwoWins)
{
    auto data = Parse("<State Damage=\"Hurt\" Dead=\"Falling1\" damage=\"Other\" Resident=\"Always\"><A Name=\"X\" /></State>");
    EXPECT_EQ(data->ResolveAlias("Damage"), ShortKey("Hurt"));
    EXPECT_EQ(data->ResolveAlias("Dead"), ShortKey("Falling"));
    EXPECT_EQ(data->ResolveAlias("Resident"), ShortKey("Always"));
    EXPECT_EQ(data->ResolveAlias("damage"), ShortKey("Other"));
    // An alias that was never declared resolves to a key for which IsZero holds.
    EXPECT_TRUE(data->ResolveAlias("Crash").IsZero());
    EXPECT_EQ(data->FindState("Missing"), nullptr);
}

// Action element names match regardless of case, so <move> and <ENDATTACK> are known. Only a child
// spelled exactly Condition is read, so the <move> row counts one condition, not two. An unknown
// action such as <Anim> or <Fly> gets type -1 but still keeps its Condition children, even ones
// with no Type or an unknown Type.
TEST_F(EnemyFile, ActionNamesIgnoreCaseAndOnlyConditionIsAConditionElement)
{
    struct Case {
        const char* action;
        int type;
        std::size_t conditions;
    } cases[] = {
        {"<move><Condition Type=\"Frame\" /><condition Type=\"Frame\" /></move>", ENEMY_ACTION_MOVE, 1},
        {"<ENDATTACK />", ENEMY_ACTION_END_ATTACK, 0},
        {"<Escape />", ENEMY_ACTION_ESCAPE, 0},
        {"<AnimePause />", ENEMY_ACTION_ANIME_PAUSE, 0},
        {"<Anim />", -1, 0},
        {"<Fly><Condition /><Condition Type=\"?\" /></Fly>", -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Wraps the action in a state named S so FirstAction can find it.
        auto data = Parse(std::string("<State><A Name=\"S\">") + c.action + "</A></State>");
        const EnemyActionData& action = FirstAction(*data, "S");
        EXPECT_EQ(action.type, c.type);
        EXPECT_EQ(action.conditions.size(), c.conditions);
    }
}

// The first Hide has no attributes and shows the defaults: time 0, keep off, once on, flag off,
// and opaque black as its colour. The second Hide shows that Continue sets keep and that
// Once="false" clears once.
TEST_F(EnemyFile, CommonActionAttributes)
{
    auto data = Parse("<State><A Name=\"S\"><Hide /><Hide Time=\"30\" Continue=\"true\" Once=\"false\" Flag=\"true\" />"
                      "</A></State>");
    const EnemyState& state = *data->FindState("S");
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[0]->time, 0);
    EXPECT_FALSE(state[0]->keep);
    EXPECT_TRUE(state[0]->once);
    EXPECT_FALSE(state[0]->flag);
    EXPECT_EQ(state[0]->color.Argb(), 0xFF000000u);
    EXPECT_EQ(state[1]->time, 30);
    EXPECT_TRUE(state[1]->keep);
    EXPECT_FALSE(state[1]->once);
    EXPECT_TRUE(state[1]->flag);
}

// Unlike action names, the enumerated words in Type, Pos and Dir match only with exact case. In a
// row, -2 marks a field the row does not check, and -1 is what an unrecognised Move or Rot type
// becomes.
TEST_F(EnemyFile, EnumeratedWordsAreCaseSensitive)
{
    struct Case {
        const char* action;
        int move_type, rot_type, attack_pos, attack_dir;
    } cases[] = {
        {"<Move Type=\"Target\" />", ENEMY_MOVE_TARGET, -2, -2, -2},
        {"<Move Type=\"TargetX\" />", ENEMY_MOVE_TARGET_X, -2, -2, -2},
        {"<Move Type=\"TargetY\" />", ENEMY_MOVE_TARGET_Y, -2, -2, -2},
        {"<Move Type=\"target\" />", -1, -2, -2, -2},
        {"<Rot Type=\"Move\" />", -2, ENEMY_ROT_MOVE, -2, -2},
        {"<Rot Type=\"fix\" />", -2, -1, -2, -2},
        {"<Attack Name=\"a\" Pos=\"Bone\" Dir=\"Rot\" />", -2, -2, ENEMY_ATTACK_POS_BONE, ENEMY_ATTACK_DIR_ROT},
        {"<Attack Name=\"a\" Pos=\"bone\" Dir=\"target\" />", -2, -2, ENEMY_ATTACK_POS_CENTER, ENEMY_ATTACK_DIR_STRAIGHT},
        {"<Attack Name=\"a\" Pos=\"Target\" Dir=\"Fix\" />", -2, -2, ENEMY_ATTACK_POS_TARGET, ENEMY_ATTACK_DIR_FIX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto data = Parse(std::string("<State><A Name=\"S\">") + c.action + "</A></State>");
        const EnemyActionData& action = FirstAction(*data, "S");
        // Only the block that belongs to the row's action is read, so BlockOf is never asked for a
        // block of another type.
        if (c.move_type != -2) {
            EXPECT_EQ(action.BlockOf<EnemyMoveData>()->type, c.move_type);
        }
        if (c.rot_type != -2) {
            EXPECT_EQ(action.BlockOf<EnemyRotData>()->type, c.rot_type);
        }
        if (c.attack_pos != -2) {
            EXPECT_EQ(action.BlockOf<EnemyAttackData>()->pos, c.attack_pos);
            EXPECT_EQ(action.BlockOf<EnemyAttackData>()->dir, c.attack_dir);
        }
    }
}

// Condition types are matched as whole names regardless of case, so "playerrangey" is found but
// the prefix "PlayerR" is not. The Param attribute is read according to the type. Range types read
// two numbers, and PlayerAngle and PlayerAngleRel turn degrees into radians, so 90 gives
// 1.5707964. Name types read a seven-character key, Random, LifeLess and PlayerStateTime read one
// number into x, and Dead and Knockback read a boolean. ChildAllDefeat and MoveEnd ignore Param.
TEST_F(EnemyFile, ConditionTypesAreWholeNamesWithParametersByType)
{
    struct Case {
        const char* condition;
        int type;
        bool negate;
        const char* name;
        float x, y;
        bool flag;
    } cases[] = {
        {"Type=\"PlayerRange\" Param=\"10,20\"", ENEMY_CONDITION_PLAYER_RANGE, false, "", 10, 20, false},
        {"Type=\"PlayerRangeX\" Param=\"-5,5\"", ENEMY_CONDITION_PLAYER_RANGE_X, false, "", -5, 5, false},
        {"Type=\"playerrangey\" Param=\"1,2\" Not=\"true\"", ENEMY_CONDITION_PLAYER_RANGE_Y, true, "", 1, 2, false},
        {"Type=\"PlayerPosX\" Param=\"3,4\"", ENEMY_CONDITION_PLAYER_POS_X, false, "", 3, 4, false},
        {"Type=\"PlayerPosY\" Param=\"5,6\"", ENEMY_CONDITION_PLAYER_POS_Y, false, "", 5, 6, false},
        {"Type=\"PlayerAngle\" Param=\"0,90\"", ENEMY_CONDITION_PLAYER_ANGLE, false, "", 0, 1.5707964f, false},
        {"Type=\"PlayerAngleRel\" Param=\"-45,45\"", ENEMY_CONDITION_PLAYER_ANGLE_REL, false, "", -45 * kDeg,
         45 * kDeg, false},
        {"Type=\"PlayerState\" Param=\"Blade\"", ENEMY_CONDITION_PLAYER_STATE, false, "Blade", 0, 0, false},
        {"Type=\"PlayerStateTime\" Param=\"12\"", ENEMY_CONDITION_PLAYER_STATE_TIME, false, "", 12, 0, false},
        {"Type=\"Random\" Param=\"30\"", ENEMY_CONDITION_RANDOM, false, "", 30, 0, false},
        {"Type=\"LifeLess\" Param=\"50\"", ENEMY_CONDITION_LIFE_LESS, false, "", 50, 0, false},
        {"Type=\"SelfPosY\" Param=\"0,100\"", ENEMY_CONDITION_SELF_POS_Y, false, "", 0, 100, false},
        {"Type=\"Notify\" Param=\"OpenTheGate\"", ENEMY_CONDITION_NOTIFY, false, "OpenThe", 0, 0, false},
        {"Type=\"AnimeNotify\" Param=\"Fire\"", ENEMY_CONDITION_ANIME_NOTIFY, false, "Fire", 0, 0, false},
        {"Type=\"ChildDefeat\" Param=\"Left\"", ENEMY_CONDITION_CHILD_DEFEAT, false, "Left", 0, 0, false},
        {"Type=\"Dead\" Param=\"TRUE\"", ENEMY_CONDITION_DEAD, false, "", 0, 0, true},
        {"Type=\"Knockback\" Param=\"true\"", ENEMY_CONDITION_KNOCKBACK, false, "", 0, 0, true},
        {"Type=\"ChildAllDefeat\" Param=\"7,8\"", ENEMY_CONDITION_CHILD_ALL_DEFEAT, false, "", 0, 0, false},
        {"Type=\"MoveEnd\" Not=\"true\"", ENEMY_CONDITION_MOVE_END, true, "", 0, 0, false},
        {"Type=\"PlayerR\" Not=\"true\" Param=\"1,2\"", -1, false, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // The condition sits under a Hit action, and the test checks it is the only condition that
        // action collects.
        auto data =
            Parse(std::string("<State><A Name=\"S\"><Hit><Condition ") + c.condition + " /></Hit></A></State>");
        const EnemyActionData& action = FirstAction(*data, "S");
        ASSERT_EQ(action.conditions.size(), 1u);
        const EnemyCondition& condition = action.conditions.front();
        EXPECT_EQ(condition.type, c.type);
        EXPECT_EQ(condition.negate, c.negate);
        EXPECT_EQ(condition.name, ShortKey(c.name));
        EXPECT_FLOAT_EQ(condition.range.x, c.x);
        EXPECT_FLOAT_EQ(condition.range.y, c.y);
        EXPECT_EQ(condition.flag, c.flag);
    }
}

// Each action type reads its own attributes. The thirteen actions are written in a fixed order,
// and the indexes below depend on that order.
TEST_F(EnemyFile, ParametersOfEachActionType)
{
    auto data = Parse(
        "<State><A Name=\"S\">"
        "<Move Type=\"Target\" Accel=\"0.5\" Decel=\"0.25\" MaxSpeed=\"4\"><Target Type=\"Player\" Interval=\"10\" /></Move>"
        "<Rot Type=\"Fix\" Speed=\"90\" Fix=\"180\" />"
        "<Rot Type=\"Target\" Speed=\"1\" Fix=\"180\"><Target Type=\"Self\" /></Rot>"
        "<Summon Attach=\"true\" Pos=\"3,4\" Rot=\"90\" Bone=\"Arm\" AppearName=\"Left\" Name=\"Drone\" />"
        "<Warp><Target Type=\"Fix\" Rect=\"10,20\" /></Warp>"
        "<Anime Name=\"Open\" Intp=\"2.5\" />"
        "<State Name=\"Next\" ForceChange=\"true\" />"
        "<Sound Name=\"Boom\" />"
        "<ChildNotify Name=\"Go\" AppearName=\"Left\" />"
        "<Color Color=\"10,20,30\" />"
        "<AddDefense Param=\"-0.5\" />"
        "<LockScore Time=\"60\" />"
        "<Attack Name=\"Shot\" Num=\"3\" Interval=\"10\" Pos=\"Bone\" Bone=\"Gun\" Dir=\"Fix\" Fix=\"45\" />"
        "</A></State>");
    const EnemyState& s = *data->FindState("S");
    ASSERT_EQ(s.size(), 13u);
    // Move reads its numbers directly and reads its target from the nested Target element.
    const EnemyMoveData& move = *s[0]->BlockOf<EnemyMoveData>();
    EXPECT_FLOAT_EQ(move.accel, 0.5f);
    EXPECT_FLOAT_EQ(move.decel, 0.25f);
    EXPECT_FLOAT_EQ(move.max_speed, 4);
    EXPECT_EQ(move.target.type, ENEMY_TARGET_PLAYER);
    EXPECT_EQ(move.target.interval, 10);
    const EnemyRotData& fix = *s[1]->BlockOf<EnemyRotData>();
    // Rot angles are given in degrees and stored in radians, both for Speed and for Fix.
    EXPECT_FLOAT_EQ(fix.speed, 90 * kDeg);
    EXPECT_FLOAT_EQ(fix.fix, 180 * kDeg);
    const EnemyRotData& aim = *s[2]->BlockOf<EnemyRotData>();
    EXPECT_EQ(aim.target.type, ENEMY_TARGET_SELF);
    EXPECT_FLOAT_EQ(aim.fix, 0) << "Fix is read only for Type Fix";
    const EnemySummonData& summon = *s[3]->BlockOf<EnemySummonData>();
    EXPECT_TRUE(summon.attach);
    // Summon keeps the key of its Name as child, while AppearName goes on the action itself rather
    // than on the summon block.
    EXPECT_EQ(summon.pos, Vec2(3, 4));
    EXPECT_FLOAT_EQ(summon.rot, 90 * kDeg);
    EXPECT_EQ(summon.bone, ShortKey("Arm"));
    EXPECT_EQ(summon.child, ShortKey("Drone"));
    EXPECT_EQ(s[3]->appear_name, ShortKey("Left"));
    // The Warp target's Rect pair becomes the target offset.
    EXPECT_EQ(s[4]->BlockOf<EnemyWarpData>()->target.offset, Vec2(10, 20));
    EXPECT_EQ(s[5]->name, ShortKey("Open"));
    EXPECT_FLOAT_EQ(s[5]->intp, 2.5f);
    EXPECT_EQ(s[6]->name, ShortKey("Next"));
    EXPECT_TRUE(s[6]->flag);
    EXPECT_FLOAT_EQ(s[7]->vol, 0) << "a Sound without Vol plays silently";
    EXPECT_EQ(s[8]->appear_name, ShortKey("Left"));
    // Color="10,20,30" becomes 0xFF0A141E, because 10, 20 and 30 are 0x0A, 0x14 and 0x1E under
    // opaque alpha.
    EXPECT_EQ(s[9]->color.Argb(), 0xFF0A141Eu);
    EXPECT_FLOAT_EQ(s[10]->param, -0.5f);
    EXPECT_FLOAT_EQ(s[11]->lock_time, 60);
    const EnemyAttackData& attack = *s[12]->BlockOf<EnemyAttackData>();
    EXPECT_EQ(attack.attack, ShortKey("Shot"));
    EXPECT_EQ(attack.num, 3);
    EXPECT_EQ(attack.interval, 10);
    EXPECT_EQ(attack.bone, ShortKey("Gun"));
    EXPECT_FLOAT_EQ(attack.fix, 45 * kDeg);
}

// Each number of an action lands in its own field; the others stay 0.
TEST_F(EnemyFile, EachActionNumberHasItsOwnField)
{
    struct Case {
        const char* action;
        float intp, vol, param, lock_time;
    };
    // Every row sets the attributes that belong to other actions to 9. A field that picked up
    // another action's attribute would show 9 instead of 0. For example, AddDefense must not turn
    // Time into lock_time.
    const Case cases[] = {
        {R"(<Anime Name="Open" Intp="2.5" Vol="9" Param="9" />)", 2.5f, 0, 0, 0},
        {R"(<Sound Name="Boom" Vol="0.75" Intp="9" Param="9" />)", 0, 0.75f, 0, 0},
        {R"(<AddLife Param="-7" Intp="9" Vol="9" />)", 0, 0, -7, 0},
        {R"(<AddDefense Param="0.5" Time="9" />)", 0, 0, 0.5f, 0},
        {R"(<LockScore Time="60" Param="9" Vol="9" />)", 0, 0, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto data = Parse(std::string(R"(<State><A Name="S">)") + c.action + "</A></State>");
        const EnemyActionData& action = FirstAction(*data, "S");
        EXPECT_FLOAT_EQ(action.intp, c.intp);
        EXPECT_FLOAT_EQ(action.vol, c.vol);
        EXPECT_FLOAT_EQ(action.param, c.param);
        EXPECT_FLOAT_EQ(action.lock_time, c.lock_time);
    }
}

// An Attack with neither Name nor Path still reads Num, Pos and Dir, but it skips its PosTarget
// and DirTarget children, so their types stay -1. The same children are read once Name is present.
TEST_F(EnemyFile, AnAttackWithoutNameOrPathReadsNoTargets)
{
    auto data = Parse("<State><A Name=\"S\">"
                      "<Attack Pos=\"Target\" Dir=\"Target\" Num=\"2\"><PosTarget Type=\"Player\" /><DirTarget Type=\"Self\" /></Attack>"
                      "<Attack Name=\"a\" Pos=\"Target\" Dir=\"Target\"><PosTarget Type=\"Player\" /><DirTarget Type=\"Self\" /></Attack>"
                      "</A></State>");
    const EnemyState& s = *data->FindState("S");
    const EnemyAttackData& bare = *s[0]->BlockOf<EnemyAttackData>();
    EXPECT_EQ(bare.num, 2);
    EXPECT_EQ(bare.pos, ENEMY_ATTACK_POS_TARGET);
    EXPECT_EQ(bare.pos_target.type, -1);
    EXPECT_EQ(bare.dir_target.type, -1);
    const EnemyAttackData& named = *s[1]->BlockOf<EnemyAttackData>();
    EXPECT_EQ(named.pos_target.type, ENEMY_TARGET_PLAYER);
    EXPECT_EQ(named.dir_target.type, ENEMY_TARGET_SELF);
}

// When both Rect and Poler are given, Rect wins. Poler stores its angle in radians, and only a
// Poler target also turns the first number of Range into radians, so 180 becomes 180 * kDeg while
// Fix and Rect keep 4,5. Axis matches "Rel" only with exact case. Name is read only for Type
// Enemy.
TEST_F(EnemyFile, TargetOffsetsRectBeatsPolerAndPolerAnglesAreRadians)
{
    struct Case {
        const char* target;
        int type, kind, axis;
        Vec2 offset, range;
        const char* name;
    } cases[] = {
        {"Type=\"Fix\" Range=\"4,5\"", ENEMY_TARGET_FIX, ENEMY_TARGET_OFFSET_NONE, 0, {0, 0}, {4, 5}, ""},
        {"Type=\"Player\" Rect=\"1,2\" Poler=\"90,30\" Range=\"4,5\"", ENEMY_TARGET_PLAYER, ENEMY_TARGET_OFFSET_RECT,
         0, {1, 2}, {4, 5}, ""},
        {"Type=\"Self\" Poler=\"90,30\" Range=\"180,5\" Axis=\"Rel\"", ENEMY_TARGET_SELF, ENEMY_TARGET_OFFSET_POLER, 1,
         {90 * kDeg, 30}, {180 * kDeg, 5}, ""},
        {"Type=\"Enemy\" Name=\"Leader12\" Axis=\"rel\"", ENEMY_TARGET_ENEMY, 0, 0, {0, 0}, {0, 0}, "Leader1"},
        {"Type=\"Player\" Name=\"Leader\"", ENEMY_TARGET_PLAYER, 0, 0, {0, 0}, {0, 0}, ""},
        {"Type=\"player\"", -1, 0, 0, {0, 0}, {0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Interval and OutField are added to every row, and even the unknown type "player" must
        // read them, which shows they do not depend on Type.
        auto data = Parse(std::string("<State><A Name=\"S\"><Warp><Target ") + c.target +
                          " Interval=\"7\" OutField=\"true\" /></Warp></A></State>");
        const EnemyTargetData& target = FirstAction(*data, "S").BlockOf<EnemyWarpData>()->target;
        EXPECT_EQ(target.type, c.type);
        EXPECT_EQ(target.offset_kind, c.kind);
        EXPECT_EQ(target.axis, c.axis);
        EXPECT_FLOAT_EQ(target.offset.x, c.offset.x);
        EXPECT_FLOAT_EQ(target.offset.y, c.offset.y);
        EXPECT_FLOAT_EQ(target.range.x, c.range.x);
        EXPECT_FLOAT_EQ(target.range.y, c.range.y);
        EXPECT_EQ(target.name, ShortKey(c.name));
        EXPECT_EQ(target.interval, 7);
        EXPECT_TRUE(target.out_field);
    }
}

// Each list entry loads its file into the cache under a key taken from the file name. The attack
// list spells one file with both slash styles, and it must still hold a single reference. A file
// that cannot be found leaves no entry. Sound entries with a missing or empty Path are skipped.
TEST_F(EnemyFile, ListsLoadTheirFilesByKeyAndSkipSoundsWithoutPath)
{
    const EnemyData* data = LoadFile(
        "Lists.xml",
        "<Enemy Sprite=\"Data/Sprite/Drone.xml\" />"
        "<Attack><A Path=\"Data/Attack/Straight.xml\" /><B Path=\"Data\\Attack\\Straight.xml\" /><C Path=\"Missing.xml\" /></Attack>"
        "<Sound><A /><B Path=\"\" /></Sound>");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->sprite, ShortKey("Drone"));
    EXPECT_NE(data->FindSprite("Drone"), nullptr);
    EXPECT_NE(data->FindAttack("Straigh"), nullptr);
    EXPECT_EQ(data->FindAttack("Missing"), nullptr);
    Resource* straight = cache_.Find(RESOURCE_ATTACK, "Straigh");
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->ReferenceCount(), 1) << "two paths of one file take one reference";
    // No sound resource is stored under a default-constructed key.
    EXPECT_EQ(cache_.Find(RESOURCE_SOUND, ShortKey()), nullptr);
}

// The file names itself both as a child and as a summon target. The child lookup then finds
// nothing, but the Summon action still keeps the key "Selfish".
TEST_F(EnemyFile, AChildNamingItsOwnFileFindsNothing)
{
    Write("Selfish.xml", "<Child><A Path=\"" + PathOf("Selfish.xml") +
                             "\" /></Child><State><A Name=\"S\"><Summon Path=\"" + PathOf("Selfish.xml") +
                             "\" /></A></State>");
    const EnemyData* data = Load("Selfish.xml");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->FindChild("Selfish"), nullptr);
    EXPECT_EQ(FirstAction(*data, "S").BlockOf<EnemySummonData>()->child, ShortKey("Selfish"));
}

// C0 names C1, C1 names C2, and so on, three files past the depth limit. The loop walks down with
// FindChild until it returns null. With a limit of 2, it would reach C0, C1 and C2 and then stop
// at C3, ending with depth 3, which is the limit plus one.
TEST_F(EnemyFile, ChildrenLoadThroughTheCacheButOnlySoDeep)
{
    const int files = EnemyData::kMaxChildDepth + 3;
    for (int i = 0; i < files; ++i)
        Write("C" + std::to_string(i) + ".xml",
              "<Child><A Path=\"" + PathOf("C" + std::to_string(i + 1) + ".xml") + "\" /></Child>");
    const EnemyData* data = Load("C0.xml");
    int depth = 0;
    for (; data; ++depth)
        data = data->FindChild(ShortKey(("C" + std::to_string(depth + 1)).c_str()));
    EXPECT_EQ(depth, EnemyData::kMaxChildDepth + 1) << "the top file and the files below it";
    // Cutting the chain short must also be logged.
    EXPECT_NE(LogText().find("deep"), std::string::npos);
}

// Each Hit with one Condition costs two entries, so half the budget plus ten such actions,
// together with the Hit of state T, ask for more than the budget allows. Exactly kMaxScriptEntries
// are kept, one log line reports the overflow, and that line names the file.
TEST_F(EnemyFile, AFileMakesNoMoreActionsAndConditionsThanItsBudget)
{
    std::string body = "<State><A Name=\"S\">";
    for (int i = 0; i < EnemyData::kMaxScriptEntries / 2 + 10; ++i)
        body += "<Hit><Condition Type=\"Frame\" /></Hit>";
    body += "</A><B Name=\"T\"><Hit /></B></State>";
    const EnemyData* data = LoadFile("Busy.xml", body);
    ASSERT_NE(data, nullptr);
    std::size_t entries = 0;
    // Counts one entry per action plus one per condition in every state, matching how the budget
    // is charged.
    for (const auto& [name, actions] : data->States())
        for (const auto& action : actions)
            entries += 1 + action->conditions.size();
    EXPECT_EQ(entries, static_cast<std::size_t>(EnemyData::kMaxScriptEntries));
    const std::string log = LogText();
    const std::size_t first = log.find("actions and conditions");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("actions and conditions", first + 1), std::string::npos) << "one log line";
    EXPECT_NE(log.find("Busy.xml"), std::string::npos) << "the line names the file";
}

// A file that does not exist gives no resource through the cache. EnemyData::Load reports failure
// directly and leaves repulse at its default of true.
TEST_F(EnemyFile, AnUnreadableFileIsNoResource)
{
    EXPECT_EQ(Load("Nothing.xml"), nullptr);
    EnemyData data;
    EXPECT_FALSE(data.Load(PathOf("Nothing.xml"), cache_));
    EXPECT_TRUE(data.repulse);
}

}  // namespace
