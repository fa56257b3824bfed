/*
 * Checks what loading a sprite-frame XML file yields: the bone table in pre-order with its links,
 * the named lists, per-bone overrides, collide entries, and animations with their keys, events and
 * notifies. Most tests read the shared fixture rig, while attribute rules and edge cases use small
 * XML texts written to the temporary folder by LoadText. Every file comes through the fixture's
 * Load, which shares it from the resource cache and releases it when the fixture is destroyed. The
 * effects test is the exception: it loads through the cache itself and must release what it
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/angle.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "presentation/effect/effect_bone_host.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/effect/effect_resource.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_file.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

using SpriteFrameFileTest = SpriteFrameTest;

// Turns a ShortKey into a std::string so that EXPECT_EQ compares contents against a C string and
// prints readable text on failure.
std::string Text(const ShortKey& key)
{
    return key.Text();
}

// Each index equals the bone's position, and parent, next_sibling and first_child are indices with
// -1 for none. In pre-order a parent comes before its subtree: Body (1) has first child Arm (2)
// and next sibling Halo (5), so Arm's subtree fills 2 to 4.
TEST_F(SpriteFrameFileTest, TheRigsBonesArePreOrderedWithTheirKindsAndLinks)
{
    const SpriteFrameFile* rig = Rig();
    ASSERT_NE(rig, nullptr);
    struct Case {
        const char* name;
        SPRITE_FRAME_BONE_TYPE type;
        SPRITE_FRAME_DIR_TYPE dir;
        int parent, next_sibling, first_child;
        const char* piece;
    };
    // Rows follow bone order, and a dummy bone has an empty piece.
    const Case cases[] = {
        {"Root", SPRITE_FRAME_BONE_DUMMY, SPRITE_FRAME_DIR_REL, -1, -1, 1, ""},
        {"Body", SPRITE_FRAME_BONE_RECT, SPRITE_FRAME_DIR_REL, 0, 5, 2, "Cell"},
        {"Arm", SPRITE_FRAME_BONE_RECT, SPRITE_FRAME_DIR_REL, 1, -1, 3, "Green"},
        {"Barrel", SPRITE_FRAME_BONE_RECT, SPRITE_FRAME_DIR_FIX, 2, -1, 4, "Blue"},
        {"Muzzle", SPRITE_FRAME_BONE_DUMMY, SPRITE_FRAME_DIR_REL, 3, -1, -1, ""},
        {"Halo", SPRITE_FRAME_BONE_RING, SPRITE_FRAME_DIR_REL, 0, 6, -1, "Grey"},
        {"Label", SPRITE_FRAME_BONE_FONT, SPRITE_FRAME_DIR_REL, 0, -1, -1, "Main"},
    };
    ASSERT_EQ(rig->GetBoneCount(), 7);
    // Each row is also looked up by name, so FindBone must return the same index that the table
    // position gives.
    for (int i = 0; i < 7; ++i) {
        const Case& c = cases[i];
        const SpriteFrameBoneDef* bone = rig->GetBoneDef(i);
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(Text(bone->name), c.name) << i;
        EXPECT_EQ(bone->index, i);
        EXPECT_EQ(bone->type, c.type) << c.name;
        EXPECT_EQ(bone->dir_type, c.dir) << c.name;
        EXPECT_EQ(bone->parent, c.parent) << c.name;
        EXPECT_EQ(bone->next_sibling, c.next_sibling) << c.name;
        EXPECT_EQ(bone->first_child, c.first_child) << c.name;
        EXPECT_EQ(Text(bone->piece), c.piece) << c.name;
        EXPECT_EQ(rig->FindBone(c.name), i);
    }
    // An unknown name gives -1, and indices past either end give nullptr rather than a bone.
    EXPECT_EQ(rig->FindBone("Ghost"), -1);
    EXPECT_EQ(rig->GetBoneDef(7), nullptr);
    EXPECT_EQ(rig->GetBoneDef(-1), nullptr);
}

TEST_F(SpriteFrameFileTest, TheRigsListsOverridesAndAttachmentsAreRead)
{
    const SpriteFrameFile* rig = Rig();
    ASSERT_NE(rig, nullptr);
    EXPECT_NE(rig->FindTexture("Rig"), nullptr);
    EXPECT_NE(rig->FindFont("Main"), nullptr);
    EXPECT_NE(rig->FindPiece("Cell"), nullptr);
    EXPECT_NE(rig->FindSound("RigHum"), nullptr);
    EXPECT_NE(rig->FindSound("RigTick"), nullptr);
    EXPECT_NE(rig->FindEffect("RigSpar"), nullptr);

    EXPECT_EQ(rig->GetBlend(), BLEND_ALPHA);
    EXPECT_EQ(rig->GetBoneBlend(5), BLEND_ADD);
    EXPECT_EQ(rig->GetBoneBlend(1), BLEND_ALPHA);
    // Bone 1 and the missing bone 99 both report 10 while bone 2 reports 11, so a bone without its
    // own phase, or one out of range, gets the same value as bone 1.
    EXPECT_EQ(rig->GetBonePhase(1), 10);
    EXPECT_EQ(rig->GetBonePhase(2), 11);
    EXPECT_EQ(rig->GetBonePhase(99), 10);
    EXPECT_EQ(rig->GetBoneText(6), "RIG");
    EXPECT_EQ(rig->GetBoneText(1), "");
    EXPECT_EQ(rig->GetBoneAlign(6), ALIGN_CC);
    EXPECT_EQ(rig->GetBoneAlign(1), ALIGN_LT);

    // Only the ring bone (5) has ring parameters. The angle is kept in radians, so 360 degrees
    // reads back as 2π and is not wrapped to 0.
    const SpriteFrameRingParam* ring = rig->GetBoneRing(5);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->radius_a, 40.0f);
    EXPECT_EQ(ring->radius_b, 44.0f);
    EXPECT_FLOAT_EQ(ring->angle, 360.0f * kDegreesToRadians);
    EXPECT_EQ(ring->num, 17);
    EXPECT_EQ(ring->divide, 1);
    EXPECT_EQ(rig->GetBoneRing(1), nullptr);

    // Permanent attachments sit on the bone definition. The root holds one effect offset to (0,
    // -8) and one sound at half volume that pans and does not loop.
    const SpriteFrameBoneDef& root = *rig->GetBoneDef(0);
    ASSERT_EQ(root.effects.size(), 1u);
    EXPECT_EQ(Text(root.effects[0].effect), "RigSpar");
    EXPECT_EQ(root.effects[0].pos, Vec2(0, -8));
    EXPECT_TRUE(root.effects[0].attach);
    ASSERT_EQ(root.sounds.size(), 1u);
    EXPECT_EQ(Text(root.sounds[0].sound), "RigHum");
    EXPECT_EQ(root.sounds[0].volume, 0.5f);
    EXPECT_TRUE(root.sounds[0].pan);
    EXPECT_FALSE(root.sounds[0].loop);
}

// A bone with no collide entry gives nullptr (bone 3). A bone whose entry has the empty type still
// gives an entry (bone 6), so callers can tell the two cases apart.
TEST_F(SpriteFrameFileTest, TheRigsCollideEntriesKeepTheFirstPerBoneAndSkipUnknownBones)
{
    const SpriteFrameFile* rig = Rig();
    ASSERT_NE(rig, nullptr);
    struct Case {
        int bone;
        bool present;
        SPRITE_FRAME_COLLIDE_TYPE type;
        float values[4];
    };
    const Case cases[] = {
        {0, true, SPRITE_FRAME_COLLIDE_POINT, {12, 0, 0, 0}},
        {1, true, SPRITE_FRAME_COLLIDE_RECT, {-6, -6, 6, 6}},
        {2, true, SPRITE_FRAME_COLLIDE_LINE, {20, 4, 0, 0}},
        {3, false, SPRITE_FRAME_COLLIDE_EMPTY, {}},
        {6, true, SPRITE_FRAME_COLLIDE_EMPTY, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const SpriteFrameCollide* collide = rig->GetBoneCollide(c.bone);
        ASSERT_EQ(collide != nullptr, c.present) << c.bone;
        if (!collide)
            continue;
        EXPECT_EQ(collide->type, c.type) << c.bone;
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(collide->values[v], c.values[v]) << c.bone << " value " << v;
    }
}

TEST_F(SpriteFrameFileTest, TheRigsAnimationsHoldTheirChannelsEventsAndNotifies)
{
    const SpriteFrameFile* rig = Rig();
    ASSERT_NE(rig, nullptr);
    // The rig holds a second "Idle" and a track for the unknown bone Ghost. The expectations below
    // show that the first Idle wins and that the Ghost track adds neither keys nor a notify.
    ASSERT_TRUE(rig->HasAnimes());
    const SpriteFrameAnime* idle = rig->FindAnime("Idle");
    const SpriteFrameAnime* fire = rig->FindAnime("Fire");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(rig->FindAnime("Ghost"), nullptr);
    // The second "Idle" (End 5) is not read; the Ghost track and its notify are dropped.
    EXPECT_EQ(idle->GetEnd(), 60);
    EXPECT_TRUE(idle->IsLoop());
    EXPECT_EQ(idle->GetLoopFrame(), 20);
    ASSERT_EQ(idle->GetNotifyCount(), 1);
    EXPECT_EQ(Text(idle->GetNotify(0)->key), "Loop");
    EXPECT_EQ(fire->GetEnd(), 30);
    EXPECT_FALSE(fire->IsLoop());

    struct Channel {
        const SpriteFrameAnime* anime;
        int bone;
        SPRITE_FRAME_KEY_TYPE channel;
        int keys;
    };
    const Channel channels[] = {
        {idle, 1, SPRITE_FRAME_KEY_ROT, 2},   {idle, 1, SPRITE_FRAME_KEY_INDEX, 1},
        {idle, 5, SPRITE_FRAME_KEY_SCALE, 3}, {idle, 6, SPRITE_FRAME_KEY_COLOR, 2},
        {fire, 2, SPRITE_FRAME_KEY_CENTER, 2}, {fire, 3, SPRITE_FRAME_KEY_PIECE, 1},
        {fire, 6, SPRITE_FRAME_KEY_POS, 2},   {fire, 6, SPRITE_FRAME_KEY_TEXT, 2},
        {fire, 6, SPRITE_FRAME_KEY_COLOR, 2}, {idle, 0, SPRITE_FRAME_KEY_POS, 0},
        {fire, 1, SPRITE_FRAME_KEY_ROT, 0},
    };
    // Channels without keys count 0 rather than failing. For example, Idle keys no position on the
    // root and Fire keys no rotation on Body.
    for (const Channel& c : channels)
        EXPECT_EQ(c.anime->GetKeyCount(c.bone, c.channel), c.keys) << "bone " << c.bone << " channel " << c.channel;
    EXPECT_TRUE(idle->HasNoTrack(0));
    EXPECT_FALSE(idle->HasNoTrack(1));

    // A rotation key keeps its angle as written, so 360 degrees stays 2π at frame 60. The loop
    // flag is per key: the first key sets it and this one does not.
    const SpriteFrameKey& turn = *idle->GetKey(1, SPRITE_FRAME_KEY_ROT, 1);
    EXPECT_EQ(turn.frame, 60);
    EXPECT_FLOAT_EQ(turn.angle, 360.0f * kDegreesToRadians);  // not normalised
    EXPECT_FALSE(turn.loop);
    EXPECT_TRUE(idle->GetKey(1, SPRITE_FRAME_KEY_ROT, 0)->loop);
    const SpriteFrameKey& step = *idle->GetKey(1, SPRITE_FRAME_KEY_INDEX, 0);
    EXPECT_EQ(step.step, 1);
    EXPECT_EQ(step.interval, 20);
    EXPECT_EQ(fire->GetKey(2, SPRITE_FRAME_KEY_CENTER, 0)->intp, TIME_KEY_INTP_FIX);
    EXPECT_EQ(fire->GetKey(2, SPRITE_FRAME_KEY_CENTER, 1)->intp, TIME_KEY_INTP_LERP);
    EXPECT_EQ(Text(fire->GetKey(3, SPRITE_FRAME_KEY_PIECE, 0)->piece), "Yellow");
    EXPECT_EQ(fire->GetKey(6, SPRITE_FRAME_KEY_TEXT, 1)->text, "DONE");

    // Bone 4 has five events in Fire, listed in frame order. Two events share frame 5, an effect
    // and then a sound, and asking for index 5, past the count, gives nullptr.
    ASSERT_EQ(fire->GetEventCount(4), 5);
    struct Event {
        SPRITE_FRAME_EVENT_TYPE type;
        int frame;
    };
    const Event events[] = {{SPRITE_FRAME_EVENT_EFFECT, 5}, {SPRITE_FRAME_EVENT_SOUND, 5}, {SPRITE_FRAME_EVENT_EFFECT, 6},
                            {SPRITE_FRAME_EVENT_SOUND, 8}, {SPRITE_FRAME_EVENT_ERASE, 20}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fire->GetEvent(4, i)->type, events[i].type) << i;
        EXPECT_EQ(fire->GetEvent(4, i)->frame, events[i].frame) << i;
    }
    EXPECT_TRUE(fire->GetEvent(4, 0)->effect->attach);
    EXPECT_FALSE(fire->GetEvent(4, 2)->effect->attach);
    EXPECT_FLOAT_EQ(fire->GetEvent(4, 2)->effect->rot, kHalfPi);
    EXPECT_EQ(fire->GetEvent(4, 2)->effect->color, Color(255, 128, 0, 255));
    EXPECT_FALSE(fire->GetEvent(4, 1)->sound->loop);
    EXPECT_TRUE(fire->GetEvent(4, 3)->sound->loop);
    EXPECT_EQ(fire->GetEvent(4, 3)->sound->volume, 0.25f);
    EXPECT_EQ(Text(fire->GetEvent(4, 4)->erase), "RigSpar");
    EXPECT_EQ(fire->GetEvent(4, 5), nullptr);
    EXPECT_EQ(fire->GetNotifyCount(), 2);
}

// Attribute-level rules, each on a small file of its own.
TEST_F(SpriteFrameFileTest, AttributesTakeTheirDefaultsAndTheirExactCaseRules)
{
    // Bone "Plain" appears twice. Lower-case "pos" and the values "fix" and "fix" for DirType are
    // meant not to match, while the attribute name FRAME is expected to still give frame 7. The
    // track "A_very_" holds only the first seven characters of a bone name.
    const SpriteFrameFile* file = LoadText("rules.xml", R"(<Any>
  <Bone>
    <Bone Name="Plain" />
    <Bone Name="Given" Scale="2" Color="10,20" Rot="-90" DirType="fix" />
    <Bone Name="Both" Font="F" Piece="P" Radius="1,2" />
    <Bone Name="OnlyRadius" Radius="5" />
    <Bone Name="RingDefault" Piece="P" Radius="3" />
    <Bone Name="A_very_long_name" DirType="Fix" />
    <Bone Name="Plain" Pos="9,9" />
  </Bone>
  <Anime>
    <A Name="Keys">
      <T Name="Plain">
        <pos Frame="50" Pos="1,1" />
        <Pos FRAME="7" Pos="3,4" Intp="fix" />
        <Pos Frame="8" Intp="Fix" />
        <Index Frame="1" Index="70000" Step="-3" Interval="0" />
        <Index Frame="2" Interval="256" />
        <Index Frame="3" Interval="257" />
        <Text Frame="4" Text="0123456789012345678901234567890123456789" />
        <Text Frame="5" Text="abcdefghijklmnopqrstuvwxyz1234あ" />
        <Rot Frame="6" Rot="720" />
        <Scale Frame="6" />
        <Color Frame="6" Color="1,2,3" />
      </T>
      <T Name="A_very_">
        <Notify Frame="40" Key="LongKeyName" Value="whole value kept" />
      </T>
    </A>
    <B><T Name="Plain"><Pos Frame="1" /></T></B>
  </Anime>
</Any>)");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetBoneCount(), 7);
    const SpriteFrameBoneDef& plain = *file->GetBoneDef(0);
    const SpriteFrameBoneDef& given = *file->GetBoneDef(1);
    // Missing components read as 0, not as the defaults: Scale="2" gives (2, 0) and Color="10,20"
    // gives (10, 20, 0, 255). Alpha still defaults to 255, and -90 degrees is normalised unlike
    // key angles.
    EXPECT_EQ(plain.scale, Vec2(1, 1));
    EXPECT_EQ(plain.color, Color(255, 255, 255, 255));
    EXPECT_EQ(given.scale, Vec2(2, 0));
    EXPECT_EQ(given.color, Color(10, 20, 0, 255));
    EXPECT_FLOAT_EQ(given.rot, NormalizeAngle(-90.0f * kDegreesToRadians));
    EXPECT_EQ(given.dir_type, SPRITE_FRAME_DIR_REL);  // "fix" is not "Fix"
    // A bone with both Font and Piece becomes a font bone. Radius without a Piece gives a dummy. A
    // ring given only Radius="3" gets an inner radius of 3, an outer radius of 0, Num 3 and Divide
    // 0.
    EXPECT_EQ(file->GetBoneDef(2)->type, SPRITE_FRAME_BONE_FONT);
    EXPECT_EQ(file->GetBoneDef(3)->type, SPRITE_FRAME_BONE_DUMMY);
    EXPECT_EQ(file->GetBoneDef(4)->type, SPRITE_FRAME_BONE_RING);
    const SpriteFrameRingParam& ring = *file->GetBoneRing(4);
    EXPECT_EQ(ring.radius_a, 3.0f);
    EXPECT_EQ(ring.radius_b, 0.0f);
    EXPECT_EQ(ring.num, 3);
    EXPECT_EQ(ring.divide, 0);
    EXPECT_FLOAT_EQ(ring.angle, 360.0f * kDegreesToRadians);
    EXPECT_EQ(file->GetBoneDef(5)->dir_type, SPRITE_FRAME_DIR_FIX);
    EXPECT_EQ(file->FindBone("Plain"), 0);  // the first of two
    // The seven-character track "A_very_" reached bone 5: its notify is kept, unlike the rig's
    // Ghost notify, and it sets End to 40.
    EXPECT_EQ(file->FindBone("A_very_long_name"), 5);

    const SpriteFrameAnime& keys = *file->FindAnime("Keys");
    EXPECT_EQ(keys.GetEnd(), 40);  // raised by the notify, not by the ignored "pos" at 50
    ASSERT_EQ(keys.GetKeyCount(0, SPRITE_FRAME_KEY_POS), 2);
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_POS, 0)->frame, 7);
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_POS, 0)->vec, Vec2(3, 4));
    // The value "fix" leaves the default LERP, and only "Fix" selects FIX.
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_POS, 0)->intp, TIME_KEY_INTP_LERP);
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_POS, 1)->intp, TIME_KEY_INTP_FIX);
    struct IndexCase {
        int i;
        int index, step, interval;
    };
    // Index 70000 comes back as 70000 - 65536 = 4464, and a step of -3 is kept. The intervals 0,
    // 256 and 257 all come back as 1, and keys without an Index read 0.
    for (const IndexCase& c : {IndexCase{0, 70000 - 65536, -3, 1}, IndexCase{1, 0, 0, 1}, IndexCase{2, 0, 0, 1}}) {
        const SpriteFrameKey& key = *keys.GetKey(0, SPRITE_FRAME_KEY_INDEX, c.i);
        EXPECT_EQ(key.index, c.index) << c.i;
        EXPECT_EQ(key.step, c.step) << c.i;
        EXPECT_EQ(key.interval, c.interval) << c.i;
    }
    // Text keys keep at most 31 bytes, so the 40 digits are cut after "…890".
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_TEXT, 0)->text, "0123456789012345678901234567890");
    // 30 ASCII bytes, then a character of three bytes that would cross byte 31.
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_TEXT, 1)->text, "abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_FLOAT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_ROT, 0)->angle, 720.0f * kDegreesToRadians);
    EXPECT_TRUE(keys.GetKey(0, SPRITE_FRAME_KEY_ROT, 0)->loop);
    // A Scale key without a value defaults to (1, 1), unlike the bone's Scale="2", which filled
    // the missing part with 0.
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_SCALE, 0)->vec, Vec2(1, 1));
    EXPECT_EQ(keys.GetKey(0, SPRITE_FRAME_KEY_COLOR, 0)->color, Color(1, 2, 3, 255));
    ASSERT_EQ(keys.GetNotifyCount(), 1);
    // Notify keys are ShortKeys and keep seven characters ("LongKeyName" becomes "LongKey"). The
    // value is a full string and is kept whole.
    EXPECT_EQ(Text(keys.GetNotify(0)->key), "LongKey");
    EXPECT_EQ(keys.GetNotify(0)->value, "whole value kept");
    // An animation element without a Name attribute is not stored at all.
    EXPECT_EQ(file->FindAnime("B"), nullptr);  // no Name
}

TEST_F(SpriteFrameFileTest, APathWithBackslashesIsReadWithSlashes)
{
    const SpriteFrameFile* rig = Load("tests\\fixtures\\data\\Sprite\\TestRig.xml");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetBoneCount(), 7);
}

// The effects a file names are loaded with it, held once per key, and given back with it.
TEST_F(SpriteFrameFileTest, EffectsAreLoadedWithTheFileAndReleasedWithIt)
{
    // The cache is used directly, so this test, not the fixture, owns the one reference it
    // releases below.
    SpriteFrameResource* sprite = cache_.LoadOrShare<SpriteFrameResource>("tests/fixtures/data/Sprite/TestRig.xml");
    ASSERT_NE(sprite, nullptr);
    const Resource* spark = cache_.Find(RESOURCE_EFFECT, "RigSpar");
    ASSERT_NE(spark, nullptr) << "loaded with the file, before any spawn";
    // The rig names RigSpar on the root and in Fire events, yet the cache holds one effect
    // resource with one reference. FindEffect hands back the very object that the resource holds.
    EXPECT_EQ(spark->ReferenceCount(), 1) << "one reference for three attachments of one key";
    EXPECT_EQ(sprite->Get()->FindEffect("RigSpar"), static_cast<const EffectResource*>(spark)->Get());
    EXPECT_EQ(sprite->Get()->FindEffect("Nothing"), nullptr);
    // Releasing the only reference to the sprite file also drops its effect from the cache.
    sprite->Release();
    EXPECT_EQ(cache_.Find(RESOURCE_EFFECT, "RigSpar"), nullptr) << "released with the file";
}

// An effect file that could not be read when the sprite-frame file loaded stays missing:
// spawning it opens nothing, even once the file exists.
TEST_F(SpriteFrameFileTest, AnEffectMissingAtLoadIsNotOpenedAtSpawn)
{
    // The effect path points at a file that does not exist yet. Both the bone attachment and the
    // Fire event name it while the file is loaded.
    const std::string late = (folder_.Path() / "Late.xml").string();
    const SpriteFrameFile* file = LoadText("late.xml", "<Any><Bone><Bone Name=\"A\"><Effect Path=\"" + late +
                                                           "\" /></Bone></Bone><Anime><A Name=\"A\"><T Name=\"A\">"
                                                           "<Effect Frame=\"0\" Path=\"" + late +
                                                           "\" Attach=\"true\" /></T></A></Anime></Any>");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FindEffect("Late"), nullptr);
    // The effect file is written only after the load, so a spawn that reopened it would find it.
    WriteFile(late, "<EffectFile><Effect End=\"60\" /></EffectFile>");
    EffectManager effects;
    {
        EffectBoneHost host(effects);
        SpriteFrameServices services;
        services.effects = &host;
        SpriteFrame sprite(services);
        sprite.Init(file, Matrix());
        sprite.Play("A");
        sprite.Update(nullptr);
        EXPECT_EQ(effects.GetInstanceCount(), 0u);
        EXPECT_EQ(cache_.Find(RESOURCE_EFFECT, "Late"), nullptr) << "not opened by a spawn";
    }
}

// A missing file gives nullptr. Empty text still gives a file, with no bones and no animations.
TEST_F(SpriteFrameFileTest, EmptyDeepAndUnreadableFilesAreSafe)
{
    EXPECT_EQ(Load((folder_ / "missing.xml").string()), nullptr);

    const SpriteFrameFile* empty = LoadText("empty.xml", "");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetBoneCount(), 0);
    EXPECT_FALSE(empty->HasAnimes());

    // 100000 unclosed nested Bone tags make one deep chain. Only kMaxBoneCost bones are kept: each
    // kept bone is the parent of the next, and the last kept bone has no child.
    std::string deep = "<R><Bone>";
    for (int i = 0; i < 100000; ++i)
        deep += "<Bone Name=\"b\">";
    const SpriteFrameFile* nested = LoadText("deep.xml", deep);
    ASSERT_NE(nested, nullptr);
    const int kept = SpriteFrameFile::kMaxBoneCost;
    ASSERT_EQ(nested->GetBoneCount(), kept) << "the bones past the budget are refused";
    EXPECT_EQ(nested->GetBoneDef(kept - 1)->parent, kept - 2);
    EXPECT_EQ(nested->GetBoneDef(kept - 1)->first_child, -1);
    EXPECT_EQ(nested->GetBoneDef(0)->first_child, 1);
}

}  // namespace
