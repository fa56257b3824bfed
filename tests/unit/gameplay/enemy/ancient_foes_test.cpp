// The first area's enemy kinds and attack patterns, read from the game's own files and played
// headless: each file loads and finds what it names, and each kind does what the fighter's
// answer to it relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/attack/attack_resource.h"
#include "gameplay/attack/attack_ruler.h"
#include "gameplay/attack/attack_shield.h"
#include "gameplay/attack/melee_world.h"
#include "gameplay/attack/ruler_holds.h"
#include "gameplay/attack/ruler_prey.h"
#include "gameplay/enemy/enemy_resource.h"
#include "presentation/screen/bgm_player.h"
#include "tests/unit/gameplay/enemy/script_fixture.h"

namespace {

const char* const kKinds[] = {"Ember", "Cinder", "Cantor", "Votary", "Menhir", "Stele",
                              "Ossuary", "Sconce", "Templar", "Bulwark", "Lictor"};
const char* const kPatterns[] = {"Needle", "Ashes", "Triad", "Chorus", "Halo", "Rosary", "Vortex",
                                 "Cascade", "Wraith", "Glint", "Gleam", "Omen", "Rays", "Crown", "Sickle",
                                 "Pavise", "Fetter"};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stage author reads what a file does from the comment it opens with.
bool OpensWithAComment(const std::string& path)
{
    const std::string text = ReadAll(path);
    // The search for "?>" counts only one that starts within the first 64 bytes, so an XML
    // declaration at the head is stepped over. For example, a file "<?xml version=\"1.0\"?>\n<!--
    // ..." finds "?>" at 19, starts at 21, skips the newline and meets "<!--" at 22.
    std::size_t at = text.rfind("?>", 64);
    at = at == std::string::npos ? 0 : at + 2;
    // A file that is empty, missing or only whitespace gives npos here and counts as not opening
    // with a comment.
    at = text.find_first_not_of(" \t\r\n", at);
    return at != std::string::npos && text.compare(at, 4, "<!--") == 0;
}

// A state is known by the first 7 characters of its name, so two states that share them
// would be one.
void ExpectStatesNamedApart(const std::string& path)
{
    // The reader fills document as it is fed. The loops below go document, then root, then each
    // element named State, then its children, and each child is one state.
    XmlElement document;
    XmlReader reader(document);
    reader.Feed(ReadAll(path));
    std::set<std::string> keys;
    for (const auto& root : document.Children())
        for (const auto& list : root->Children())
            if (list->Name() == "State")
                for (const auto& state : list->Children()) {
                    const std::string* name = state->Attribute("Name");
                    // A fatal assertion here leaves only this helper, so the remaining states go
                    // unchecked while the calling test carries on.
                    ASSERT_NE(name, nullptr) << "a state without a name";
                    // For example, "Approach1" and "Approach2" both give the key "Approac", so the
                    // second insert fails and is reported.
                    EXPECT_TRUE(keys.insert(name->substr(0, 7)).second) << "the state " << *name << " shares its key";
                }
}

// Every key inside an attack file names a file of its own maps.
void ExpectEveryAttackKeyFindsItsFile(const AttackData& attack)
{
    // A zero key means the attack names no effect, so only keys that are set must resolve.
    for (const ShortKey& effect : {attack.effect, attack.hit_effect, attack.appear_effect})
        if (!effect.IsZero()) {
            EXPECT_NE(attack.FindEffect(effect), nullptr) << "no effect " << effect.Text();
        }
    if (!attack.appear_sound.IsZero()) {
        EXPECT_NE(attack.FindSound(attack.appear_sound), nullptr) << "no sound " << attack.appear_sound.Text();
    }
    // The appear attack and end effect are checked only when the attack carries a bullet block.
    if (const auto* bullet = attack.KindBlock<AttackBulletData>()) {
        if (!bullet->appear.IsZero()) {
            EXPECT_NE(attack.FindAttack(bullet->appear), nullptr) << "no appear attack " << bullet->appear.Text();
        }
        if (!bullet->end_effect.IsZero()) {
            EXPECT_NE(attack.FindEffect(bullet->end_effect), nullptr) << "no end effect " << bullet->end_effect.Text();
        }
    }
    // Unlike the keys above, timed keys have no zero check, so a timed key with no name is
    // reported as missing.
    for (const AttackTimeKey& key : attack.Track(ATTACK_TIME_KEY_ATTACK)) {
        EXPECT_NE(attack.FindAttack(key.value.Name()), nullptr) << "no timed attack " << key.value.Name().Text();
    }
    for (const AttackTimeKey& key : attack.Track(ATTACK_TIME_KEY_EFFECT)) {
        EXPECT_NE(attack.FindEffect(key.value.Name()), nullptr) << "no timed effect " << key.value.Name().Text();
    }
}

// The fighter's side as the first area's foes meet it: a body and a blade that are bodies of
// the collision world, clash values the test sets, and the music a snare silences.
class AncientPlay : public ScriptPlay, public MeleeWorld {
protected:
    AncientPlay() { bgm_.SetVolume(1.0f); }
    // The attacks and enemies reach this world through GetMeleeWorld and use holds_, which holds
    // bgm_. They are reset here, while those still exist, because as members of the base fixture
    // they would otherwise be destroyed after them.
    ~AncientPlay() override
    {
        manager_.reset();
        enemies_.reset();
    }

    // The attacks ask the fixture itself about clashes, and the overrides below give fixed
    // answers.
    MeleeWorld* GetMeleeWorld() override { return this; }
    // Every blade clash reports the value the running test put in repulse_attack_.
    float BladeRepulseAttack(const CollideInfo&) const override { return repulse_attack_; }
    // The blade never breaks, and there is never a spear to clash with or end.
    bool IsBladeCrashed(const CollideInfo&) const override { return false; }
    void CrashBlade(const CollideInfo&) override {}
    float SpearAttack(const CollideInfo&) const override { return 0; }
    bool IsSpearEnded(const CollideInfo&) const override { return false; }
    void EndSpear(const CollideInfo&) override {}
    // Counts ruler ends; the snare test expects exactly one after its ring is broken.
    void EndRuler(const CollideInfo&) override { ++ruler_ends_; }
    RulerPrey* PreyOf(const CollideInfo&) override { return nullptr; }
    RulerHolds& GetRulerHolds() override { return holds_; }
    // The fighter is never invincible, so a beam that reaches its body is recorded.
    bool IsInvincible(const CollideInfo&, bool) const override { return false; }

    const EnemyData& Kind(const std::string& name)
    {
        // The path is built from the bare name, "Ember" giving "Data/Enemy/Ember.xml"; each call
        // is recorded in loaded_, including repeat loads.
        EnemyResource* resource = cache_.LoadOrShare<EnemyResource>("Data/Enemy/" + name + ".xml");
        EXPECT_NE(resource, nullptr) << name;
        loaded_.push_back(resource);
        return *resource->Get();
    }

    const AttackData* Pattern(const std::string& name)
    {
        AttackResource* resource = cache_.LoadOrShare<AttackResource>("Data/Attack/" + name + ".xml");
        EXPECT_NE(resource, nullptr) << name;
        loaded_.push_back(resource);
        return resource->Get();
    }

    // Spawns with angle 0; the name is what Named matches against, and it is empty unless given.
    Enemy& Place(const std::string& kind, Vec2 at, const char* name = "")
    {
        return *enemies_->Spawn(Kind(kind), Matrix::FromPosAngle(at, 0), name);
    }

    // Where the enemies aim and where their seekers steer.
    void PutFighter(Vec2 at)
    {
        fighter_.position = at;
        target_ = at;
    }

    // One frame of the play: the enemies, then the attacks.
    void Frames(int count)
    {
        // Each frame steps every enemy and then the attack manager, in that order. The frame
        // counts in the tests below, such as 31 frames for the ring at half a second, are counted
        // in these steps.
        for (int i = 0; i < count; ++i) {
            enemies_->Update();
            manager_->Update();
        }
    }

    // Frames until the enemy's script is in the state; false when it does not get there.
    bool FramesUntil(const Enemy& enemy, const char* state, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            // The state is checked before any frame is run, so an enemy already in the state
            // returns true at once.
            if (ScriptOf(enemy).CurrentState() == ShortKey(state))
                return true;
            Frames(1);
        }
        return false;
    }

    std::vector<const Attack*> LiveOf(const char* pattern) const
    {
        std::vector<const Attack*> found;
        // pattern_of_.at throws for a pattern that was never passed to Watch. Attacks are matched
        // by the identity of their data, and ended ones are left out.
        for (const auto& attack : manager_->Attacks())
            if (!attack->IsEnded() && attack->Data() == pattern_of_.at(pattern))
                found.push_back(attack.get());
        return found;
    }

    // The attack data the enemy file holds under the key, for LiveOf.
    void Watch(const EnemyData& kind, const char* pattern) { pattern_of_[pattern] = kind.FindAttack(pattern); }

    std::vector<Enemy*> Named(const char* name) const
    {
        std::vector<Enemy*> found;
        for (const auto& enemy : enemies_->Enemies())
            if (enemy->GetName() == ShortKey(name))
                found.push_back(enemy.get());
        return found;
    }

    // The position is taken from slots 6 and 7 of the transform; the sickle test reads the same
    // slots for the sickle's position.
    static Vec2 PositionOf(const Attack* attack) { return {attack->Transform().m[6], attack->Transform().m[7]}; }

    float repulse_attack_ = 0;
    int ruler_ends_ = 0;
    std::map<std::string, const AttackData*> pattern_of_;
    BgmPlayer bgm_{cache_, nullptr};
    // Declared after bgm_, so bgm_ exists when its address is taken, and bgm_ outlives holds_.
    RulerHolds holds_{&bgm_};
};

TEST_F(AncientPlay, EveryKindAndPatternLoadsOpensWithItsStoryAndFindsWhatItNames)
{
    // The lists may grow but not shrink below 8 kinds and 12 patterns.
    EXPECT_GE(std::size(kKinds), 8u);
    EXPECT_GE(std::size(kPatterns), 12u);
    for (const char* kind : kKinds) {
        const std::string path = std::string("Data/Enemy/") + kind + ".xml";
        SCOPED_TRACE(path);
        EXPECT_TRUE(OpensWithAComment(path));
        ExpectStatesNamedApart(path);
        const EnemyData& data = Kind(kind);
        EXPECT_NE(data.FindSprite(data.sprite), nullptr) << "no sprite frame";
        // The Root and Dead aliases must each resolve to a state in the same file.
        EXPECT_NE(data.FindState(data.ResolveAlias("Root")), nullptr) << "no first state";
        EXPECT_NE(data.FindState(data.ResolveAlias("Dead")), nullptr) << "nothing happens when it dies";
    }
    for (const char* pattern : kPatterns) {
        const std::string path = std::string("Data/Attack/") + pattern + ".xml";
        SCOPED_TRACE(path);
        EXPECT_TRUE(OpensWithAComment(path));
        const AttackData* data = Pattern(pattern);
        // A fatal assertion stops the test, because the key checks below dereference the data.
        ASSERT_NE(data, nullptr);
        ExpectEveryAttackKeyFindsItsFile(*data);
    }
}

TEST_F(AncientPlay, EveryKindLeavesTheFieldOnItsOwnSoAWaveCanEnd)
{
    // Kinds are spawned at y = -40, above the 640 by 480 field. For example, the eleventh (i = 10)
    // is at x = 40 + 500 = 540, still inside it.
    field_ = Rect(0, 0, 640, 480);
    PutFighter({320, 420});
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (kKinds[i] != std::string("Sconce"))  // a carrier's mount, which leaves with it
            Place(kKinds[i], {40.0f + 50.0f * static_cast<float>(i), -40}, kKinds[i]);
    int frames = 0;
    // The loop stops once no enemy is left, or after 3000 frames.
    for (; frames < 3000 && !enemies_->Enemies().empty(); ++frames)
        Frames(1);
    for (const auto& enemy : enemies_->Enemies()) {
        ADD_FAILURE() << enemy->GetName().Text() << " is still in state " << ScriptOf(*enemy).CurrentState().Text()
                      << " at " << enemy->GetPosition().x << "," << enemy->GetPosition().y;
    }
    // Reaching 3000 means the limit ran out with enemies still on the field.
    EXPECT_LT(frames, 3000);
}

TEST_F(AncientPlay, ACarrierMountsItsTurretsAndReleasesPairsOfDivers)
{
    Enemy& carrier = Place("Ossuary", {200, -40});
    Frames(1);
    const std::vector<Enemy*> mounts = Named("Mount");
    // Exactly one frame after spawning, the carrier has put up two turrets of its own.
    ASSERT_EQ(mounts.size(), 2u) << "a turret on each pod";
    for (Enemy* mount : mounts) {
        EXPECT_EQ(mount->GetParent(), &carrier);
        EXPECT_TRUE(mount->IsNoCount()) << "mounted turrets do not hold up the stage";
    }
    ASSERT_TRUE(FramesUntil(carrier, "Drop1"));
    Frames(1);
    EXPECT_EQ(Named("Brood").size(), 2u) << "the first pair";
    for (Enemy* mount : Named("Mount")) {
        // mounts[0] is expected 34 pixels to the left of the carrier and the other 34 to the
        // right, so this relies on Named returning them in the same order as before.
        const float side = mount == mounts[0] ? -1.0f : 1.0f;
        EXPECT_NEAR(mount->GetPosition().x, carrier.GetPosition().x + side * 34, 1.0f) << "rides its pod";
    }
    Frames(150);
    // Counting just before and just after the 151st frame pins down when the second pair comes,
    // not only whether it comes.
    const std::size_t before = Named("Brood").size();
    Frames(1);
    EXPECT_EQ(Named("Brood").size(), before + 2) << "the second pair, two and a half seconds after the first";

    // An overkill hit, then four frames for the mounts to go.
    carrier.Damage(10000, {}, 0, false, false);
    Frames(4);
    EXPECT_TRUE(Named("Mount").empty()) << "the turrets fall with their carrier";
}

TEST_F(AncientPlay, AShieldBearerTakesNoDamageUntilItsShieldBreaks)
{
    struct Case {
        const char* name;
        bool smash;
        int clashes_to_break;
    } cases[] = {
        {"plain swings wear 60 energy at half their clash value of 10", false, 12},
        {"a smash swing breaks it at once", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // smashing_ and repulse_attack_ are read by the clash each frame, so they are set before
        // the bearer is placed.
        smashing_ = c.smash;
        repulse_attack_ = 10;
        Enemy& bearer = Place("Bulwark", {200, 100});
        Watch(*bearer.GetData(), "Pavise");
        Frames(1);
        ASSERT_EQ(LiveOf("Pavise").size(), 1u) << "the shield is raised";
        EXPECT_LT(bearer.Damage(20, {}, 0, false, false), 0.0f) << "hidden behind the shield";
        // A blocked hit leaves life at its starting 160.
        EXPECT_EQ(bearer.GetLife(), 160);

        // The blade sits 65 pixels below the bearer with radius 8, where it meets the raised
        // shield each frame.
        CollideObject& blade = Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, {200, 165}, 8);
        int clashes = 0;
        // The cap of 40 ends the loop if the shield never breaks.
        while (!LiveOf("Pavise").empty() && clashes < 40) {
            Frames(1);
            ++clashes;
        }
        // The blade is turned off so it does not go on clashing with the dazed bearer or with the
        // next case.
        blade.SetEnabled(false);
        EXPECT_EQ(clashes, c.clashes_to_break);
        Frames(1);
        EXPECT_EQ(ScriptOf(bearer).CurrentState(), ShortKey("Dazed"));
        Frames(3);  // the protection after a break
        EXPECT_GT(bearer.Damage(20, {}, 0, false, false), 0.0f) << "bare once its shield is broken";
        // The 20-point hit is doubled to 40, so life goes from 160 to 120.
        EXPECT_EQ(bearer.GetLife(), 160 - 40) << "dazed, it takes double damage";
        // Everything is cleared, with one frame to settle it, so the next case places a fresh
        // bearer.
        enemies_->EraseAll();
        Frames(1);
    }
}

TEST_F(AncientPlay, AGroundTurretRingsItselfThenAimsThreeShotsAtTheFighter)
{
    PutFighter({300, 400});
    Enemy& turret = Place("Menhir", {100, 100});
    Watch(*turret.GetData(), "Halo");
    Watch(*turret.GetData(), "Triad");
    Frames(31);
    const std::vector<const Attack*> ring = LiveOf("Halo");
    // Sixteen ring bullets must be live after 31 frames, and none of the aimed shots yet.
    ASSERT_EQ(ring.size(), 16u) << "the ring at half a second";
    EXPECT_TRUE(LiveOf("Triad").empty());
    Frames(60);
    const auto expect_aimed = [&](const char* volley) {
        SCOPED_TRACE(volley);
        const std::vector<const Attack*> live = LiveOf("Triad");
        ASSERT_GE(live.size(), 3u);
        // The newest three are taken because shots from earlier volleys may still be flying.
        const std::vector<const Attack*> shots(live.end() - 3, live.end());
        const Vec2 from = PositionOf(shots[0]);
        const float aim = VectorAngle(Vec2(fighter_.position.x - from.x, fighter_.position.y - from.y));
        // The shots are expected in this order: straight at the fighter, then 12 degrees to one
        // side and 12 to the other, each within 0.03 radians.
        const float offsets[] = {0, 12, -12};
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(AngleDiff(aim, Heading(shots[i])), offsets[i] * kDeg, 0.03f) << "shot " << i;
        }
    };
    ASSERT_EQ(LiveOf("Triad").size(), 3u) << "three shots at a second and a half";
    expect_aimed("the first volley");
    // The fighter moves, and 120 frames later the newest volley must aim at the new spot.
    PutFighter({40, 300});
    Frames(120);
    expect_aimed("the next volley, at where the fighter has gone");
    EXPECT_GT(turret.GetPosition().y, 100.0f) << "it drifts down with the ground";
}

TEST_F(AncientPlay, ASeekerTurnsTowardTheFighterThenFliesOnBlind)
{
    // The field is made large enough that the seeker is not removed while it circles.
    field_ = Rect(-2000, -2000, 2000, 2000);  // room to circle the fighter without leaving
    PutFighter({340, 300});
    const AttackData* seeker_file = Pattern("Wraith");
    // The seeker starts at heading 0; at(0) throws if nothing was fired.
    Attack* seeker = Fire(seeker_file, At({200, 60}, 0)).at(0);
    const auto off_target = [&] {
        const Vec2 at = PositionOf(seeker);
        // Measured against target_, the point seekers steer to, and not against the fighter's
        // position.
        return std::fabs(AngleDiff(VectorAngle(Vec2(target_.x - at.x, target_.y - at.y)), Heading(seeker)));
    };
    const float at_start = off_target();
    // This names the base fixture's Frames, which AncientPlay's own Frames hides.
    AttackPlay::Frames(60);
    // After 60 frames the heading error must be under a quarter of what it was at the start.
    EXPECT_LT(off_target(), at_start / 4) << "it has turned toward the fighter";
    AttackPlay::Frames(60);
    const float blind = Heading(seeker);
    PutFighter({40, 40});
    AttackPlay::Frames(20);
    // After 120 frames of flight, moving the target and flying 20 more frames must leave the
    // heading exactly as it was.
    EXPECT_FLOAT_EQ(Heading(seeker), blind) << "past its search time it no longer steers";
}

TEST_F(AncientPlay, ASwordsmansRepulsedSickleLeavesItStaggeredAndOpen)
{
    PutFighter({200, 400});
    Enemy& swordsman = Place("Templar", {200, 60});
    Watch(*swordsman.GetData(), "Sickle");
    ASSERT_TRUE(FramesUntil(swordsman, "Swing"));
    Frames(1);
    const std::vector<const Attack*> sickle = LiveOf("Sickle");
    ASSERT_EQ(sickle.size(), 1u) << "the sickle is out";
    const Matrix& held = sickle[0]->Transform();
    repulse_attack_ = 4;
    // The blade is placed 40 pixels out along the sickle's axis, read from slots 3 and 4, with a
    // clash value of 4.
    Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, {held.m[6] + held.m[3] * 40, held.m[7] + held.m[4] * 40}, 6);
    Frames(3);  // the clash, the change of state, the staggered state's first step
    EXPECT_EQ(ScriptOf(swordsman).CurrentState(), ShortKey("Stagger"));
    EXPECT_FLOAT_EQ(swordsman.GetDefense(), 2.0f) << "staggered, it takes double damage";
    EXPECT_TRUE(LiveOf("Sickle").empty()) << "the swing is over";
}

TEST_F(AncientPlay, AFormationsWingsRideTheirLeaderAndScatterWhenItFalls)
{
    Enemy& leader = Place("Cantor", {200, -40});
    Frames(30);
    const std::vector<Enemy*> wings = Named("Wing");
    ASSERT_EQ(wings.size(), 4u);
    // Wing i is expected at its offset from the leader, so this relies on Named returning the
    // wings in that order.
    const Vec2 offsets[] = {{-36, -30}, {36, -30}, {-72, -60}, {72, -60}};
    for (std::size_t i = 0; i < wings.size(); ++i) {
        EXPECT_NEAR(wings[i]->GetPosition().x, leader.GetPosition().x + offsets[i].x, 0.5f) << "wing " << i;
        EXPECT_NEAR(wings[i]->GetPosition().y, leader.GetPosition().y + offsets[i].y, 0.5f) << "wing " << i;
        EXPECT_EQ(ScriptOf(*wings[i]).CurrentState(), ShortKey("Ride"));
    }
    leader.Damage(10000, {}, 0, false, false);
    // Three frames for the leader's fall to reach the wings.
    Frames(3);
    for (Enemy* wing : Named("Wing")) {
        EXPECT_EQ(ScriptOf(*wing).CurrentState(), ShortKey("Dive")) << "told to scatter";
    }
}

TEST_F(AncientPlay, ADiverDivesAlongItsLineToTheFighterAndARepulseStunsIt)
{
    PutFighter({320, 400});
    Enemy& diver = Place("Cinder", {200, 40});
    ASSERT_TRUE(FramesUntil(diver, "Dive"));
    const Vec2 start = diver.GetPosition();
    // The line is taken from where the dive began; 20 frames later the path must lie within 0.1
    // radians of it.
    const float line = VectorAngle(Vec2(fighter_.position.x - start.x, fighter_.position.y - start.y));
    Frames(20);
    const Vec2 now = diver.GetPosition();
    EXPECT_NEAR(AngleDiff(line, VectorAngle(Vec2(now.x - start.x, now.y - start.y))), 0.0f, 0.1f) << "dives at the fighter";
    // A one-point hit with the fourth argument set to true must put the diver in Stun on the next
    // frame.
    diver.Damage(1, {}, 0, true, false);
    Frames(1);
    EXPECT_EQ(ScriptOf(diver).CurrentState(), ShortKey("Stun"));
}

TEST_F(AncientPlay, ASnarerLaysItsRingBesideTheFighterAndTheFightersRulerBreaksIt)
{
    PutFighter({200, 380});
    Enemy& snarer = Place("Lictor", {120, 40});
    Watch(*snarer.GetData(), "Fetter");
    std::vector<const Attack*> rings;
    // Runs until the first ring appears, up to 300 frames.
    for (int i = 0; i < 300 && rings.empty(); ++i) {
        Frames(1);
        rings = LiveOf("Fetter");
    }
    ASSERT_EQ(rings.size(), 1u) << "a ring is laid";
    const Vec2 ring = PositionOf(rings[0]);
    // The ring must lie 60 pixels from the fighter, give or take one.
    EXPECT_NEAR(std::hypot(ring.x - fighter_.position.x, ring.y - fighter_.position.y), 60.0f, 1.0f)
        << "60 pixels from the fighter, clear of it";
    // A ruler body of radius 20 set on the ring must end it within two frames and call EndRuler
    // exactly once.
    Body(COLLISION_KIND_PLAYER_RULER, COLLISION_GROUP_PLAYER_RULER, ring, 20);
    Frames(2);
    EXPECT_TRUE(LiveOf("Fetter").empty()) << "the fighter's ruler breaks it";
    EXPECT_EQ(ruler_ends_, 1);
}

TEST_F(AncientPlay, ABeamIsShownHarmlessFirstAndTheBladeStopsItShortOfTheFighter)
{
    struct Case {
        const char* name;
        bool blade_in_between;
        bool fighter_hit;
    } cases[] = {
        {"a beam that meets the fighter burns it", false, true},
        {"the blade held across the beam takes it, repulsing", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player_hits_.clear();
        blade_hits_.clear();
        PutFighter({200, 400});
        Body(COLLISION_KIND_PLAYER, COLLISION_GROUP_PLAYER, {200, 400}, 8);
        if (c.blade_in_between)
            Body(COLLISION_KIND_PLAYER_BLADE, COLLISION_GROUP_PLAYER_BLADE, {200, 300}, 10);
        Enemy& tower = Place("Stele", {200, 100});
        ASSERT_TRUE(FramesUntil(tower, "Beam"));
        // Half a second of a faint line, then the beam burns.
        Frames(28);
        // After 28 frames, neither the fighter nor the blade may have been hit.
        EXPECT_TRUE(player_hits_.empty() && blade_hits_.empty()) << "only a faint line at first";
        Frames(6);
        EXPECT_EQ(!player_hits_.empty(), c.fighter_hit);
        EXPECT_EQ(!blade_hits_.empty(), c.blade_in_between);
        for (const BladeHit& hit : blade_hits_) {
            // Every hit the blade takes must be a repulse.
            EXPECT_TRUE(hit.repulse);
        }
        enemies_->EraseAll();
        // A fresh manager drops the beam's attacks, and clearing the bodies keeps this case's
        // fighter and blade out of the next case.
        manager_ = std::make_unique<AttackManager>(*this);
        bodies_.clear();
    }
}

}  // namespace
