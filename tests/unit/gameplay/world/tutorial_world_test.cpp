// The tutorial's own world played headless: a learner knocked out is told so and goes on
// from the lesson, its end is said before it leaves, and a hauler that the stage clears away
// leaves no guard behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gameplay/attack/attack.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/stage/stage_instance.h"
#include "gameplay/stage/stage_script.h"
#include "gameplay/stage/stage_sequence.h"
#include "gameplay/stage/telop.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/gameplay/world/world_fixture.h"
#include "tests/unit/presentation/menu/menu_fixture.h"

namespace {

constexpr const char* kTutorialFile = "Data/World/Tutorial.xml";

class TutorialWorldTest : public WorldTest {
protected:
    World& StartLesson(const char* lesson)
    {
        WorldStartParam start;
        start.mode = WorldStartParam::kTutorial;
        start.start_state = ShortKey(lesson);
        return Start(kTutorialFile, start);
    }

    StageInstance* Stage() const { return world_->GetStageSequence()->GetCurrent(); }

    std::string Lesson() const
    {
        const StageStateData* state = Stage() ? Stage()->GetScript()->GetState() : nullptr;
        return state ? state->name.Text() : "<none>";
    }

    // Hits the fighter every frame until it is knocked out and the play asks what to do;
    // whether it asked.
    bool KnockOut()
    {
        for (int frame = 0; frame < 2000 && !world_->IsOver() && !world_->GetContinue()->IsOpen(); ++frame) {
            if (Player* fighter = world_->GetFirstPlayer())
                fighter->Hit(200, Vec2(), false);
            Frame();
        }
        return world_->GetContinue()->IsOpen();
    }

    // Ok pressed every other frame until the knock-out page has closed.
    void ChooseOnThePage(int key)
    {
        for (int frame = 0; frame < 400 && world_->GetContinue()->IsOpen(); ++frame)
            Frame(frame % 2 ? std::vector<int>{key} : std::vector<int>{});
    }

    std::string PageText(const char* bone) const
    {
        const MenuController* menu = world_->GetContinue()->GetController();
        return LayerBoneText(menu ? menu->FindLayer("Main") : nullptr, bone);
    }

    std::string TelopText(const char* telop, const char* bone) const
    {
        const Telop* shown = Stage() ? Stage()->FindTelop(ShortKey(telop)) : nullptr;
        if (!shown || !shown->GetSprite())
            return "";
        const SpriteFrame& sprite = *shown->GetSprite();
        const int index = sprite.FindBone(bone);
        auto* font = index < 0 ? nullptr : dynamic_cast<const SpriteFrameBoneFont*>(sprite.GetBone(index));
        return font && font->GetSprite() ? font->GetSprite()->text : "";
    }

    int Guards() const
    {
        const auto& attacks = world_->GetAttackManager()->Attacks();
        return static_cast<int>(std::count_if(attacks.begin(), attacks.end(), [](const auto& attack) {
            return !attack->IsEnded() && attack->Data() && attack->Data()->kind == ATTACK_KIND_SHIELD;
        }));
    }
};

// The lessons whose foes can break the last shield: the learner is told what happened and
// goes on from the lesson where the fighter fell, as often as the page offers it.
TEST_F(TutorialWorldTest, AKnockedOutLearnerIsToldAndGoesOnFromTheLesson)
{
    for (const char* lesson : {"Repulse", "Reload"}) {
        SCOPED_TRACE(lesson);
        StartLesson(lesson);
        RunTo(60);
        ASSERT_TRUE(KnockOut()) << "the knock-out ended the tutorial with " << world_->GetResultKey().Text();
        Frame();
        EXPECT_EQ(PageText("Title"), "KNOCKED OUT");
        EXPECT_NE(PageText("Cause").find("shield"), std::string::npos) << PageText("Cause");
        EXPECT_NE(PageText("Resume").find("lesson"), std::string::npos) << PageText("Resume");
        EXPECT_EQ(PageText("Credit"), "Rest:03");
        const std::string fell_in = Lesson();
        EXPECT_EQ(fell_in.substr(0, 3), std::string(lesson).substr(0, 3));

        ChooseOnThePage(kKeyOk);
        EXPECT_FALSE(world_->IsOver());
        EXPECT_EQ(world_->GetResultKey(), ShortKey());
        ASSERT_NE(world_->GetFirstPlayer(), nullptr);
        EXPECT_EQ(world_->GetFirstPlayer()->State(), PLAYER_STATE_REVIVE);
        EXPECT_EQ(Lesson(), fell_in) << "the lesson goes on where the fighter fell";
        RunTo(world_->GetFrameCounter() + 30);
        EXPECT_EQ(Lesson().substr(0, 3), fell_in.substr(0, 3));
    }
}

TEST_F(TutorialWorldTest, LeavingTheKnockOutPageEndsTheTutorial)
{
    StartLesson("Reload");
    RunTo(60);
    ASSERT_TRUE(KnockOut());
    ChooseOnThePage(kKeyExit);
    RunTo(world_->GetFrameCounter() + 40);
    EXPECT_TRUE(world_->IsOver());
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Dead"));
}

// The last lesson closes its line and says the tutorial is over, long enough to be read,
// before the play ends and goes back to the title.
TEST_F(TutorialWorldTest, TheEndIsSaidBeforeTheTutorialLeaves)
{
    StartLesson("Items");
    int said = 0;
    std::string caption;
    for (int frame = 0; frame < 2000 && !world_->IsOver(); ++frame) {
        const std::string shown = TelopText("Closing", "Caption");
        if (!shown.empty()) {
            caption = shown;
            ++said;
        }
        Frame();
    }
    ASSERT_TRUE(world_->IsOver());
    EXPECT_EQ(world_->GetResultKey(), ShortKey("Clear"));
    EXPECT_NE(caption.find("Back to the title"), std::string::npos) << caption;
    EXPECT_GE(said, 180) << "shown for three seconds at least";
}

// The stage clears the hauler away when the repulse lesson begins, whatever the learner did
// to it: its guard goes with it instead of staying on the field as a thing that hurts.
TEST_F(TutorialWorldTest, TheHaulerClearedAwayTakesItsGuard)
{
    StartLesson("Charge");
    RunTo(90);
    ASSERT_NE(world_->GetEnemyManager()->Find(ShortKey("Hauler")), nullptr);
    ASSERT_EQ(Guards(), 1) << "the hauler stands behind its guard";
    Stage()->GetScript()->ChangeState(ShortKey("Repulse"));
    RunTo(world_->GetFrameCounter() + 40);
    EXPECT_EQ(world_->GetEnemyManager()->Find(ShortKey("Hauler")), nullptr);
    EXPECT_EQ(Guards(), 0);
}

}  // namespace
