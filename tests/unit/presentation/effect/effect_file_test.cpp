/*
 * Checks how effect files are read into EffectFile data: when each emitter emits, how particle
 * definitions are keyed and typed, which time-key channel each tag fills, which motion an emitter
 * takes and its parameters in radians, how inline and path-named effects nest and look things up,
 * where load depth is cut, and the line, font, sound and header fields. Each test writes XML
 * through the fixture's Load or LoadBody, which puts the shared texture list and pieces first, and
 * inspects the returned file. Tests that loop over cases call ReleaseFiles at the end of each case
 * so the next case writes and loads "Fx.xml" anew.
 */
#include "presentation/effect/effect_file.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "engine/graphics/piece.h"
#include "tests/unit/presentation/effect/effect_fixture.h"

namespace {

using EffectFileTest = EffectFixture;

// Lists every frame from 0 to up_to inclusive at which the emitter emits, by asking EmitsAt once
// per frame. A negative num returns the empty list before EmitsAt is asked, so the Num="-2" case
// expects no frames whatever EmitsAt would answer.
std::vector<std::uint32_t> EmissionFrames(const EffectAppear& appear, std::uint32_t up_to)
{
    std::vector<std::uint32_t> frames;
    if (appear.num < 0)
        return frames;
    for (std::uint32_t frame = 0; frame <= up_to; ++frame) {
        if (appear.EmitsAt(frame))
            frames.push_back(frame);
    }
    return frames;
}

TEST_F(EffectFileTest, EmitterFramesIntervalAndCount)
{
    // One emitter variant: attributes is pasted into the A element, frames lists the emissions
    // expected in frames 0 to 100, and num is the count read back.
    struct Case {
        const char* attributes;
        std::vector<std::uint32_t> frames;
        int num;
    };
    // Read with the expected lists: no attributes emit once at frame 0; "0,20" with Interval 5
    // gives 0, 5, 10, 15, 20; an end before the start ("40,10") leaves only the start; "2.9,5.7"
    // gives 2 to 5, so both ends drop their fractions; an Interval of 0 or below emits on every
    // frame; Num 0 reads as 1 while a negative Num is kept as written; and a negative start, even
    // -1e30, never emits, not even within 0 to 10.
    const Case cases[] = {
        {"", {0}, 1},
        {"Frame=\"0,20\" Interval=\"5\"", {0, 5, 10, 15, 20}, 1},
        {"Frame=\"30\"", {30}, 1},
        {"Frame=\"40,10\"", {40}, 1},
        {"Frame=\"2.9,5.7\"", {2, 3, 4, 5}, 1},
        {"Frame=\"0,3\" Interval=\"0\"", {0, 1, 2, 3}, 1},
        {"Frame=\"0,3\" Interval=\"-4\"", {0, 1, 2, 3}, 1},
        {"Num=\"0\"", {0}, 1},
        {"Num=\"3\"", {0}, 3},
        {"Num=\"-2\"", {}, -2},
        {"Frame=\"-5,10\"", {}, 1},
        {"Frame=\"-1e30,1e30\"", {}, 1},
    };
    for (const Case& c : cases) {
        // Particle "P" is defined nowhere; the emitter still loads with it.
        const EffectFile* file = LoadBody(std::string("<Appear><A Particle=\"P\" ") + c.attributes + " /></Appear>");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->GetAppearCount(), 1);
        const EffectAppear& appear = *file->GetAppear(0);
        EXPECT_EQ(EmissionFrames(appear, 100), c.frames) << c.attributes;
        EXPECT_EQ(appear.num, c.num) << c.attributes;
        // Gives the file back before the next case writes "Fx.xml" again.
        ReleaseFiles();
    }
}

TEST_F(EffectFileTest, ParticlesNeedANameAndTheFirstOfANameWins)
{
    // Five particle elements: one without a name, two sharing "Twice" (the second under a
    // mixed-case tag), one under a tag that is no particle type, and a lowercase dummy.
    const EffectFile* file = LoadBody(
        "<Particle>"
        "<Sprite Piece=\"Dot\" End=\"5\" />"
        "<Sprite Name=\"Twice\" Piece=\"Dot\" End=\"7\" />"
        "<sPrItE Name=\"Twice\" Piece=\"Half\" End=\"9\" />"
        "<Glitter Name=\"Odd\" Piece=\"Dot\" />"
        "<dummy Name=\"Nothing\" />"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    // The unnamed sprite is kept under no name, so an empty name finds nothing.
    EXPECT_EQ(file->FindParticleDef(""), nullptr);
    const EffectParticleDef* twice = file->FindParticleDef("Twice");
    ASSERT_NE(twice, nullptr);
    // End 7 rather than 9: the first definition named "Twice" is kept and the later one dropped.
    EXPECT_EQ(twice->end, 7);
    ASSERT_NE(std::get_if<EffectSpriteDef>(&twice->type_data), nullptr);
    EXPECT_EQ(std::get_if<EffectSpriteDef>(&twice->type_data)->piece, ShortKey("Dot"));

    const EffectParticleDef* odd = file->FindParticleDef("Odd");
    ASSERT_NE(odd, nullptr);
    // An unknown tag still makes a definition and falls back to the sprite draw type.
    EXPECT_EQ(odd->draw_type, EFFECT_DRAW_SPRITE);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(odd->type_data)) << "an unknown tag has no sprite data";
    ASSERT_NE(file->FindParticleDef("Nothing"), nullptr);
    // The lowercase tag "dummy" is matched regardless of case.
    EXPECT_EQ(file->FindParticleDef("Nothing")->draw_type, EFFECT_DRAW_DUMMY);
}

TEST_F(EffectFileTest, ParticleHeaderAndVelocityBlock)
{
    const EffectFile* file = LoadBody(
        "<Particle>"
        "<Sprite Name=\"Plain\" />"
        "<Sprite Name=\"Full\" End=\"30\" Loop=\"TRUE\" Color=\"10,20,30\" Blend=\"add\" Phase=\"-4\">"
        "  <Velocity Gravity=\"0.5\" Hit=\"true\" /></Sprite>"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    // "Plain" has no attributes, so every field below is its default: no end, no loop, opaque
    // white, alpha blend and no Velocity child.
    const EffectParticleDef& plain = *file->FindParticleDef("Plain");
    EXPECT_EQ(plain.end, 0);
    EXPECT_FALSE(plain.loop);
    EXPECT_EQ(plain.color, Color(255, 255, 255, 255));
    EXPECT_EQ(plain.blend, BLEND_ALPHA);
    EXPECT_EQ(plain.velocity, nullptr);
    EXPECT_EQ(plain.Velocity().decel, 1.0f) << "without a Velocity child the constant block applies";
    EXPECT_EQ(plain.Velocity().flex, 1.0f);

    // In "Full", Loop="TRUE" and Blend="add" are read regardless of case, three colour numbers get
    // an alpha of 255, and a negative Phase is kept.
    const EffectParticleDef& full = *file->FindParticleDef("Full");
    EXPECT_EQ(full.end, 30);
    EXPECT_TRUE(full.loop);
    EXPECT_EQ(full.color, Color(10, 20, 30, 255));
    EXPECT_EQ(full.blend, BLEND_ADD);
    EXPECT_EQ(full.phase, -4);
    ASSERT_NE(full.velocity, nullptr);
    EXPECT_EQ(full.Velocity().decel, 0.0f) << "a Velocity child's missing attributes read as 0";
    EXPECT_EQ(full.Velocity().gravity, 0.5f);
    EXPECT_EQ(full.Velocity().flex, 0.0f);
    EXPECT_TRUE(full.Velocity().hit);
}

TEST_F(EffectFileTest, TimeKeysByChannelTag)
{
    // Tags pick channels regardless of case (scale, COLOR); Sparkle names no channel; the second
    // Color key has a negative frame and no colour; of two UpdateEnable keys one has no Flag; Vol
    // and AxisScale carry no values.
    const EffectFile* file = LoadBody(
        "<Particle><Sprite Name=\"P\"><TimeKey>"
        "<scale Frame=\"3\" Scale=\"2\" />"
        "<COLOR Frame=\"4\" Intp=\"Fix\" Color=\"1,2,3,4\" />"
        "<Color Frame=\"-1\" />"
        "<Sparkle Frame=\"5\" />"
        "<Rot Rot=\"90\" Intp=\"fix\" />"
        "<Index ID=\"2\" Index=\"-3\" />"
        "<UpdateEnable Flag=\"no\" /><UpdateEnable />"
        "<Vol /><AxisScale /><Pos Pos=\"7,-8\" />"
        "</TimeKey></Sprite></Particle>");
    ASSERT_NE(file, nullptr);
    const auto& keys = file->FindParticleDef("P")->keys;
    ASSERT_EQ(keys[EFFECT_TIME_KEY_SCALE].size(), 1u);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_SCALE][0].frame, 3u);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_SCALE][0].intp, TIME_KEY_INTP_LERP) << "no Intp is Lerp";
    EXPECT_EQ(keys[EFFECT_TIME_KEY_SCALE][0].value.X(), 2.0f);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_SCALE][0].value.Y(), 0.0f) << "one number: the second reads as 0";

    ASSERT_EQ(keys[EFFECT_TIME_KEY_COLOR].size(), 2u);
    // The word "Fix" on the COLOR key selects fixed interpolation, while the Rot key's lowercase
    // "fix" below does not.
    EXPECT_EQ(keys[EFFECT_TIME_KEY_COLOR][0].intp, TIME_KEY_INTP_FIX);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_COLOR][0].value.GetColor(), Color(1, 2, 3, 4));
    // -1 stored in the unsigned frame wraps to 0xFFFFFFFF, the largest frame there is.
    EXPECT_EQ(keys[EFFECT_TIME_KEY_COLOR][1].frame, 0xFFFFFFFFu) << "a negative frame is never reached";
    // A Color key without a Color attribute reads as opaque white.
    EXPECT_EQ(keys[EFFECT_TIME_KEY_COLOR][1].value.GetColor(), Color(255, 255, 255, 255));

    ASSERT_EQ(keys[EFFECT_TIME_KEY_ROT].size(), 1u);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_ROT][0].intp, TIME_KEY_INTP_LERP) << "only the exact word Fix is Fix";
    // Rot is written in degrees and stored in radians: 90 becomes about 1.5708.
    EXPECT_FLOAT_EQ(keys[EFFECT_TIME_KEY_ROT][0].value.X(), 90 * kDegreesToRadians);
    // Index keys hold two numbers, ID and Index; a negative Index is kept.
    EXPECT_EQ(keys[EFFECT_TIME_KEY_INDEX][0].value.Id(), 2);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_INDEX][0].value.Index(), -3);
    ASSERT_EQ(keys[EFFECT_TIME_KEY_UPDATE_ENABLE].size(), 2u);
    EXPECT_FALSE(keys[EFFECT_TIME_KEY_UPDATE_ENABLE][0].value.Flag());
    EXPECT_TRUE(keys[EFFECT_TIME_KEY_UPDATE_ENABLE][1].value.Flag()) << "Flag defaults to true";
    // Vol and AxisScale keys without values default to 1, on both axes for AxisScale.
    EXPECT_EQ(keys[EFFECT_TIME_KEY_VOL][0].value.X(), 1.0f);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_AXIS_SCALE][0].value.X(), 1.0f);
    EXPECT_EQ(keys[EFFECT_TIME_KEY_AXIS_SCALE][0].value.Y(), 1.0f);
    // Pos keeps a negative y.
    EXPECT_EQ(keys[EFFECT_TIME_KEY_POS][0].value.Y(), -8.0f);
    // The ten keys: Scale 1, Color 2, Rot 1, Index 1, UpdateEnable 2, Vol 1, AxisScale 1, Pos 1;
    // Sparkle adds none.
    std::size_t total = 0;
    for (const auto& channel : keys)
        total += channel.size();
    EXPECT_EQ(total, 10u) << "the key whose tag names no channel is skipped";
}

TEST_F(EffectFileTest, TheFirstMotionChildInTheOrderVelocityFollowCircularWins)
{
    struct Case {
        const char* children;
        EFFECT_MOVE_TYPE type;
    };
    // Velocity beats Follow and Circular, and Follow beats Circular, whatever their order inside
    // the element; tags match regardless of case; an unknown child such as Orbit leaves the
    // default motion, as no child does.
    const Case cases[] = {
        {"", EFFECT_MOVE_DEFAULT},
        {"<Circular /><Velocity />", EFFECT_MOVE_VELOCITY},
        {"<Circular /><follow />", EFFECT_MOVE_FOLLOW},
        {"<CIRCULAR />", EFFECT_MOVE_CIRCULAR},
        {"<Orbit />", EFFECT_MOVE_DEFAULT},
    };
    for (const Case& c : cases) {
        // The emitter has no Particle attribute; only its motion child matters here.
        const EffectFile* file = LoadBody(std::string("<Appear><A>") + c.children + "</A></Appear>");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetAppear(0)->MoveType(), c.type) << c.children;
        ReleaseFiles();
    }
}

TEST_F(EffectFileTest, MotionParametersInRadiansWithTheirDefaults)
{
    const EffectFile* file = LoadBody(
        "<Appear>"
        "<A Name=\"Ring\" DirType=\"center\"><Circular Dist=\"50,2\" AngleSpeed=\"6\" /></A>"
        "<B DirType=\"sideways\"><Velocity Dir=\"90,10\" Speed=\"2\" Pos=\"1,2\" PosRange=\"3\" RotRandom=\"180\" /></B>"
        "</Appear>");
    ASSERT_NE(file, nullptr);
    const EffectAppear& ring = *file->GetAppear(0);
    // The Name text is stored as a ShortKey.
    EXPECT_EQ(ring.name, ShortKey("Ring"));
    EXPECT_EQ(ring.dir_type, EFFECT_DIR_CENTER);
    // std::get throws if move holds another motion, so this also checks that the Circular child
    // chose the circular motion.
    const auto& circular = std::get<EffectCircularMove>(ring.move);
    // Dist "50,2" is a value and its spread; AngleSpeed, 6 degrees per frame, is kept in radians.
    EXPECT_EQ(circular.dist.value, 50.0f);
    EXPECT_EQ(circular.dist.spread, 2.0f);
    EXPECT_FLOAT_EQ(circular.angle_speed.value, 6 * kDegreesToRadians);
    EXPECT_EQ(circular.axis_scale.value, Vec2(1, 1)) << "AxisScale defaults to 1,1";
    EXPECT_FLOAT_EQ(circular.axis_angle.value, kDegreesToRadians) << "AxisAngle defaults to 1 degree";
    EXPECT_FLOAT_EQ(circular.axis_angle.spread, kDegreesToRadians) << "... with a spread of 1 degree";

    const EffectAppear& b = *file->GetAppear(1);
    EXPECT_EQ(b.dir_type, EFFECT_DIR_ROT) << "an unknown DirType is ROT";
    const auto& velocity = std::get<EffectVelocityMove>(b.move);
    // Dir "90,10": the value 90 degrees becomes pi/2 and the spread 10 degrees is turned into
    // radians too; Speed with one number has no spread.
    EXPECT_FLOAT_EQ(velocity.dir.value, kHalfPi);
    EXPECT_FLOAT_EQ(velocity.dir.spread, 10 * kDegreesToRadians);
    EXPECT_EQ(velocity.speed.value, 2.0f);
    EXPECT_EQ(velocity.speed.spread, 0.0f);
    EXPECT_EQ(velocity.pos.value, Vec2(1, 2));
    // PosRange "3" fills x only; y reads 0.
    EXPECT_EQ(velocity.pos.range, Vec2(3, 0));
    // RotRandom 180 degrees is pi.
    EXPECT_FLOAT_EQ(velocity.rot_random, kPi);
    // Only two emitters exist; an index past the end gives null.
    EXPECT_EQ(file->GetAppear(2), nullptr);
}

TEST_F(EffectFileTest, InlineEffectsFindWhatTheirParentsHold)
{
    // "Outer" is an inline effect inside the top particle list; its first Effect child is its own
    // header (End 40), and its own Particle list holds a further inline effect "Inner" with a
    // particle "Deep".
    const EffectFile* file = LoadBody(
        "<Particle>"
        "<Effect Name=\"Outer\">"
        "  <Effect End=\"40\" />"
        "  <Particle><Effect Name=\"Inner\">"
        "    <Particle><Sprite Name=\"Deep\" Piece=\"Half\" /></Particle>"
        "  </Effect></Particle>"
        "</Effect>"
        "<Sprite Name=\"Top\" Piece=\"Dot\" />"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    // An inline Effect element yields both a child file, found by FindEffect, and a particle
    // definition of the same name whose data names that file (checked below).
    const EffectFile* outer = file->FindEffect("Outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetParent(), file);
    EXPECT_EQ(outer->GetEnd(), 40) << "the inline effect reads its own header";
    EXPECT_EQ(file->GetEnd(), 0);
    EXPECT_EQ(std::get<EffectEffectDef>(file->FindParticleDef("Outer")->type_data).effect, ShortKey("Outer"));
    const EffectFile* inner = outer->FindEffect("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(file->FindEffect("Inner"), nullptr) << "lookups go up, never down";

    // Inner has no pieces of its own, so "Half" comes from the top file through the parent chain,
    // as the same pointer.
    const Tov::Piece* half = inner->FindPiece("Half");
    ASSERT_NE(half, nullptr) << "a piece of the outermost file";
    EXPECT_EQ(half, file->FindPiece("Half"));
    // Textures are found the same way, by the key the piece stores.
    EXPECT_NE(inner->FindTexture(half->GetTextureKey()), nullptr);
    EXPECT_EQ(inner->FindParticleDef("Top"), file->FindParticleDef("Top"));
    EXPECT_NE(inner->FindParticleDef("Deep"), nullptr);
    // A child's definitions stay out of its parent's lookups.
    EXPECT_EQ(file->FindParticleDef("Deep"), nullptr);
    EXPECT_EQ(inner->FindPiece("Nowhere"), nullptr);
}

TEST_F(EffectFileTest, AFileNamedByPathWinsOverAnInlineEffectOfTheSameKey)
{
    // Loads "Other.xml" first and holds it, so the ByPath particle below shares this file with End
    // 77.
    ASSERT_NE(Load("Other", "<Effect End=\"77\" />"), nullptr);
    const EffectFile* file = LoadBody(
        "<Particle>"
        "<Effect Name=\"Other\"><Effect End=\"11\" /></Effect>"
        "<Effect Name=\"ByPath\" Path=\"Other.xml\" />"
        "<Effect Name=\"Missing\" Path=\"Absent.xml\" />"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    // The key "Other" is claimed both by the inline effect and by the path; FindEffect returns the
    // path-loaded file, End 77 rather than 11.
    ASSERT_NE(file->FindEffect("Other"), nullptr);
    EXPECT_EQ(file->FindEffect("Other")->GetEnd(), 77);
    // A Path is keyed by its file name without ".xml": "Other.xml" gives "Other".
    EXPECT_EQ(std::get<EffectEffectDef>(file->FindParticleDef("ByPath")->type_data).effect, ShortKey("Other"));
    EXPECT_EQ(std::get<EffectEffectDef>(file->FindParticleDef("Missing")->type_data).effect, ShortKey("Absent"))
        << "the key is kept when the file does not load";
    EXPECT_EQ(file->FindEffect("Absent"), nullptr);
    // Two references: the fixture's hold from the first Load and the one the Fx file takes through
    // ByPath.
    EXPECT_EQ(resources.Find(RESOURCE_EFFECT, "Other")->ReferenceCount(), 2);
}

TEST_F(EffectFileTest, AFileThatNamesItselfLoadsWithoutItself)
{
    // The particle "Me" names the very file being loaded, and the emitter shows it.
    const EffectFile* file = Load("Selfish", "<Particle><Effect Name=\"Me\" Path=\"Selfish.xml\" /></Particle>"
                                             "<Appear><A Particle=\"Me\" /></Appear>");
    ASSERT_NE(file, nullptr);
    // The self-reference is not entered in the file's effect map.
    EXPECT_EQ(file->FindEffect("Selfish"), nullptr);
    EffectInstance* instance = effects.Create(file, Matrix::kIdentity);
    TrackingPtr<EffectInstance> held(instance);
    Frame();
    // After a played frame the manager still holds just this one instance.
    EXPECT_EQ(effects.GetInstanceCount(), 1u);
}

// Three thousand files that each name the next, effect after effect, or an effect showing a
// sprite frame whose bone shows the next effect: the load stays shallow, the first file
// plays, and the chain is cut where the cache's depth ends, with one log line.
TEST_F(EffectFileTest, AChainOfThreeThousandFilesLoadsOnlySoDeep)
{
    constexpr int kLength = 3000;
    // Seven-digit file names: 42 becomes "0000042.xml".
    const auto name = [](int index) {
        char text[16];
        std::snprintf(text, sizeof text, "%07d.xml", index);
        return std::string(text);
    };
    struct Case {
        const char* what;
        bool through_sprites;
    };
    const Case cases[] = {{"effect after effect", false}, {"effect, sprite frame, effect", true}};
    for (const Case& c : cases) {
        // Files 1 to 2999 each name the next; file 3000 is never written.
        for (int index = 1; index < kLength; ++index) {
            const std::string next = name(index + 1);
            // In the sprite chain odd-numbered files are sprite frames whose inner bone shows an
            // effect at the next path, and even-numbered files are effects whose Frame particle
            // names the next path; Head names file 1, a sprite frame.
            const bool sprite = c.through_sprites && index % 2 == 1;
            if (sprite)
                WriteFile(name(index), "<Frame><Bone><Bone Name=\"B\"><Effect Path=\"" + next +
                                           "\" /></Bone></Bone></Frame>");
            else if (c.through_sprites)
                WriteFile(name(index), "<Fx><Particle><Frame Name=\"F\" Path=\"" + next + "\" /></Particle></Fx>");
            else
                WriteFile(name(index), "<Fx><Particle><Effect Name=\"E\" Path=\"" + next + "\" /></Particle></Fx>");
        }
        const std::string head = c.through_sprites ? "<Particle><Frame Name=\"F\" Path=\"0000001.xml\" /></Particle>"
                                                   : "<Particle><Effect Name=\"E\" Path=\"0000001.xml\" /></Particle>";
        const std::string particle = c.through_sprites ? "F" : "E";
        // The emitter shows the first link of the chain, so the head file plays.
        const EffectFile* file = Load("Head", head + "<Appear><A Particle=\"" + particle + "\" /></Appear>");
        ASSERT_NE(file, nullptr) << c.what;
        EXPECT_NE(effects.Create(file, Matrix::kIdentity), nullptr) << c.what;
        // Three updates and draws run with the chain as loaded.
        for (int frame = 0; frame < 3; ++frame)
            Frame();
        // The test expects file number kMaxLoadDepth - 1 to be loaded and file kMaxLoadDepth not
        // to be, under either kind.
        const int deepest = static_cast<int>(ResourceManager::kMaxLoadDepth) - 1;
        // In the sprite chain an odd number is a sprite frame, an even number an effect.
        const int kind = c.through_sprites && deepest % 2 == 1 ? RESOURCE_SPRITE_FRAME : RESOURCE_EFFECT;
        // Seven digits and the terminating null fill the eight bytes.
        char key[8];
        std::snprintf(key, sizeof key, "%07d", deepest);
        EXPECT_NE(resources.Find(kind, key), nullptr) << c.what << ": the deepest file that may load";
        std::snprintf(key, sizeof key, "%07d", deepest + 1);
        EXPECT_EQ(resources.Find(RESOURCE_EFFECT, key), nullptr) << c.what;
        EXPECT_EQ(resources.Find(RESOURCE_SPRITE_FRAME, key), nullptr) << c.what;
        const std::string log = ScratchDirectory::Read("Log.txt");
        // The cut writes a line containing "more than"; a second search past the first must fail.
        const std::size_t line = log.find("more than");
        ASSERT_NE(line, std::string::npos) << c.what;
        EXPECT_EQ(log.find("more than", line + 1), std::string::npos) << c.what << ": one line";
        // Releases the chain and reopens Log.txt, as the fixture's constructor does, before the
        // second case reads the log again.
        ReleaseFiles();
        Log::Open("Log.txt");
    }
}

TEST_F(EffectFileTest, InlineEffectsNestOnlySoDeep)
{
    std::string text = "<Particle>";
    // Nests kMaxInlineDepth + 4 Effect elements named "L", each inside the previous one's Particle
    // list, four more than may nest.
    for (int level = 0; level < EffectFile::kMaxInlineDepth + 4; ++level)
        text += "<Effect Name=\"L\"><Particle>";
    for (int level = 0; level < EffectFile::kMaxInlineDepth + 4; ++level)
        text += "</Particle></Effect>";
    text += "</Particle>";
    const EffectFile* file = LoadBody(text);
    ASSERT_NE(file, nullptr);
    // The deepest file finds itself through its parent's map.
    int depth = 0;
    // Walks down by asking each file for "L", which finds that file's own inline child; the walk
    // stops on null or on the file itself, and the cap of 100 steps ends it should two files keep
    // finding each other.
    const EffectFile* at = file;
    for (const EffectFile* next = at->FindEffect("L"); next != nullptr && next != at && depth < 100;
         next = at->FindEffect("L")) {
        at = next;
        ++depth;
    }
    // Each step went one level deeper, so the step count is the number of inline levels kept.
    EXPECT_EQ(depth, EffectFile::kMaxInlineDepth);
}

TEST_F(EffectFileTest, LineNodes)
{
    const EffectFile* file = LoadBody(
        "<Particle>"
        "<Line Name=\"Trail\" Type=\"tip\" Piece=\"Dot\" Num=\"3\" Divide=\"2\" Width=\"4.5\" Interval=\"2\" Index=\"1\">"
        "  <LineNode Node=\"1\" Color=\"255,0,0\" /><LineNode Node=\"2\" Index=\"5\" />"
        "  <LineNode Node=\"3\" Color=\"0,0,0\" /><LineNode Node=\"-1\" Index=\"9\" />"
        "</Line>"
        "<Line Name=\"Broken\" Num=\"-3\"><LineNode Node=\"0\" Color=\"1,1,1\" /></Line>"
        "<Line Name=\"Huge\" Num=\"2000000000\" Divide=\"2000000000\" Type=\"sideways\" />"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    const auto& trail = std::get<EffectLineDef>(file->FindParticleDef("Trail")->type_data);
    // Type matches regardless of case: "tip" is TIP, while "sideways" names no type and gives
    // CENTER (Huge below).
    EXPECT_EQ(trail.type, EFFECT_LINE_TIP);
    EXPECT_EQ(trail.num, 3);
    EXPECT_EQ(trail.divide, 2);
    EXPECT_EQ(trail.width, 4.5f);
    EXPECT_EQ(trail.interval, 2);
    // node_colors has one entry per point, Num 3; LineNode numbers count from 0, so Node 1 colours
    // the second point, while Node 3 and Node -1 fall outside 0 to 2 and are dropped.
    EXPECT_EQ(trail.node_colors,
              (std::vector<Color>{Color(255, 255, 255, 255), Color(255, 0, 0, 255), Color(255, 255, 255, 255)}));
    // Points without a LineNode Index take the Line's Index 1; Node 2 sets 5, and Node -1's 9 is
    // dropped.
    EXPECT_EQ(trail.node_indexes, (std::vector<int>{1, 1, 5}));

    const auto& broken = std::get<EffectLineDef>(file->FindParticleDef("Broken")->type_data);
    EXPECT_EQ(broken.num, 0) << "a negative count makes no nodes";
    // So its Node 0 has no point to colour.
    EXPECT_TRUE(broken.node_colors.empty());
    const auto& huge = std::get<EffectLineDef>(file->FindParticleDef("Huge")->type_data);
    EXPECT_EQ(huge.type, EFFECT_LINE_CENTER);
    // Counts this large are capped: at most 1024 points and a Divide of at most 64, with one
    // colour kept per point.
    EXPECT_LE(huge.num, 1024);
    EXPECT_LE(huge.divide, 64);
    EXPECT_EQ(huge.node_colors.size(), static_cast<std::size_t>(huge.num));
}

TEST_F(EffectFileTest, FontParticlesShareTheFontOfTheFontList)
{
    // The font list loads Data/Font/Small.xml under the key "Small"; ByPath names the same file,
    // ByKey names the key, and Lost names a file that does not exist.
    const EffectFile* file = LoadBody(
        "<Font><F Path=\"Data/Font/Small.xml\" /></Font>"
        "<Particle>"
        "<Font Name=\"ByPath\" Path=\"Data/Font/Small.xml\" Text=\"Hi\" Align=\"cc\" />"
        "<Font Name=\"ByKey\" Font=\"Small\" />"
        "<Font Name=\"Lost\" Path=\"Data/Font/Absent.xml\" />"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    const auto& by_path = std::get<EffectFontDef>(file->FindParticleDef("ByPath")->type_data);
    EXPECT_EQ(by_path.font, ShortKey("Small"));
    EXPECT_EQ(by_path.text, "Hi");
    // Align "cc" reads as ALIGN_CC.
    EXPECT_EQ(by_path.align, ALIGN_CC);
    EXPECT_EQ(std::get<EffectFontDef>(file->FindParticleDef("ByKey")->type_data).font, ShortKey("Small"));
    EXPECT_TRUE(std::get<EffectFontDef>(file->FindParticleDef("Lost")->type_data).font.IsZero())
        << "a font that does not load leaves the key empty";
    EXPECT_NE(file->FindFont("Small"), nullptr);
    EXPECT_EQ(resources.Find(RESOURCE_FONT, "Small")->ReferenceCount(), 1)
        << "a key already in the font map takes no second reference";
}

TEST_F(EffectFileTest, SoundParticles)
{
    // Both sounds name Ping.wav, the tone the fixture writes; Pan and NoPause read "true"
    // regardless of case.
    const EffectFile* file = LoadBody(
        "<Particle>"
        "<Sound Name=\"Ping\" Path=\"Ping.wav\" Pan=\"true\" NoPause=\"TRUE\" />"
        "<Sound Name=\"Quiet\" Path=\"Ping.wav\" Vol=\"0.25\" />"
        "</Particle>");
    ASSERT_NE(file, nullptr);
    const auto& ping = std::get<EffectSoundDef>(file->FindParticleDef("Ping")->type_data);
    // The sound key is the file name without its extension.
    EXPECT_EQ(ping.sound, ShortKey("Ping"));
    // With no Vol attribute the volume is 1.
    EXPECT_EQ(ping.volume, 1.0f);
    EXPECT_TRUE(ping.pan);
    EXPECT_TRUE(ping.no_pause);
    const auto& quiet = std::get<EffectSoundDef>(file->FindParticleDef("Quiet")->type_data);
    EXPECT_EQ(quiet.volume, 0.25f);
    EXPECT_FALSE(quiet.pan);
    EXPECT_NE(file->FindSound("Ping"), nullptr);
    // One reference, although two particles name the file.
    EXPECT_EQ(resources.Find(RESOURCE_SOUND, "Ping")->ReferenceCount(), 1);
}

TEST_F(EffectFileTest, HeaderAndUnreadableFiles)
{
    // Two header elements; the first has a lowercase tag and Loop "True".
    const EffectFile* file = Load("Head", "<effect End=\"100\" Loop=\"True\" LoopFrame=\"20\" />"
                                          "<Effect End=\"5\" />");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetEnd(), 100) << "only the first header counts";
    EXPECT_TRUE(file->IsLoop());
    EXPECT_EQ(file->GetLoopFrame(), 20);
    // A looping file counts as endless here even with End 100.
    EXPECT_TRUE(file->IsEndless());
    // A path that does not exist loads nothing and gives null.
    EXPECT_EQ(resources.LoadOrShare<EffectResource>("Nowhere.xml"), nullptr);
    // Creating from a null file gives no instance and leaves the manager empty.
    EXPECT_EQ(effects.Create(nullptr, Matrix::kIdentity), nullptr);
    EXPECT_EQ(effects.GetInstanceCount(), 0u);
}

}  // namespace
