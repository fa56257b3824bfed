/*
 * Checks how AttackData reads attack files through the DataFileTest harness. Parse builds data
 * from a body string, LoadFile and WriteFile write files that may name one another by PathOf, and
 * LogText reads what loading logged. The cases cover defaults, attributes and their units, the
 * choice of kind block, time key tracks, named effect, sound and attack files with refused
 * self-references, and the bounds on concurrent copies and time keys. Two sweeps over the
 * Data/Attack folder, relative to the working directory, check that each game file holds Attack at
 * its top level and that no bullet end effect plays a sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/angle.h"
#include "engine/core/log.h"
#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/attack/attack_data.h"
#include "gameplay/attack/attack_resource.h"
#include "presentation/effect/effect_file.h"
#include "presentation/effect/effect_particle_def.h"
#include "tests/support/data_file_test.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/temporary_folder.h"

namespace {

// Attributes written in degrees are expected in radians, so expected values are scaled by this
// factor.
constexpr float kDegree = kDegreesToRadians;

class AttackFile : public DataFileTest<AttackData, AttackResource> {
protected:
    AttackFile() : DataFileTest("") {}
};

TEST_F(AttackFile, DefaultsDependOnWhetherTheAttackElementExists)
{
    // Two defaults shift once an Attack element exists: HitVel falls from 1 to 0 and
    // AppearSoundVol from 1 to 0.5. Decel is 1 only once a Bullet element exists. A bullet block
    // is present in every case, even with no Attack element.
    struct Case {
        const char* body;
        float hit_vel, score_rate, sound_volume, decel;
        int kind;
    } cases[] = {
        {"", 1.0f, 1.0f, 1.0f, 0.0f, ATTACK_KIND_BULLET},
        {"<Effect />", 1.0f, 1.0f, 1.0f, 0.0f, ATTACK_KIND_BULLET},
        {"<Attack />", 0.0f, 1.0f, 0.5f, 0.0f, ATTACK_KIND_BULLET},
        {"<Attack><Bullet /></Attack>", 0.0f, 1.0f, 0.5f, 1.0f, ATTACK_KIND_BULLET},
        {"<Attack HitVel=\"2\" ScoreRate=\"3\" AppearSoundVol=\"0.25\"><Bullet Decel=\"0.9\" /></Attack>", 2.0f,
         3.0f, 0.25f, 0.9f, ATTACK_KIND_BULLET},
    };
    for (const Case& c : cases) {
        auto data = Parse(c.body);
        SCOPED_TRACE(c.body);
        EXPECT_EQ(data->hit_vel, c.hit_vel);
        EXPECT_EQ(data->score_rate, c.score_rate);
        EXPECT_EQ(data->appear_sound_volume, c.sound_volume);
        EXPECT_EQ(data->kind, c.kind);
        ASSERT_NE(data->KindBlock<AttackBulletData>(), nullptr);
        EXPECT_EQ(data->KindBlock<AttackBulletData>()->decel, c.decel);
        EXPECT_EQ(data->KindBlock<AttackBulletData>()->speed, 0.0f);
    }
}

TEST_F(AttackFile, AttackAttributesAreReadWithTheirUnits)
{
    // NotPlayerHit="TRUE" reads as true, so the word test ignores case, while "yes" is false.
    // Concurrent Range keeps its sign through the degree conversion.
    auto data = Parse(
        "<attack AngleRange=\"90\" Damage=\"12.5\" Exhaust=\"3\" End=\"120\" NotPlayerHit=\"TRUE\" "
        "NotAttackHit=\"yes\" NotGroundHit=\"true\" ItemNum=\"4\" ItemSpeed=\"1.5\" HitVelType=\"dir\" "
        "TimeKeyLoopFrame=\"60\" OwnerErase=\"true\" NotNotify=\"true\">"
        "<concurrent Num=\"5\" Offset=\"10\" Range=\"-2\" /></attack>");
    EXPECT_FLOAT_EQ(data->angle_range, 90 * kDegree);
    EXPECT_EQ(data->damage, 12.5f);
    EXPECT_EQ(data->exhaust, 3.0f);
    EXPECT_EQ(data->end, 120);
    EXPECT_TRUE(data->not_player_hit);
    EXPECT_FALSE(data->not_attack_hit) << "only \"true\" is true";
    EXPECT_TRUE(data->not_ground_hit);
    EXPECT_EQ(data->item_num, 4);
    EXPECT_EQ(data->item_speed, 1.5f);
    EXPECT_EQ(data->hit_vel_type, HIT_VEL_TYPE_DIR) << "the HitVelType word ignores case";
    EXPECT_EQ(data->time_key_loop_frame, 60);
    EXPECT_TRUE(data->owner_erase);
    EXPECT_TRUE(data->not_notify);
    EXPECT_EQ(data->concurrent.num, 5);
    EXPECT_FLOAT_EQ(data->concurrent.offset, 10 * kDegree);
    EXPECT_FLOAT_EQ(data->concurrent.range, -2 * kDegree);
    // An unknown HitVelType word falls back to normal.
    EXPECT_EQ(Parse("<Attack HitVelType=\"Sideways\" />")->hit_vel_type, HIT_VEL_TYPE_NORMAL);
}

TEST_F(AttackFile, TheFirstKindElementInKindOrderWins)
{
    // Kinds are tried in the order Bullet, Homing, Laser, Blade, Shield, Ruler, whatever the file
    // order, so <Laser /><Homing /> gives Homing. An unknown tag such as Spear leaves the Bullet
    // default.
    struct Case {
        const char* children;
        int kind;
    } cases[] = {
        {"<Blade /><Bullet />", ATTACK_KIND_BULLET}, {"<Laser /><Homing />", ATTACK_KIND_HOMING},
        {"<Ruler /><Laser />", ATTACK_KIND_LASER},  {"<Shield /><Blade />", ATTACK_KIND_BLADE},
        {"<Ruler /><Shield />", ATTACK_KIND_SHIELD}, {"<ruler />", ATTACK_KIND_RULER},
        {"<Spear />", ATTACK_KIND_BULLET},
    };
    for (const Case& c : cases) {
        auto data = Parse(std::string("<Attack>") + c.children + "</Attack>");
        EXPECT_EQ(data->kind, c.kind) << c.children;
        // The block variant's alternatives follow the kind numbers, so block.index() must equal
        // kind.
        EXPECT_EQ(static_cast<int>(data->block.index()), c.kind) << c.children;
    }
}

TEST_F(AttackFile, KindBlocksReadTheirParameters)
{
    // Speed is "centre,spread": "4,1" gives 4 and 1, "3," gives 3 and 0, and ",2" gives 0 and 0,
    // so a missing centre drops the spread too. RotSpeed reads the same way, in degrees.
    struct SpeedCase {
        const char* speed;
        float centre, spread;
    } speeds[] = {{"4", 4, 0}, {"4,1", 4, 1}, {"", 0, 0}, {",2", 0, 0}, {"3,", 3, 0}};
    for (const SpeedCase& c : speeds) {
        auto data = Parse(std::string("<Attack><Bullet Speed=\"") + c.speed + "\" RotSpeed=\"" + c.speed +
                          "\" /></Attack>");
        const AttackBulletData* b = data->KindBlock<AttackBulletData>();
        EXPECT_EQ(b->speed, c.centre) << c.speed;
        EXPECT_EQ(b->speed_spread, c.spread) << c.speed;
        EXPECT_FLOAT_EQ(b->rot_speed, c.centre * kDegree) << "RotSpeed is degrees in the file: " << c.speed;
        EXPECT_FLOAT_EQ(b->rot_speed_spread, c.spread * kDegree) << c.speed;
    }
    auto bullet = Parse("<Attack><Bullet Radius=\"3\" Length=\"8\" FrontLength=\"2\" OutRadius=\"5\" Pierce=\"true\" "
                        "/></Attack>");
    const AttackBulletData* b = bullet->KindBlock<AttackBulletData>();
    EXPECT_EQ(b->radius, 3.0f);
    EXPECT_EQ(b->length, 8.0f);
    EXPECT_EQ(b->front_length, 2.0f);
    EXPECT_EQ(b->out_radius, 5.0f);
    EXPECT_TRUE(b->pierce);

    auto homing = Parse("<Attack><Homing Speed=\"1\" MinSpeed=\"2\" MaxSpeed=\"3\" Accel=\"4\" RotSpeed=\"5\" "
                        "MinRotSpeed=\"6\" MaxRotSpeed=\"7\" RotAccel=\"8\" AccelAngle=\"9\" RotAccelAngle=\"10\" "
                        "StartTime=\"11\" SearchTime=\"12\" Radius=\"13\" Length=\"14\" FrontLength=\"15\" "
                        "OutRadius=\"16\" Pierce=\"true\" /></Attack>");
    const AttackHomingData* h = homing->KindBlock<AttackHomingData>();
    ASSERT_NE(h, nullptr);
    // Only the angular fields, entries 4 to 9, are degrees in the file, hence kDegree on those
    // alone.
    const float expected[] = {1, 2, 3, 4, 5 * kDegree, 6 * kDegree, 7 * kDegree, 8 * kDegree, 9 * kDegree, 10 * kDegree};
    const float read[] = {h->speed,     h->min_speed,     h->max_speed, h->accel,        h->rot_speed,
                          h->min_rot_speed, h->max_rot_speed, h->rot_accel, h->accel_angle, h->rot_accel_angle};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(read[i], expected[i]) << "homing field " << i;
    EXPECT_EQ(h->start_time, 11);
    EXPECT_EQ(h->search_time, 12);
    EXPECT_EQ(h->radius, 13.0f);
    EXPECT_EQ(h->length, 14.0f);
    EXPECT_EQ(h->front_length, 15.0f);
    EXPECT_EQ(h->out_radius, 16.0f);
    EXPECT_TRUE(h->pierce);

    // Laser and Shield attach by default, and both "false" and "no" detach.
    struct AttachCase {
        const char* body;
        bool attach;
    } attaches[] = {
        {"<Laser Radius=\"4\" Length=\"300\" />", true},
        {"<Laser Attach=\"false\" />", false},
        {"<Shield />", true},
        {"<Shield Attach=\"no\" Hide=\"true\" />", false},
    };
    for (const AttachCase& c : attaches) {
        auto data = Parse(std::string("<Attack>") + c.body + "</Attack>");
        // Each case has either a Laser or a Shield block, so a null laser block means a shield.
        if (const AttackLaserData* l = data->KindBlock<AttackLaserData>())
            EXPECT_EQ(l->attach, c.attach) << c.body;
        else
            EXPECT_EQ(data->KindBlock<AttackShieldData>()->attach, c.attach) << c.body;
    }
    EXPECT_EQ(Parse("<Attack><Laser Radius=\"4\" Length=\"300\" /></Attack>")->KindBlock<AttackLaserData>()->length,
              300.0f);
    auto ruler = Parse("<Attack><Ruler Radius=\"9\" HitEndFrame=\"30\" AttackFrame=\"20\" /></Attack>");
    EXPECT_EQ(ruler->KindBlock<AttackRulerData>()->hit_end_frame, 30);
    EXPECT_EQ(ruler->KindBlock<AttackRulerData>()->attack_frame, 20);
    auto blade = Parse("<Attack><Blade Length=\"40\" Energy=\"2\" RepulseExhaust=\"5\" Repulse=\"true\" "
                       "Smash=\"true\" /></Attack>");
    const AttackBladeData* bl = blade->KindBlock<AttackBladeData>();
    EXPECT_EQ(bl->length, 40.0f);
    EXPECT_EQ(bl->repulse_exhaust, 5.0f);
    EXPECT_TRUE(bl->repulse && bl->smash);
}

TEST_F(AttackFile, TimeKeysGoToTheirTracksInFileOrder)
{
    // Tags match in any case, but Intp matches only the exact "Fix", so the Speed key written with
    // "fix" lerps.
    auto data = Parse(
        "<TimeKey>"
        "<rotspeed Frame=\"10\" Intp=\"Fix\" RotSpeed=\"0.05\" />"
        "<Scale Frame=\"3\" Scale=\"2\" />"
        "<Speed Frame=\"20\" Intp=\"fix\" Speed=\"4\" />"
        "<Speed Frame=\"5\" Speed=\"2\" />"
        "<Color Frame=\"0\" Color=\"10,20,30\" />"
        "<Color Frame=\"1\" />"
        "<Hit Frame=\"-1\" Hit=\"true\" />"
        "<Radius Frame=\"2\" Radius=\"6\" /><Length Frame=\"2\" Length=\"7\" /><Accel Frame=\"2\" Accel=\"0.5\" />"
        "<Effect Frame=\"4\" Rot=\"90\" /><Attack Frame=\"6\" Rot=\"-45\" />"
        "</TimeKey>");
    ASSERT_EQ(data->Track(ATTACK_TIME_KEY_ROT_SPEED).size(), 1u) << "tags ignore case";
    const AttackTimeKey& rot = data->Track(ATTACK_TIME_KEY_ROT_SPEED)[0];
    EXPECT_EQ(rot.frame, 10u);
    EXPECT_EQ(rot.intp, TIME_KEY_INTP_FIX);
    EXPECT_FLOAT_EQ(rot.value.Float(), 0.05f) << "RotSpeed keys are radians per frame, as written";

    const auto& speed = data->Track(ATTACK_TIME_KEY_SPEED);
    ASSERT_EQ(speed.size(), 2u);
    EXPECT_EQ(speed[0].frame, 20u) << "keys are never sorted";
    EXPECT_EQ(speed[0].intp, TIME_KEY_INTP_LERP) << "only the exact \"Fix\" is Fix";
    EXPECT_EQ(speed[1].value.Float(), 2.0f);

    const auto& color = data->Track(ATTACK_TIME_KEY_COLOR);
    ASSERT_EQ(color.size(), 2u);
    // A Color key with three parts gets alpha 255, and one with no Color attribute reads as opaque
    // white.
    EXPECT_EQ(color[0].value.GetColor(), Color(10, 20, 30, 255));
    EXPECT_EQ(color[1].value.GetColor(), Color(255, 255, 255, 255));

    ASSERT_EQ(data->Track(ATTACK_TIME_KEY_HIT).size(), 1u);
    EXPECT_TRUE(data->Track(ATTACK_TIME_KEY_HIT)[0].value.Flag());
    // Frame -1 is stored unsigned and wraps to the largest value.
    EXPECT_EQ(data->Track(ATTACK_TIME_KEY_HIT)[0].frame, 0xFFFFFFFFu) << "a negative frame is never reached";
    EXPECT_EQ(data->Track(ATTACK_TIME_KEY_RADIUS)[0].value.Float(), 6.0f);
    EXPECT_EQ(data->Track(ATTACK_TIME_KEY_LENGTH)[0].value.Float(), 7.0f);
    EXPECT_EQ(data->Track(ATTACK_TIME_KEY_ACCEL)[0].value.Float(), 0.5f);
    // Rot on Effect and Attack keys is degrees in the file and stored in radians.
    EXPECT_FLOAT_EQ(data->Track(ATTACK_TIME_KEY_EFFECT)[0].value.Float(), 90 * kDegree);
    EXPECT_FLOAT_EQ(data->Track(ATTACK_TIME_KEY_ATTACK)[0].value.Float(), -45 * kDegree);
    // Twelve key elements less the skipped Scale: one RotSpeed, two Speed, two Color, and one each
    // of Hit, Radius, Length, Accel, Effect and Attack.
    int total = 0;
    for (int track = 0; track < ATTACK_TIME_KEY_COUNT; ++track)
        total += static_cast<int>(data->Track(track).size());
    EXPECT_EQ(total, 11) << "the Scale key is skipped";
}

TEST_F(AttackFile, NamedFilesLoadOnceIntoTheirMapsAndKeysStayWhenAFileIsMissing)
{
    // Each named file is keyed by its file name without folder or extension, so
    // Data/Effect/HitSml.xml becomes HitSml. A path named twice maps to one loaded entry. A file
    // that does not load keeps its key, while Find returns null.
    auto data = Parse(
        "<Effect><A Path=\"Data/Effect/HitSml.xml\" /><B /></Effect>"
        "<TimeKey><Effect Frame=\"0\" Effect=\"Data/Effect/ExpSml.xml\" />"
        "<Effect Frame=\"9\" Effect=\"Data/Effect/ExpSml.xml\" />"
        "<Attack Frame=\"3\" Attack=\"Missing/Nothing.xml\" /></TimeKey>"
        "<Attack Effect=\"Data/Effect/MuzEn.xml\" HitEffect=\"Data/Effect/HitSml.xml\" "
        "AppearSound=\"tests/fixtures/data/Sound/Beep.wav\"><Bullet EndEffect=\"Data/Effect/Nowhere.xml\" /></Attack>");
    EXPECT_EQ(data->hit_effect, ShortKey("HitSml"));
    EXPECT_NE(data->FindEffect("HitSml"), nullptr);
    EXPECT_NE(data->FindEffect("MuzEn"), nullptr);
    const auto& keys = data->Track(ATTACK_TIME_KEY_EFFECT);
    EXPECT_EQ(keys[0].value.Name(), ShortKey("ExpSml"));
    EXPECT_EQ(data->FindEffect(keys[0].value.Name()), data->FindEffect(keys[1].value.Name()));
    EXPECT_NE(data->FindEffect("ExpSml"), nullptr);
    EXPECT_EQ(data->Track(ATTACK_TIME_KEY_ATTACK)[0].value.Name(), ShortKey("Nothing"));
    EXPECT_EQ(data->FindAttack("Nothing"), nullptr);
    EXPECT_EQ(data->KindBlock<AttackBulletData>()->end_effect, ShortKey("Nowhere"));
    EXPECT_EQ(data->FindEffect("Nowhere"), nullptr);
    EXPECT_EQ(data->appear_sound, ShortKey("Beep"));
    EXPECT_NE(data->FindSound("Beep"), nullptr);
    EXPECT_EQ(data->FindSound(ShortKey()), nullptr);
}

TEST_F(AttackFile, AFileThatNamesItselfLosesThatReferenceWithALogLine)
{
    // LoopB is only written here. It is loaded while LoopA is still loading, so its reference back
    // to LoopA closes a ring that is refused and logged by name.
    WriteFile(PathOf("LoopB.xml"), "<Attack><Bullet Appear=\"" + PathOf("LoopA.xml") + "\" /></Attack>");
    const AttackData* self =
        LoadFile("Selfie.xml", "<Attack><Bullet Appear=\"" + PathOf("Selfie.xml") + "\" /></Attack>");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->KindBlock<AttackBulletData>()->appear, ShortKey("Selfie"));
    EXPECT_EQ(self->FindAttack("Selfie"), nullptr);

    const AttackData* a = LoadFile("LoopA.xml", "<TimeKey><Attack Frame=\"0\" Attack=\"" + PathOf("LoopB.xml") + "\" /></TimeKey>");
    ASSERT_NE(a, nullptr);
    const AttackData* b = a->FindAttack("LoopB");
    ASSERT_NE(b, nullptr) << "the first step of the ring loads";
    EXPECT_EQ(b->FindAttack("LoopA"), nullptr) << "the step back to the file being loaded is refused";
    EXPECT_NE(LogText().find("LoopA"), std::string::npos);
}

TEST_F(AttackFile, ConcurrentCopiesAreBoundedWithOneLogLine)
{
    // Num is clamped from above only: 0 and -1 stay as written, 64 stays, and 65 or two billion
    // become kMaxConcurrent, with a log line naming the value read.
    struct Case {
        const char* num;
        int read;
    } cases[] = {{"0", 0}, {"-1", -1}, {"64", 64}, {"65", AttackData::kMaxConcurrent},
                 {"2000000000", AttackData::kMaxConcurrent}};
    for (const Case& c : cases)
        EXPECT_EQ(Parse(std::string("<Attack><Concurrent Num=\"") + c.num + "\" /></Attack>")->concurrent.num, c.read)
            << c.num;
    EXPECT_NE(LogText().find("Concurrent Num 65"), std::string::npos);
}

TEST_F(AttackFile, AnUnreadableFileIsNotLoaded)
{
    // A failed Load leaves the defaults of data without an Attack element, such as HitVel 1, and
    // the cache returns nothing for the missing path.
    AttackData data;
    EXPECT_FALSE(data.Load("Missing.xml", cache_));
    EXPECT_EQ(data.hit_vel, 1.0f);
    EXPECT_EQ(cache_.LoadOrShare<AttackResource>("Missing.xml"), nullptr);
}

TEST_F(AttackFile, TheFileIsReadFromItsTopLevelAndAWrappedFileReadsAsEmptyWithALogLine)
{
    // Effect, TimeKey and Attack are read only as direct children of the document. Wrapped in
    // another element they are not found, so the data stays at its defaults and the log names the
    // file.
    const AttackData* plain = LoadFile("Plain.xml", "<Effect /><Attack Damage=\"3\"><Bullet Speed=\"2\" /></Attack>");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->damage, 3.0f);
    EXPECT_EQ(plain->KindBlock<AttackBulletData>()->speed, 2.0f);
    EXPECT_EQ(LogText().find("Plain.xml"), std::string::npos) << "a file with its elements says nothing";

    const AttackData* wrapped =
        LoadFile("Wrapped.xml", "<AttackFile><Attack Damage=\"3\"><Laser /></Attack></AttackFile>");
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->damage, 0.0f);
    EXPECT_EQ(wrapped->kind, ATTACK_KIND_BULLET);
    EXPECT_NE(LogText().find("Wrapped.xml\" holds no Effect, TimeKey or Attack"), std::string::npos) << LogText();
}

TEST_F(AttackFile, EveryGameAttackFileHoldsItsAttackAtItsTopLevel)
{
    // The final count check fails the test if the folder holds no files.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Data/Attack")) {
        AttackData data;
        XmlElement document;
        ASSERT_TRUE(document.Load(entry.path().string())) << entry.path();
        EXPECT_TRUE(data.Read(document, cache_)) << entry.path();
        // FindChild on the document checks that Attack sits at the top level, the layout
        // Wrapped.xml shows is needed.
        EXPECT_NE(document.FindChild("Attack"), nullptr) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

// Whether an emitter of the effect, or of an effect it nests, plays a sound.
bool EffectSounds(const EffectFile& file, int depth = 0)
{
    // depth < 8 in the loop condition stops the search below eight levels of nesting. A deeper or
    // self-nesting effect therefore counts as silent rather than recursing without end.
    for (int i = 0; i < file.GetAppearCount() && depth < 8; ++i) {
        // Appears whose particle is not found are skipped.
        const EffectParticleDef* def = file.FindParticleDef(file.GetAppear(i)->particle);
        if (!def)
            continue;
        if (std::holds_alternative<EffectSoundDef>(def->type_data))
            return true;
        // An Effect particle is followed into the effect it names, looked up through the owning
        // file's FindEffect.
        if (const auto* effect = std::get_if<EffectEffectDef>(&def->type_data))
            if (const EffectFile* nested = file.FindEffect(effect->effect); nested && EffectSounds(*nested, depth + 1))
                return true;
    }
    return false;
}

// A shot that runs out goes quietly: the blade's hit sparks carry its cut, which must not
// sound wherever an enemy's shots expire, so no game attack's end effect plays a sound.
TEST_F(AttackFile, NoGameShotSoundsAsItRunsOut)
{
    int ends = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Data/Attack")) {
        const std::string path = entry.path().generic_string();
        AttackResource* file = cache_.LoadOrShare<AttackResource>(path);
        ASSERT_NE(file, nullptr) << path;
        // Files of another kind give no bullet block and are skipped, as are bullets with no end
        // effect.
        const AttackBulletData* bullet = file->Get()->KindBlock<AttackBulletData>();
        if (bullet && !bullet->end_effect.IsZero()) {
            const EffectFile* end = file->Get()->FindEffect(bullet->end_effect);
            ASSERT_NE(end, nullptr) << path << ": its end effect loads";
            EXPECT_FALSE(EffectSounds(*end)) << path << ": its end effect " << bullet->end_effect.Text() << " sounds";
            ++ends;
        }
        file->Release();
    }
    // Requiring at least eight files with end effects keeps the sweep from passing by finding
    // none.
    EXPECT_GE(ends, 8) << "the shots that end in an effect were looked at";
}

TEST_F(AttackFile, KeysAreNumberedInFileOrderAndThoseBeyondTheBoundAreSkippedWithOneLogLine)
{
    // A Scale key first, then kMaxTimeKeys + 10 keys alternating Speed and Hit. Number() is a
    // key's place among the kept keys, so the skipped Scale takes no number: the first Speed is 0,
    // the first Hit 1, and the n-th Speed 2n.
    std::string keys = "<TimeKey><Scale Frame=\"0\" />";
    for (std::size_t i = 0; i < AttackData::kMaxTimeKeys + 10; ++i)
        keys += i % 2 == 0 ? "<Speed Frame=\"1\" Speed=\"2\" />" : "<Hit Frame=\"1\" Hit=\"true\" />";
    auto data = Parse(keys + "</TimeKey>");
    EXPECT_EQ(data->TimeKeyCount(), AttackData::kMaxTimeKeys);
    const auto& speeds = data->Track(ATTACK_TIME_KEY_SPEED);
    const auto& hits = data->Track(ATTACK_TIME_KEY_HIT);
    ASSERT_EQ(speeds.size() + hits.size(), AttackData::kMaxTimeKeys);
    // Reading hits[i] for each Speed index needs as many kept Hits as Speeds. This holds because
    // the kept keys alternate from a Speed and the bound, 4096 in the log text, is even.
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        EXPECT_EQ(speeds[i].value.Number(), 2 * i);
        EXPECT_EQ(hits[i].value.Number(), 2 * i + 1);
    }
    const std::string log = LogText();
    ASSERT_NE(log.find("more than 4096 time keys"), std::string::npos);
    // Searching again one past the first hit finds nothing, so the ten extra keys gave a single
    // line.
    EXPECT_EQ(log.find("time keys", log.find("time keys") + 1), std::string::npos) << "one line";
}

}  // namespace
