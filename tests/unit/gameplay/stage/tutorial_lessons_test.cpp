// The tutorial's stage file walked through by a fighter that does each lesson's move in turn:
// every lesson is reached in order, waits for its own move (a move begun and let go too early
// does not count), and unlocks its action only when it starts. Whatever is done first, each
// lesson can still be passed: its targets come back and missed items are thrown again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/text_buffer.h"
#include "engine/input/config.h"
#include "gameplay/enemy/enemy_player_view.h"
#include "gameplay/stage/stage_data.h"
#include "gameplay/stage/stage_resource.h"
#include "tests/unit/gameplay/stage/stage_fixture.h"

namespace {

// Public, so that each lesson's row can say what the fighter does.
class TutorialLessons : public StagePlay {
public:
    using StagePlay::Updates;

    void SetUp() override
    {
        file_ = cache_.LoadOrShare<StageResource>("Data/Stage/Tutorial.xml");
        ASSERT_NE(file_, nullptr);
        StartAt(ShortKey());
    }
    // The tutorial from its start, or from the lesson (a zero key: the start).
    void StartAt(const ShortKey& lesson)
    {
        instance_ = std::make_unique<StageInstance>(*this);
        instance_->Start(*file_->Get(), lesson);
    }
    void TearDown() override
    {
        instance_.reset();
        if (file_)
            file_->Release();
    }

    ShortKey CurrentState() const
    {
        const StageStateData* state = instance_->GetScript()->GetState();
        return state ? state->name : ShortKey();
    }

    // Updates until the script is in the state, at most `frames`; whether it got there.
    bool Reach(const char* state, int frames)
    {
        for (int frame = 0; frame < frames && CurrentState() != ShortKey(state); ++frame)
            Updates(1);
        return CurrentState() == ShortKey(state);
    }

    // The fighter stays in the state for the frames, then stands again.
    void Do(const char* state, int frames)
    {
        fighter_.state = state;
        Updates(frames);
        fighter_.state = "Normal";
    }

    void DefeatEnemies()
    {
        enemies_->DestroyAll();
        enemies_->Update();
        Updates(1);
    }

    int EnemiesNamed(const char* name) const
    {
        const auto& all = enemies_->Enemies();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& enemy) {
            return enemy->GetName() == ShortKey(name) && !enemy->IsDead();
        }));
    }

    int LivingEnemies() const
    {
        const auto& all = enemies_->Enemies();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [](const auto& enemy) { return !enemy->IsDead(); }));
    }

    int ItemShowers() const
    {
        return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                              [](const std::string& call) { return call.rfind("Items ", 0) == 0; }));
    }

    bool Unlocked(const char* action) const
    {
        const std::string call = std::string("Lock ") + action + " 0";
        return std::find(fighter_.calls.begin(), fighter_.calls.end(), call) != fighter_.calls.end();
    }

    StageResource* file_ = nullptr;
};

TEST_F(TutorialLessons, EachLessonWaitsForItsMoveAndLeadsToTheNext)
{
    struct Lesson {
        const char* state;
        std::vector<const char*> unlocks;
        void (*pass)(TutorialLessons&);  // what the fighter does to pass it
    };
    const Lesson lessons[] = {
        {"Move", {}, [](TutorialLessons&) {}},
        {"Blade", {}, [](TutorialLessons& t) { t.Updates(40);
             t.Do("Blade", 10);
             t.DefeatEnemies(); }},
        {"Charge", {"Charge", "Smash"}, [](TutorialLessons& t) {
             ASSERT_TRUE(t.Reach("ChgWait", 60));
             t.Do("Charge", 10);
             t.Do("Blade", 10);
             ASSERT_EQ(t.CurrentState(), ShortKey("ChgWait")) << "a tap is no smash";
             t.Do("Charge", 20);
             t.Updates(2);
             ASSERT_EQ(t.CurrentState(), ShortKey("ChgWait")) << "a charge let go early is no smash";
             t.Do("Charge", 45);
             EXPECT_EQ(t.CurrentState(), ShortKey("ChgFull"));
             t.Do("Blade", 10);
         }},
        {"Repulse", {}, [](TutorialLessons& t) {
             t.Updates(40);
             ASSERT_EQ(t.CurrentState(), ShortKey("Repulse")) << "waits for the repulse";
             t.Do("Repulse", 5);
         }},
        {"Reload", {"Reload", "Cancel"}, [](TutorialLessons& t) {
             t.Do("Blade", 60);
             ASSERT_EQ(t.CurrentState(), ShortKey("Reload")) << "swinging is no reload";
             t.Do("Reload", 5);
             t.DefeatEnemies();
         }},
        {"Dash", {"Dash"}, [](TutorialLessons& t) {
             ASSERT_TRUE(t.Reach("DashWt", 150));
             t.Updates(30);
             ASSERT_EQ(t.CurrentState(), ShortKey("DashWt")) << "waits for the fighter's own dash";
             t.Do("Dash", 10);
         }},
        {"Splash", {"Splash"}, [](TutorialLessons& t) {
             ASSERT_TRUE(t.Reach("SplWait", 60));
             t.Do("Dash", 10);
             ASSERT_EQ(t.CurrentState(), ShortKey("SplWait")) << "a plain dash is no splash";
             t.Do("Charge", 30);
             t.Do("Dash", 10);
         }},
        {"Shield", {}, [](TutorialLessons& t) { t.Updates(40);
             t.DefeatEnemies(); }},
        {"Spear", {"Spear"}, [](TutorialLessons& t) { t.Updates(40);
             t.Do("Overdrive", 10); }},
        {"Ruler", {"Ruler"}, [](TutorialLessons& t) { t.Updates(40);
             t.Do("Overdrive", 10); }},
        {"Items", {}, [](TutorialLessons&) {}},
    };
    const std::vector<std::string> locked_at_start{"Lock Charge 1", "Lock Smash 1", "Lock Reload 1", "Lock Cancel 1",
                                                   "Lock Dash 1",   "Lock Splash 1", "Lock Spear 1",  "Lock Ruler 1"};
    for (const std::string& lock : locked_at_start)
        EXPECT_NE(std::find(fighter_.calls.begin(), fighter_.calls.end(), lock), fighter_.calls.end()) << lock;

    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.state);
        for (const char* action : lesson.unlocks)
            EXPECT_FALSE(Unlocked(action)) << action << " before its lesson";
        ASSERT_TRUE(Reach(lesson.state, 900)) << "now in " << CurrentState().Text();
        Updates(1);
        for (const char* action : lesson.unlocks)
            EXPECT_TRUE(Unlocked(action)) << action;
        lesson.pass(*this);
        if (HasFatalFailure())
            return;
    }
    // The last shower, then the closing caption's three seconds.
    Updates(700);
    EXPECT_TRUE(instance_->IsFinished()) << "the tutorial ends after the items";
}

TEST_F(TutorialLessons, TheReloadKeyPassesTheReloadLessonByReloadingOrCancellingASwing)
{
    const struct {
        const char* move;
        bool passes;
    } cases[] = {{"Reload", true}, {"Cancel", true}, {"Blade", false}, {"Dash", false}};
    for (const auto& c : cases) {
        StartAt("Reload");
        Updates(40);
        Do(c.move, 5);
        EXPECT_EQ(CurrentState() == ShortKey("RelDone"), c.passes) << c.move;
    }
}

// A newcomer does the moves in the wrong order: the target is cut down before its move, or
// the items fly by. Each lesson waits a long time, then still passes when the move comes. In
// the lessons whose move is the kill (no move in the row) the kill alone passes.
TEST_F(TutorialLessons, EachLessonPassesWhenItsTargetsWereDestroyedFirst)
{
    const struct {
        const char* lesson;
        const char* move;  // null: the kill is the lesson's move
        const char* next;
        int (*targets)(const TutorialLessons&);  // what came back for the move
    } cases[] = {
        {"Blade", nullptr, "Charge", nullptr},
        {"Shield", nullptr, "Spear", nullptr},
        {"Repulse", "Repulse", "RepDone", [](const TutorialLessons& t) { return t.EnemiesNamed("Knight"); }},
        {"Reload", "Reload", "RelDone", [](const TutorialLessons& t) { return t.LivingEnemies(); }},
        {"Reload", "Cancel", "RelDone", [](const TutorialLessons& t) { return t.LivingEnemies(); }},
        {"Spear", "Overdrive", "Speared", [](const TutorialLessons& t) { return t.ItemShowers() - 1; }},
        {"Ruler", "Overdrive", "Ruled", [](const TutorialLessons& t) { return t.ItemShowers() - 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lesson) + " then " + (c.move ? c.move : "nothing"));
        calls_.clear();
        StartAt(c.lesson);
        Updates(40);
        for (int round = 0; round < (c.move ? 3 : 1); ++round) {
            DefeatEnemies();
            if (c.move)
                Do("Normal", 700);  // a full blade refuses the reload: the fighter just stands
        }
        if (c.move) {
            ASSERT_NE(CurrentState(), ShortKey(c.next)) << "passed without its move";
            EXPECT_GT(c.targets(*this), 0) << "nothing came back";
            Do(c.move, 5);
        }
        EXPECT_TRUE(Reach(c.next, 200)) << "now in " << CurrentState().Text();
    }
}

// Every lesson's targets come wholly into sight: within a few seconds of the lesson's start
// each enemy's whole picture is inside the field, with the fighter waiting low in the middle.
TEST_F(TutorialLessons, EveryLessonsTargetsComeWhollyIntoSight)
{
    struct Waiting final : EnemyPlayerView {
        Vec2 GetPosition() const override { return Vec2(220, 400); }
        bool IsState(const ShortKey& name) const override { return name == ShortKey("Normal"); }
        int GetStateFrame() const override { return 0; }
    } waiting;
    enemy_world_.fighter = &waiting;
    int lessons = 0;
    for (const auto& [name, state] : file_->Get()->States()) {
        const bool spawns = std::any_of(state->actions.begin(), state->actions.end(),
                                        [](const StageActionData& a) { return a.type == STAGE_ACTION_ENEMY; });
        if (!spawns)
            continue;
        SCOPED_TRACE(name.Text());
        ++lessons;
        enemies_->EraseAll();
        enemies_->Update();
        StartAt(name);
        std::vector<const Enemy*> seen_whole;
        int spawned = 0;
        for (int frame = 0; frame < 240; ++frame) {
            Updates(1);
            enemies_->Update();
            for (const auto& enemy : enemies_->Enemies()) {
                const Rect reach = enemy->PictureReach();
                const Vec2& at = enemy->GetPosition();
                if (at.x + reach.left >= 0 && at.y + reach.top >= 0 && at.x + reach.right <= 640 &&
                    at.y + reach.bottom <= 480 &&
                    std::find(seen_whole.begin(), seen_whole.end(), enemy.get()) == seen_whole.end())
                    seen_whole.push_back(enemy.get());
            }
            spawned = std::max(spawned, static_cast<int>(enemies_->Enemies().size()));
        }
        EXPECT_GT(spawned, 0) << "the lesson's targets came";
        EXPECT_EQ(static_cast<int>(seen_whole.size()), static_cast<int>(enemies_->Enemies().size()))
            << "every target still there has been seen whole";
        for (const auto& enemy : enemies_->Enemies()) {
            EXPECT_GE(enemy->GetPosition().y + enemy->PictureReach().top, 0) << enemy->GetName().Text() << " is in view";
        }
    }
    EXPECT_GE(lessons, 10);
    enemy_world_.fighter = nullptr;
}

// The pause key leaves the tutorial at once, so the title and every state that writes a
// lesson's line also write, under it, that the pause key leaves.
TEST_F(TutorialLessons, TheTitleAndEveryLessonLineSayThePauseKeyLeaves)
{
    const std::string leave = "[[Pause]]: leave the tutorial";
    int lines = 0;
    for (const auto& [name, state] : file_->Get()->States()) {
        bool line = false, hint = false, title = false;
        for (const StageActionData& action : state->actions) {
            if (action.type != STAGE_ACTION_TELOP_TEXT)
                continue;
            const bool leaves = action.text.find(leave) != std::string::npos;
            line = line || (action.name == ShortKey("Note") && action.key == ShortKey("Text"));
            hint = hint || (action.name == ShortKey("Note") && action.key == ShortKey("Hint") && leaves);
            title = title || (action.name == ShortKey("Title") && leaves);
        }
        if (name == ShortKey("Move"))
            EXPECT_TRUE(title) << "the tutorial's title";
        EXPECT_EQ(hint, line) << name.Text();
        lines += line;
    }
    EXPECT_EQ(lines, 11) << "every lesson writes its line";
}

// The game speaks English: every line of the tutorial reads so once its keys are filled in
// from the default bindings, naming the keys alone without a pad and their pad buttons
// beside them with one.
TEST_F(TutorialLessons, EveryLineReadsInEnglishWithOrWithoutAPad)
{
    const Config config;
    const auto expanded = [&](const std::string& line, bool pad) {
        TextBuffer text{};
        std::strncpy(text, line.c_str(), kTextBufferSize - 1);
        config.ExpandPlaceholders(text, pad);
        return std::string(text);
    };
    int lines = 0;
    for (const auto& [name, state] : file_->Get()->States())
        for (const StageActionData& action : state->actions) {
            if (action.type != STAGE_ACTION_TELOP_TEXT)
                continue;
            ++lines;
            for (const bool pad : {false, true}) {
                const std::string text = expanded(action.text, pad);
                SCOPED_TRACE(name.Text() + (pad ? " with a pad: " : " without a pad: ") + text);
                EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }));
                EXPECT_EQ(text.find("[["), std::string::npos) << "a key left unnamed";
                EXPECT_EQ(text.find("button") != std::string::npos,
                          pad && action.text.find("[[") != std::string::npos);
            }
        }
    EXPECT_GT(lines, 20);
    EXPECT_EQ(expanded("[[Pause]]: leave the tutorial", false), "SPACE: leave the tutorial");
    EXPECT_EQ(expanded("[[Pause]]: leave the tutorial", true), "SPACE or button 9: leave the tutorial");
    EXPECT_EQ(expanded("Tap [[Blade]] to swing the blade.", false), "Tap Z to swing the blade.");
}

}  // namespace
