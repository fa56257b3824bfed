/*
 * Tests GroundData read from attributes, GroundList creating, updating, ending and erasing named
 * grounds, and a Ground that moves, plays its start, main and end animations and offers a
 * collision body. GroundTest parses a throwaway G element into GroundData kept in definitions_.
 * Place writes a position into a default Matrix and hands it to the list. Updates steps the list.
 * The gate's frame counts (Open 20, Idle 60, Close 20) are what the update counts in these tests
 * are measured against.
 */
#include "gameplay/item/ground.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "gameplay/collision/collide_hit.h"
#include "gameplay/collision/collide_object.h"
#include "gameplay/collision/collide_probe.h"
#include "gameplay/collision/collide_shape_point.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/item/ground_list.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "tests/unit/gameplay/item/item_fixture.h"

namespace {

// The gate of Data/: Open (20 frames), Idle (60, looping) and Close (20), two solid panels
// covering -64,-16 to 64,16 about its origin.
constexpr const char* kGate = R"(Sprite="Data/Sprite/Gate.xml" StartAnime="Open" Anime="Idle" EndAnime="Close")";

class GroundTest : public ItemPlay {
protected:
    // The list plays its effects through the fixture's effect manager.
    GroundTest() : list_(&effects_manager_, Services()) {}
    // Runs before list_ and definitions_ are destroyed, so effect instances are cleared while the
    // grounds that started them still exist.
    ~GroundTest() override { effects_manager_.Clear(); }

    // Each call parses a fresh document; only its first child is read.
    const GroundData* Define(const std::string& attributes)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed("<G " + attributes + " />");
        auto data = std::make_unique<GroundData>();
        data->Read(*document.Children().front(), cache_);
        definitions_.push_back(std::move(data));
        return definitions_.back().get();
    }

    // no_start skips StartAnime and begins at phase 1 on the main animation; only m[6] and m[7]
    // (the translation) are set.
    Ground* Place(const GroundData* data, const char* name = "", bool no_start = false, Vec2 at = Vec2(200, 200))
    {
        Matrix transform;
        transform.m[6] = at.x;
        transform.m[7] = at.y;
        return list_.Create(data, transform, name, no_start);
    }

    void Updates(int count)
    {
        for (int i = 0; i < count; ++i)
            list_.Update();
    }

    // Members are destroyed in reverse order, so list_ and its grounds go before the data they
    // point to.
    std::vector<std::unique_ptr<GroundData>> definitions_;  // outlive the list
    GroundList list_;
};

TEST_F(GroundTest, ADefinitionReadsEveryAttribute)
{
    // Boolean attributes here mix spellings: the expectations show "TRUE" and "yes" read
    // differently from "true".
    const GroundData* data = Define(std::string(kGate) +
                                    R"( HitEffect="Data/Effect/GroundHit.xml" Speed="1.5,-2" RotSpeed="-90"
                                        Time="30" hit="TRUE" NotPlayerHit="true" NotEnemyHit="yes" NotAttackHit="true"
                                        AttackErase="false" AttackHitEffect="")");
    EXPECT_EQ(data->sprite, ShortKey("Gate"));
    EXPECT_NE(data->FindSprite(data->sprite), nullptr);
    EXPECT_NE(data->FindEffect(data->hit_effect), nullptr);
    EXPECT_EQ(data->anime, ShortKey("Idle"));
    EXPECT_EQ(data->start_anime, ShortKey("Open"));
    EXPECT_EQ(data->end_anime, ShortKey("Close"));
    EXPECT_EQ(data->speed, Vec2(1.5f, -2));
    // -90° becomes 3π/2 after normalizing, which is why the next check expects more than π.
    EXPECT_FLOAT_EQ(data->rot_speed, NormalizeAngle(-90 * kDegreesToRadians)) << "kept in [0, 2π]";
    EXPECT_GT(data->rot_speed, kPi);
    EXPECT_EQ(data->time, 30);
    EXPECT_TRUE(data->hit);
    EXPECT_TRUE(data->not_player_hit);
    EXPECT_FALSE(data->not_enemy_hit) << "only \"true\" is true";
    EXPECT_TRUE(data->not_attack_hit);
    EXPECT_FALSE(data->attack_erase);
    // An empty value counts as not true, even though the default of this flag is on, as checked
    // below.
    EXPECT_FALSE(data->attack_hit_effect) << "given empty: not \"true\"";

    // With no attributes at all, AttackErase and AttackHitEffect default on, Hit defaults off and
    // no sprite is found.
    const GroundData* bare = Define("");
    EXPECT_TRUE(bare->attack_erase) << "on unless given";
    EXPECT_TRUE(bare->attack_hit_effect);
    EXPECT_FALSE(bare->hit);
    EXPECT_EQ(bare->FindSprite(bare->sprite), nullptr);
}

TEST_F(GroundTest, AListRefusesARepeatedNameBeforeLoadingItsFiles)
{
    XmlElement document;
    XmlReader reader(document);
    reader.Feed(R"(<Ground><Wall Name="Wall" Sprite="Data/Sprite/Gate.xml" />
        <Again Name="Wall" Sprite="tests/fixtures/data/Sprite/Gauge.xml" /><Door Name="Door" Time="5" /></Ground>)");
    GroundDataMap grounds;
    const auto textures_made = [this] {
        return graphics_.device->Count(platform::RecordingDrawDevice::Call::CreateTexture);
    };
    // Textures are counted before reading so that only those made by ReadGroundList are measured.
    const int before = textures_made();
    // The second entry reuses the name Wall, so it must be refused before its Gauge sprite is
    // loaded; Door has no sprite and needs no texture.
    ReadGroundList(*document.Children().front(), grounds, cache_);
    EXPECT_EQ(textures_made(), before + 1) << "the gate's texture only: the refused one loaded nothing";
    ASSERT_EQ(grounds.size(), 2u);
    EXPECT_EQ(grounds.at("Wall")->sprite, ShortKey("Gate"));
    EXPECT_EQ(grounds.at("Door")->time, 5);
    EXPECT_EQ(cache_.Find(RESOURCE_SPRITE_FRAME, "Gauge"), nullptr) << "the refused one loaded nothing";
}

TEST_F(GroundTest, MovesBySpeedAndTurnsByRotSpeedEveryUpdate)
{
    Ground* ground = Place(Define(R"(Speed="2,0" RotSpeed="90")"));
    // RotSpeed 90 adds π/2 per update, so after four updates the angle wraps from 3π/2 to 0 and
    // then reaches π/2 again.
    const float angles[] = {kHalfPi, kPi, 3 * kHalfPi, 0, kHalfPi};
    for (int i = 0; i < 5; ++i) {
        list_.Update();
        EXPECT_EQ(ground->GetPosition(), Vec2(200 + 2.0f * (i + 1), 200));
        // Adding 0.5 before normalizing and subtracting it after maps a difference near 0 or near
        // 2π to near 0. For example, 2π−1e-6 becomes 0.5−1e-6 and then −1e-6.
        EXPECT_NEAR(NormalizeAngle(ground->GetAngle() - angles[i] + 0.5f) - 0.5f, 0.0f, 1e-5f) << "update " << i;
        const Matrix& m = ground->GetTransform();
        EXPECT_EQ(m.m[6], ground->GetPosition().x);
        // The transform is rebuilt from the table sine and cosine, so exact equality holds.
        EXPECT_EQ(m.m[0], TableCos(ground->GetAngle()));
        EXPECT_EQ(m.m[1], TableSin(ground->GetAngle()));
    }

    Matrix turned = Matrix::Rotation(kPi);
    turned.m[6] = 5;
    Ground* placed = list_.Create(Define(""), turned, "Turned", false);
    // With a rotation of π and a translation of 5,0, the ground takes both its angle and its
    // position from the placing transform.
    EXPECT_FLOAT_EQ(placed->GetAngle(), kPi) << "the angle comes from the transform";
    EXPECT_EQ(placed->GetPosition(), Vec2(5, 0));
}

TEST_F(GroundTest, TimeRemovesTheGroundAfterThatManyUpdatesWhateverItPlays)
{
    // Time 120 counts updates regardless of the 20-frame Open and the looping Idle that play
    // meanwhile.
    Place(Define(std::string(kGate) + R"( Time="120")"), "Timed");
    Updates(119);
    EXPECT_NE(list_.Find("Timed"), nullptr);
    list_.Update();
    EXPECT_EQ(list_.Find("Timed"), nullptr);
    EXPECT_TRUE(list_.IsEmpty());
}

TEST_F(GroundTest, TheOpeningPlaysFirstUnlessSkipped)
{
    const GroundData* gate = Define(kGate);
    Ground* opening = Place(gate, "A");
    EXPECT_EQ(opening->GetSprite()->GetAnimeName(), ShortKey("Open"));
    EXPECT_EQ(opening->GetPhase(), 0);
    // Nineteen of Open's 20 frames have played; the twentieth update switches to Idle and sets
    // phase 1.
    Updates(19);
    EXPECT_EQ(opening->GetSprite()->GetAnimeName(), ShortKey("Open"));
    list_.Update();
    EXPECT_EQ(opening->GetSprite()->GetAnimeName(), ShortKey("Idle")) << "the main animation once Open has ended";
    EXPECT_EQ(opening->GetPhase(), 1);

    Ground* skipped = Place(gate, "B", true);
    EXPECT_EQ(skipped->GetSprite()->GetAnimeName(), ShortKey("Idle"));
    EXPECT_EQ(skipped->GetPhase(), 1);
}

TEST_F(GroundTest, AQueuedAnimationWaitsForTheOneThatPlays)
{
    // The ground is placed already on Idle, so the queued Open waits out Idle's 60 frames.
    Ground* ground = Place(Define(kGate), "G", true);
    ground->QueueAnime("Open");
    Updates(59);
    EXPECT_EQ(ground->GetSprite()->GetAnimeName(), ShortKey("Idle")) << "not interrupted";
    list_.Update();
    EXPECT_EQ(ground->GetSprite()->GetAnimeName(), ShortKey("Open")) << "after the pass of Idle";
    EXPECT_EQ(ground->GetQueueSize(), 0u);
    // The 25 updates outlast Open's 20 frames, yet the ground stays in the list and in phase 1.
    Updates(25);
    ASSERT_EQ(list_.Find("G"), ground) << "without End a queued animation ends nothing";
    EXPECT_EQ(ground->GetPhase(), 1);
}

TEST_F(GroundTest, EndClosesWithTheEndAnimationOrRemovesAtOnce)
{
    Ground* closing = Place(Define(kGate), "Closing", true);
    Place(Define(R"(Sprite="Data/Sprite/Gate.xml" Anime="Idle")"), "Plain", true);
    // Plain has no EndAnime, so End removes it on the next update; ending an unknown name does
    // nothing.
    list_.End("Plain");
    list_.End("Nobody");
    list_.Update();
    EXPECT_EQ(list_.Find("Plain"), nullptr) << "no EndAnime: gone in the same frame";

    list_.End("Closing");
    EXPECT_TRUE(closing->IsEndRequested());
    Updates(58);  // with the one above, 59 of Idle's 60 frames
    EXPECT_EQ(closing->GetPhase(), 1);
    list_.Update();
    EXPECT_EQ(closing->GetSprite()->GetAnimeName(), ShortKey("Close"));
    // Phase 2 marks the closing animation; the ground remains until Close's 20 frames have played.
    EXPECT_EQ(closing->GetPhase(), 2);
    Updates(19);
    EXPECT_NE(list_.Find("Closing"), nullptr) << "stays while Close plays";
    list_.Update();
    EXPECT_EQ(list_.Find("Closing"), nullptr) << "removed when Close has ended";
}

// The first animation that starts after End is the last one: the ground goes when it ends,
// and whatever was queued behind it never plays.
TEST_F(GroundTest, EndCutsTheQueueAfterTheNextAnimation)
{
    struct Case {
        const char* what;
        std::vector<const char*> asked;  // "End" or an animation to queue, in order
        std::string expected;            // each animation with the update it started in, then when the ground went
    };
    const Case cases[] = {
        {"one queued before End", {"Open", "End"}, "Idle@0 Open@60 gone@80"},
        {"two queued before End", {"Open", "Idle", "End"}, "Idle@0 Open@60 gone@80"},
        {"End before a queued one", {"End", "Open"}, "Idle@0 Close@60 gone@80"},
        {"End alone", {"End"}, "Idle@0 Close@60 gone@80"},
    };
    // One definition serves every case; each case places a ground named G with no start animation,
    // so it begins on Idle at update 0.
    const GroundData* gate = Define(kGate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ground* ground = Place(gate, "G", true);
        for (const char* asked : c.asked) {
            if (std::string(asked) == "End")
                list_.End("G");
            else
                ground->QueueAnime(asked);
        }
        std::string seen = "Idle@0";
        ShortKey playing = ground->GetSprite()->GetAnimeName();
        // The bound of 200 updates stops the loop even if a ground never goes.
        for (int update = 1; update <= 200 && list_.Find("G"); ++update) {
            list_.Update();
            // Find is checked before the ground is read, since a removed ground's pointer is no
            // longer used.
            if (!list_.Find("G")) {
                seen += " gone@" + std::to_string(update);
                break;
            }
            if (ground->GetSprite()->GetAnimeName() != playing) {
                playing = ground->GetSprite()->GetAnimeName();
                seen += " " + playing.Text() + "@" + std::to_string(update);
            }
        }
        EXPECT_EQ(seen, c.expected);
        // Emptying the list lets the next case place a new G; a live G would be handed back
        // instead, as ANameInUseGivesTheGroundThatHasIt shows.
        list_.EraseAll();
        list_.Update();
    }
}

TEST_F(GroundTest, EraseRemovesWithoutClosingAndUnknownNamesDoNothing)
{
    const GroundData* gate = Define(kGate);
    Place(gate, "A");
    Place(gate, "B");
    Place(gate, "C");
    // Erase skips the Close animation; the count is only checked after the next update, which is
    // when the ground is removed.
    list_.Erase("B");
    list_.Erase("Nobody");
    list_.Update();
    EXPECT_EQ(list_.GetCount(), 2u);
    EXPECT_EQ(list_.Find("B"), nullptr);
    list_.EraseAll();
    list_.Update();
    EXPECT_TRUE(list_.IsEmpty());
}

TEST_F(GroundTest, ANameInUseGivesTheGroundThatHasIt)
{
    const GroundData* gate = Define(kGate);
    Ground* first = Place(gate, "Door");
    // The name Door is taken, so the existing ground comes back and the Time 3 definition is
    // ignored.
    EXPECT_EQ(Place(Define(R"(Time="3")"), "Door"), first);
    EXPECT_EQ(list_.GetCount(), 1u);
    EXPECT_EQ(Place(nullptr, "Other"), nullptr) << "no definition: nothing";
    // An empty name never matches, so each call makes a new ground; the count becomes 3.
    EXPECT_NE(Place(gate), Place(gate)) << "unnamed grounds are all made";
    EXPECT_EQ(list_.GetCount(), 3u);
}

TEST_F(GroundTest, TheBodyAcceptsByKind)
{
    struct Case {
        const char* flags;
        bool player, blade, spear, ruler, enemy, attack, item, unset;
    };
    // Only NotAttackHit turns away more than one kind: blade, spear and attack. The ruler and
    // every other kind are still accepted.
    const Case cases[] = {
        {"", true, true, true, true, true, true, true, true},
        {R"(NotPlayerHit="true")", false, true, true, true, true, true, true, true},
        {R"(NotEnemyHit="true")", true, true, true, true, false, true, true, true},
        {R"(NotAttackHit="true")", true, false, false, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        Ground* ground = Place(Define(std::string(kGate) + " Hit=\"true\" " + c.flags));
        // The owner is null, so acceptance is decided by the kind alone.
        const auto accepts = [&](int kind) { return ground->Accept(CollideInfo{kind, nullptr}); };
        EXPECT_EQ(accepts(COLLISION_KIND_PLAYER), c.player) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_PLAYER_BLADE), c.blade) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_PLAYER_SPEAR), c.spear) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_PLAYER_RULER), c.ruler) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_ENEMY), c.enemy) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_ATTACK), c.attack) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_ITEM), c.item) << c.flags;
        EXPECT_EQ(accepts(COLLISION_KIND_UNSET), c.unset) << c.flags;
    }
}

TEST_F(GroundTest, ASolidGroundPushesAPointProbeOutOfItself)
{
    Ground* ground = Place(Define(std::string(kGate) + R"( Hit="true")"), "Wall", true);
    // One update after placing; the body is checked only after it.
    list_.Update();
    const CollideObject* body = ground->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsSolid());
    EXPECT_EQ(body->GetGroup(), COLLISION_GROUP_GROUND);
    EXPECT_EQ(body->Info().kind, COLLISION_KIND_GROUND);
    EXPECT_EQ(body->Info().owner, ground);

    CollideProbe probe;
    probe.SetShape(std::make_unique<CollideShapePoint>(4.0f));
    // -1 sets every result flag, so the push point is also reported.
    probe.SetResultFlags(-1);
    probe.Info().kind = COLLISION_KIND_PLAYER;
    Matrix at;
    at.m[6] = 210;
    // With the ground at 200,200, the panels span y 184 to 216, so 210 is nearest the bottom edge.
    at.m[7] = 210;  // inside the right panel, 6 above its bottom edge
    probe.SetMatrix(&at);
    CollideHitList hits;
    ASSERT_TRUE(probe.Query(hits));
    EXPECT_EQ(hits[0].other, &body->Info());
    EXPECT_FLOAT_EQ(hits.push_point.x, 210);
    // 216 plus the probe's radius 4 gives 220; x stays 210 because the side edges are farther
    // away.
    EXPECT_FLOAT_EQ(hits.push_point.y, 220) << "out through the nearer edge, radius and all";

    Ground* ghost = Place(Define(std::string(kGate) + R"( Hit="true" NotPlayerHit="true")"), "Ghost", true,
                          Vec2(100, 100));
    list_.Update();
    at.m[6] = 100;
    at.m[7] = 100;
    probe.SetMatrix(&at);
    CollideHitList none;
    // The probe has the player kind, which NotPlayerHit turns away even though the ghost still has
    // a body.
    EXPECT_FALSE(probe.Query(none)) << "the fighter passes a ground that ignores it";
    EXPECT_NE(ghost->GetBody(), nullptr);
}

TEST_F(GroundTest, AGroundWithoutItsSpriteMovesAndEndsButHasNoBody)
{
    Ground* ground = Place(Define(R"(Sprite="Data/Sprite/Missing.xml" StartAnime="Open" EndAnime="Close" Hit="true"
                                     Speed="1,1" Time="3")"), "Lost");
    EXPECT_EQ(ground->GetSprite(), nullptr);
    EXPECT_EQ(ground->GetBody(), nullptr);
    // Drawing a ground with no sprite must not fail.
    list_.Draw();
    list_.Update();
    EXPECT_EQ(ground->GetPosition(), Vec2(201, 201));
    Updates(2);
    EXPECT_TRUE(list_.IsEmpty());
}

TEST_F(GroundTest, AHitPlaysTheHitEffectWhereItStruck)
{
    Ground* ground = Place(Define(std::string(kGate) + R"( HitEffect="Data/Effect/GroundHit.xml")"));
    Matrix at;
    at.m[6] = 123;
    // The effect is started at the given transform; only the translation is set here.
    ground->PlayHitEffect(at);
    EXPECT_EQ(effects_manager_.GetInstanceCount(), 1u);
    Place(Define(kGate))->PlayHitEffect(at);
    // Without HitEffect, the second ground adds no instance, so the count stays 1.
    EXPECT_EQ(effects_manager_.GetInstanceCount(), 1u) << "no HitEffect: nothing";
    EXPECT_TRUE(ground->AttackErase());
    EXPECT_TRUE(ground->AttackHitEffect());
}

}  // namespace
