/*
 * Tests PlayerData reading and loading: that each attribute of a fighter file lands in its own
 * field, how file references become keys and shared resources, what a missing, empty or cut-short
 * file does, and that the game's own fighter files keep the relations the moves depend on.
 * kNumbers and kKeys list every attribute with the element path it sits in and an accessor for
 * where it is stored; Elements turns a map of such paths into nested markup, and the fixture's
 * Read parses that under an arbitrary root. The resource cache comes from the SpriteFrameTest
 * fixture, and the tests check its reference counts as well.
 */
#include "gameplay/player/player_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/player/player_resource.h"
#include "presentation/effect/effect_resource.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

using Number = std::function<double(const PlayerData&)>;
using Key = std::function<ShortKey(const PlayerData&)>;

// Every number of the file: the element it sits in, its attribute and where it is stored.
struct NumberCase {
    // Element path, with the child after a slash, as in "Blade/Smash".
    const char* element;
    // Attribute name exactly as the reader expects it; the spear's decay rate is read from
    // "EnergyDecayRat".
    const char* attribute;
    // Returns the stored field as a double, so integer and float fields compare the same way.
    Number stored;
};

// clang-format off
const std::vector<NumberCase> kNumbers = {
    {"Player", "MoveSpeed", [](const PlayerData& d) { return d.player.move_speed; }},
    {"Player", "SlowSpeed", [](const PlayerData& d) { return d.player.slow_speed; }},
    {"Player", "Decel", [](const PlayerData& d) { return d.player.decel; }},
    {"Player", "CrashVel", [](const PlayerData& d) { return d.player.crash_vel; }},
    {"Player", "BreakVel", [](const PlayerData& d) { return d.player.break_vel; }},
    {"Player", "KnockbackTime", [](const PlayerData& d) { return d.player.knockback_time; }},
    {"Player", "ReversalTime", [](const PlayerData& d) { return d.player.reversal_time; }},
    {"Player", "RepulseInvincible", [](const PlayerData& d) { return d.player.repulse_invincible; }},
    {"Player", "RulerMoveSpeed", [](const PlayerData& d) { return d.player.ruler_move_speed; }},
    {"Player", "HitRadius", [](const PlayerData& d) { return d.player.hit_radius; }},
    {"Player", "ItemCollectRadius", [](const PlayerData& d) { return d.player.item_collect_radius; }},
    {"Player", "RegenEnergy", [](const PlayerData& d) { return d.player.regen_energy; }},
    {"Player", "ItemEnergy", [](const PlayerData& d) { return d.player.item_energy; }},
    {"Blade", "Length", [](const PlayerData& d) { return d.blade.length; }},
    {"Blade", "Radius", [](const PlayerData& d) { return d.blade.radius; }},
    {"Blade", "NormalDelay", [](const PlayerData& d) { return d.blade.normal_delay; }},
    {"Blade", "HitDelay", [](const PlayerData& d) { return d.blade.hit_delay; }},
    {"Blade", "CancelTime", [](const PlayerData& d) { return d.blade.cancel_time; }},
    {"Blade", "NotExhaustTime", [](const PlayerData& d) { return d.blade.not_exhaust_time; }},
    {"Blade", "NotReloadTime", [](const PlayerData& d) { return d.blade.not_reload_time; }},
    {"Blade", "Attack", [](const PlayerData& d) { return d.blade.attack; }},
    {"Blade", "RepulseAttack", [](const PlayerData& d) { return d.blade.repulse_attack; }},
    {"Blade", "AttackEnergyRate", [](const PlayerData& d) { return d.blade.attack_energy_rate; }},
    {"Blade", "AttackLimitRate", [](const PlayerData& d) { return d.blade.attack_limit_rate; }},
    {"Blade", "AttackVel", [](const PlayerData& d) { return d.blade.attack_vel; }},
    {"Blade", "Knockback", [](const PlayerData& d) { return d.blade.knockback; }},
    {"Blade", "RepulseInterval", [](const PlayerData& d) { return d.blade.repulse_interval; }},
    {"Blade", "RulerAttack", [](const PlayerData& d) { return d.blade.ruler_attack; }},
    {"Blade", "RulerDelay", [](const PlayerData& d) { return d.blade.ruler_delay; }},
    {"Blade", "RulerLength", [](const PlayerData& d) { return d.blade.ruler_length; }},
    {"Blade", "RulerRadius", [](const PlayerData& d) { return d.blade.ruler_radius; }},
    {"Blade", "HitItemNum", [](const PlayerData& d) { return d.blade.hit_item_num; }},
    {"Blade", "RepulseItemNum", [](const PlayerData& d) { return d.blade.repulse_item_num; }},
    {"Blade", "CrashItemNum", [](const PlayerData& d) { return d.blade.crash_item_num; }},
    {"Blade", "ReloadItemNum", [](const PlayerData& d) { return d.blade.reload_item_num; }},
    {"Blade", "ItemSpeed", [](const PlayerData& d) { return d.blade.item_speed; }},
    {"Blade/Energy", "ExhaustEnergyRate", [](const PlayerData& d) { return d.blade.energy.exhaust_energy_rate; }},
    {"Blade/Energy", "ExhaustLimitRate", [](const PlayerData& d) { return d.blade.energy.exhaust_limit_rate; }},
    {"Blade/Energy", "NormalRegen", [](const PlayerData& d) { return d.blade.energy.normal_regen; }},
    {"Blade/Energy", "NormalLimitRegen", [](const PlayerData& d) { return d.blade.energy.normal_limit_regen; }},
    {"Blade/Energy", "ItemRegen", [](const PlayerData& d) { return d.blade.energy.item_regen; }},
    {"Blade/Energy", "ItemLimitRegen", [](const PlayerData& d) { return d.blade.energy.item_limit_regen; }},
    {"Blade/Energy", "ReloadRegen", [](const PlayerData& d) { return d.blade.energy.reload_regen; }},
    {"Blade/Energy", "CrashRegen", [](const PlayerData& d) { return d.blade.energy.crash_regen; }},
    {"Blade/Energy", "CancelEnergyDecay", [](const PlayerData& d) { return d.blade.energy.cancel_energy_decay; }},
    {"Blade/Energy", "UseRegenEnergy", [](const PlayerData& d) { return d.blade.energy.use_regen_energy; }},
    {"Blade/Energy", "UseLimitEnergy", [](const PlayerData& d) { return d.blade.energy.use_limit_energy; }},
    {"Blade/Energy", "UseReloadEnergy", [](const PlayerData& d) { return d.blade.energy.use_reload_energy; }},
    {"Blade/Smash", "ChargeStartTime", [](const PlayerData& d) { return d.blade.smash.charge_start_time; }},
    {"Blade/Smash", "ChargeTime", [](const PlayerData& d) { return d.blade.smash.charge_time; }},
    {"Blade/Smash", "ChargeMaxTime", [](const PlayerData& d) { return d.blade.smash.charge_max_time; }},
    {"Blade/Smash", "RulerChargeTime", [](const PlayerData& d) { return d.blade.smash.ruler_charge_time; }},
    {"Blade/Smash", "Length", [](const PlayerData& d) { return d.blade.smash.length; }},
    {"Blade/Smash", "Radius", [](const PlayerData& d) { return d.blade.smash.radius; }},
    {"Blade/Smash", "Attack", [](const PlayerData& d) { return d.blade.smash.attack; }},
    {"Blade/Smash", "AttackVel", [](const PlayerData& d) { return d.blade.smash.attack_vel; }},
    {"Blade/Smash", "Knockback", [](const PlayerData& d) { return d.blade.smash.knockback; }},
    {"Blade/Smash", "ExhaustRate", [](const PlayerData& d) { return d.blade.smash.exhaust_rate; }},
    {"Blade/Smash", "ChargeExhaustEnergy", [](const PlayerData& d) { return d.blade.smash.charge_exhaust_energy; }},
    {"Blade/Smash", "ChargeExhaustLimit", [](const PlayerData& d) { return d.blade.smash.charge_exhaust_limit; }},
    {"Overdrive", "NormalRegen", [](const PlayerData& d) { return d.overdrive.normal_regen; }},
    {"Overdrive", "ItemRegen", [](const PlayerData& d) { return d.overdrive.item_regen; }},
    {"Overdrive", "UseRegenEnergy", [](const PlayerData& d) { return d.overdrive.use_regen_energy; }},
    {"Overdrive", "Delay", [](const PlayerData& d) { return d.overdrive.delay; }},
    {"Overdrive/Spear", "Length", [](const PlayerData& d) { return d.overdrive.spear.length; }},
    {"Overdrive/Spear", "Radius", [](const PlayerData& d) { return d.overdrive.spear.radius; }},
    {"Overdrive/Spear", "Speed", [](const PlayerData& d) { return d.overdrive.spear.speed; }},
    {"Overdrive/Spear", "Time", [](const PlayerData& d) { return d.overdrive.spear.time; }},
    {"Overdrive/Spear", "AttackVel", [](const PlayerData& d) { return d.overdrive.spear.attack_vel; }},
    {"Overdrive/Spear", "Knockback", [](const PlayerData& d) { return d.overdrive.spear.knockback; }},
    {"Overdrive/Spear", "GroundExhaust", [](const PlayerData& d) { return d.overdrive.spear.ground_exhaust; }},
    {"Overdrive/Spear", "Energy", [](const PlayerData& d) { return d.overdrive.spear.energy; }},
    {"Overdrive/Spear", "EnergyMax", [](const PlayerData& d) { return d.overdrive.spear.energy_max; }},
    {"Overdrive/Spear", "EnergyItemRate", [](const PlayerData& d) { return d.overdrive.spear.energy_item_rate; }},
    {"Overdrive/Spear", "EnergyDecayRat", [](const PlayerData& d) { return d.overdrive.spear.energy_decay_rate; }},
    {"Overdrive/Spear", "Attack", [](const PlayerData& d) { return d.overdrive.spear.attack; }},
    {"Overdrive/Spear", "AttackMax", [](const PlayerData& d) { return d.overdrive.spear.attack_max; }},
    {"Overdrive/Spear", "AttackItemRate", [](const PlayerData& d) { return d.overdrive.spear.attack_item_rate; }},
    {"Overdrive/Spear", "AttackDecayRate", [](const PlayerData& d) { return d.overdrive.spear.attack_decay_rate; }},
    {"Overdrive/Spear", "HitItemNum", [](const PlayerData& d) { return d.overdrive.spear.hit_item_num; }},
    {"Overdrive/Spear", "CrashItemNum", [](const PlayerData& d) { return d.overdrive.spear.crash_item_num; }},
    {"Overdrive/Spear", "ItemSpeed", [](const PlayerData& d) { return d.overdrive.spear.item_speed; }},
    {"Overdrive/Ruler", "Radius", [](const PlayerData& d) { return d.overdrive.ruler.radius; }},
    {"Overdrive/Ruler", "RadiusMax", [](const PlayerData& d) { return d.overdrive.ruler.radius_max; }},
    {"Overdrive/Ruler", "RadiusItemRate", [](const PlayerData& d) { return d.overdrive.ruler.radius_item_rate; }},
    {"Overdrive/Ruler", "Time", [](const PlayerData& d) { return d.overdrive.ruler.time; }},
    {"Overdrive/Ruler", "TimeMax", [](const PlayerData& d) { return d.overdrive.ruler.time_max; }},
    {"Overdrive/Ruler", "TimeItemRate", [](const PlayerData& d) { return d.overdrive.ruler.time_item_rate; }},
    {"Overdrive/Ruler", "CrashItemNum", [](const PlayerData& d) { return d.overdrive.ruler.crash_item_num; }},
    {"Overdrive/Ruler", "ItemSpeed", [](const PlayerData& d) { return d.overdrive.ruler.item_speed; }},
    {"Dash", "MoveLength", [](const PlayerData& d) { return d.dash.move_length; }},
    {"Dash", "Delay", [](const PlayerData& d) { return d.dash.delay; }},
    {"Dash", "RulerDelay", [](const PlayerData& d) { return d.dash.ruler_delay; }},
    {"Dash/Splash", "CollideRadius", [](const PlayerData& d) { return d.dash.splash.collide_radius; }},
    {"Dash/Splash", "RulerRadius", [](const PlayerData& d) { return d.dash.splash.ruler_radius; }},
    {"Dash/Splash", "Attack", [](const PlayerData& d) { return d.dash.splash.attack; }},
    {"Dash/Splash", "AttackVel", [](const PlayerData& d) { return d.dash.splash.attack_vel; }},
    {"Dash/Splash", "Knockback", [](const PlayerData& d) { return d.dash.splash.knockback; }},
    {"Dash/Splash", "ExhaustRate", [](const PlayerData& d) { return d.dash.splash.exhaust_rate; }},
    {"Dash/Splash", "HitInvincible", [](const PlayerData& d) { return d.dash.splash.hit_invincible; }},
    {"Shield", "DamageInvincible", [](const PlayerData& d) { return d.shield.damage_invincible; }},
    {"Shield", "BreakInvincible", [](const PlayerData& d) { return d.shield.break_invincible; }},
    {"Shield", "ReviveInvincible", [](const PlayerData& d) { return d.shield.revive_invincible; }},
    {"Shield", "DamageNoMove", [](const PlayerData& d) { return d.shield.damage_no_move; }},
    {"Shield", "BreakTime", [](const PlayerData& d) { return d.shield.break_time; }},
    {"Shield", "SerialDamageTime", [](const PlayerData& d) { return d.shield.serial_damage_time; }},
    {"Shield", "NormalRegen", [](const PlayerData& d) { return d.shield.normal_regen; }},
    {"Shield", "ItemRegen", [](const PlayerData& d) { return d.shield.item_regen; }},
    {"Shield", "NormalRecovery", [](const PlayerData& d) { return d.shield.normal_recovery; }},
    {"Shield", "ItemRecovery", [](const PlayerData& d) { return d.shield.item_recovery; }},
    {"Shield", "BreakNumMax", [](const PlayerData& d) { return d.shield.break_num_max; }},
    {"Shield", "BreakNumDecayRate", [](const PlayerData& d) { return d.shield.break_num_decay_rate; }},
    {"Shield", "UseRegenEnergy", [](const PlayerData& d) { return d.shield.use_regen_energy; }},
    {"Shield", "BreakItemNum", [](const PlayerData& d) { return d.shield.break_item_num; }},
    {"Shield", "ItemSpeed", [](const PlayerData& d) { return d.shield.item_speed; }},
};

// An attribute that names a file, with the accessor for the key it becomes.
struct KeyCase {
    const char* element;
    const char* attribute;
    Key stored;
};

// Every file attribute; the game-file test also looks each of these keys up as an effect.
const std::vector<KeyCase> kKeys = {
    {"Blade", "Effect", [](const PlayerData& d) { return d.blade.effect; }},
    {"Blade", "HitEffect", [](const PlayerData& d) { return d.blade.hit_effect; }},
    {"Blade", "RepulseEffect", [](const PlayerData& d) { return d.blade.repulse_effect; }},
    {"Blade", "RepulseHitEffect", [](const PlayerData& d) { return d.blade.repulse_hit_effect; }},
    {"Blade", "RepulseEndEffect", [](const PlayerData& d) { return d.blade.repulse_end_effect; }},
    {"Blade", "CrashEffect", [](const PlayerData& d) { return d.blade.crash_effect; }},
    {"Blade", "RulerEffect", [](const PlayerData& d) { return d.blade.ruler_effect; }},
    {"Blade", "RulerHitEffect", [](const PlayerData& d) { return d.blade.ruler_hit_effect; }},
    {"Blade/Smash", "HitEffect", [](const PlayerData& d) { return d.blade.smash.hit_effect; }},
    {"Overdrive", "ChargeEffect", [](const PlayerData& d) { return d.overdrive.charge_effect; }},
    {"Overdrive", "MaxEffect", [](const PlayerData& d) { return d.overdrive.max_effect; }},
    {"Overdrive", "Effect1", [](const PlayerData& d) { return d.overdrive.level_effects[0]; }},
    {"Overdrive", "Effect2", [](const PlayerData& d) { return d.overdrive.level_effects[1]; }},
    {"Overdrive", "Effect3", [](const PlayerData& d) { return d.overdrive.level_effects[2]; }},
    {"Overdrive/Spear", "Effect", [](const PlayerData& d) { return d.overdrive.spear.effect; }},
    {"Overdrive/Spear", "HitEffect", [](const PlayerData& d) { return d.overdrive.spear.hit_effect; }},
    {"Overdrive/Spear", "CrashEffect", [](const PlayerData& d) { return d.overdrive.spear.crash_effect; }},
    {"Overdrive/Spear", "LockEffect", [](const PlayerData& d) { return d.overdrive.spear.lock_effect; }},
    {"Overdrive/Ruler", "Effect", [](const PlayerData& d) { return d.overdrive.ruler.effect; }},
    {"Overdrive/Ruler", "CrashEffect", [](const PlayerData& d) { return d.overdrive.ruler.crash_effect; }},
    {"Overdrive/Ruler", "PlayerEffect", [](const PlayerData& d) { return d.overdrive.ruler.player_effect; }},
    {"Dash", "Effect", [](const PlayerData& d) { return d.dash.effect; }},
    {"Dash/Splash", "Effect", [](const PlayerData& d) { return d.dash.splash.effect; }},
    {"Dash/Splash", "HitEffect", [](const PlayerData& d) { return d.dash.splash.hit_effect; }},
    {"Shield", "HitEffect", [](const PlayerData& d) { return d.shield.hit_effect; }},
    {"Shield", "BreakEffect", [](const PlayerData& d) { return d.shield.break_effect; }},
    {"Shield", "RecoveryEffect", [](const PlayerData& d) { return d.shield.recovery_effect; }},
};
// clang-format on

// Element text from attributes per element path ("Blade/Smash"): the children go inside
// their parent.
std::string Elements(const std::map<std::string, std::string>& attributes)
{
    // Each parent element is written once, whether or not it has attributes, with its children
    // nested inside.
    std::string text;
    for (const char* parent : {"Player", "Blade", "Overdrive", "Dash", "Shield"}) {
        std::string inner;
        // The rfind at position 0 is a prefix test, so "Blade/Smash" goes inside Blade and never
        // inside another parent.
        for (const auto& [path, list] : attributes)
            if (path.rfind(std::string(parent) + "/", 0) == 0)
                inner += "<" + path.substr(path.find('/') + 1) + " " + list + " />";
        // A parent with no own entry is written with no attributes.
        const auto own = attributes.find(parent);
        text += "<" + std::string(parent) + " " + (own == attributes.end() ? "" : own->second) + ">" + inner + "</" +
            parent + ">";
    }
    return text;
}

class PlayerDataTest : public SpriteFrameTest {
protected:
    // Parses the markup under a root named AnyRoot, since PlayerData::Read accepts any root name,
    // and reads it using the fixture's cache.
    std::unique_ptr<PlayerData> Read(const std::string& body)
    {
        XmlElement document;
        XmlReader reader(document);
        reader.Feed("<AnyRoot>" + body + "</AnyRoot>");
        auto data = std::make_unique<PlayerData>();
        data->Read(document, cache_);
        return data;
    }
};

TEST_F(PlayerDataTest, ReadsEveryNumberIntoItsOwnPlace)
{
    std::map<std::string, std::string> attributes;
    // Numbers start at 2 so none equals the default 0 or the 1 RepulseInterval is raised to, and
    // each attribute gets its own value, so a field read from the wrong attribute shows up as a
    // mismatch.
    for (std::size_t i = 0; i < kNumbers.size(); ++i)
        attributes[kNumbers[i].element] += std::string(kNumbers[i].attribute) + "=\"" + std::to_string(i + 2) + "\" ";
    auto data = Read(Elements(attributes));
    for (std::size_t i = 0; i < kNumbers.size(); ++i)
        EXPECT_EQ(kNumbers[i].stored(*data), static_cast<double>(i + 2))
            << kNumbers[i].element << " " << kNumbers[i].attribute;
}

TEST_F(PlayerDataTest, ReadsEveryFileValueAsTheKeyOfItsBaseName)
{
    std::map<std::string, std::string> attributes;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        attributes[kKeys[i].element] +=
            std::string(kKeys[i].attribute) + "=\"Data/Effect/NoFx" + std::to_string(i) + ".xml\" ";
    auto data = Read(Elements(attributes));
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        // The key is the file's base name alone, without directory or extension.
        const ShortKey expected(("NoFx" + std::to_string(i)).c_str());
        EXPECT_EQ(kKeys[i].stored(*data), expected) << kKeys[i].element << " " << kKeys[i].attribute;
        // A missing file still leaves its key in the field, but no effect is stored behind it.
        EXPECT_EQ(data->FindEffect(expected), nullptr) << "a missing file keeps its key without payload";
    }
}

TEST_F(PlayerDataTest, FixtureTable)
{
    // Markup, the field to read back and its expected value.
    struct Case {
        const char* body;
        Number stored;
        double expected;
    };
    const Case cases[] = {
        {R"(<Overdrive><Spear EnergyDecayRat="2.5" /></Overdrive>)",
         [](const PlayerData& d) { return d.overdrive.spear.energy_decay_rate; }, 2.5},
        {R"(<Overdrive><Spear EnergyDecayRate="2.5" /></Overdrive>)",
         [](const PlayerData& d) { return d.overdrive.spear.energy_decay_rate; }, 0},
        {R"(<Blade RepulseInterval="0" />)", [](const PlayerData& d) { return d.blade.repulse_interval; }, 1},
        {R"(<Blade RepulseInterval="-5" />)", [](const PlayerData& d) { return d.blade.repulse_interval; }, 1},
        {R"(<Blade RepulseInterval="4" />)", [](const PlayerData& d) { return d.blade.repulse_interval; }, 4},
        {R"(<bLADE lEnGtH="7"><sMaSh ATTACK="3" /></bLADE>)", [](const PlayerData& d) { return d.blade.length; }, 7},
        {R"(<bLADE lEnGtH="7"><sMaSh ATTACK="3" /></bLADE>)", [](const PlayerData& d) { return d.blade.smash.attack; },
         3},
        {R"(<Blade Length="1" /><Blade Length="2" />)", [](const PlayerData& d) { return d.blade.length; }, 1},
        {R"(<Blade><Energy NormalRegen="1" /><Energy NormalRegen="2" /></Blade>)",
         [](const PlayerData& d) { return d.blade.energy.normal_regen; }, 1},
        {R"(<Dash><Splash Attack="5" /></Dash><Shield NormalRegen="x" />)",
         [](const PlayerData& d) { return d.dash.splash.attack; }, 5},
        {R"(<Shield NormalRegen="0.5abc" />)", [](const PlayerData& d) { return d.shield.normal_regen; }, 0.5},
        {R"(<Blade><Smash Attack="3" /></Blade><Smash Attack="9" />)",
         [](const PlayerData& d) { return d.blade.smash.attack; }, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored(*Read(c.body)), c.expected) << c.body;
}

TEST_F(PlayerDataTest, AFileWithOnlyAPlayerElementLeavesEveryMoveAtZero)
{
    // With only Player present, every other number and key keeps its default; RepulseInterval
    // stays 0 too, so its minimum of 1 applies only when a Blade element is read.
    auto data = Read(R"(<Player MoveSpeed="4" />)");
    EXPECT_EQ(data->player.move_speed, 4);
    for (const NumberCase& number : kNumbers) {
        if (std::string(number.element) != "Player") {
            EXPECT_EQ(number.stored(*data), 0) << number.element << " " << number.attribute;
        }
    }
    for (const KeyCase& key : kKeys)
        EXPECT_EQ(key.stored(*data), ShortKey()) << key.element << " " << key.attribute;
}

TEST_F(PlayerDataTest, ListsAndSharedFilesHoldOneReferenceEach)
{
    // Effects and indicators come from their lists, the sprite from Player, and HitSml is named
    // twice within Blade.
    auto data = Read(R"(<Effect><A Path="Data/Effect/Spark.xml" /><B /><C Path="" /></Effect>
        <Indicate><Gauge Path="tests/fixtures/data/Indicate/Gauge.xml" /></Indicate>
        <Player Sprite="Data/Sprite/Fighter.xml" />
        <Blade HitEffect="Data/Effect/HitSml.xml" RepulseHitEffect="Data/Effect/HitSml.xml" Effect="" />)");
    // List entries are found by the base name of their Path, not by their element name.
    EXPECT_NE(data->FindEffect("Spark"), nullptr) << "the Effect list";
    EXPECT_NE(data->FindIndicate("Gauge"), nullptr) << "the Indicate list";
    // Effect and indicator lists are kept apart; a name from one is not found in the other.
    EXPECT_EQ(data->FindEffect("Gauge"), nullptr) << "indicators are not effects";
    EXPECT_NE(data->FindSprite(data->player.sprite), nullptr);
    EXPECT_EQ(data->player.sprite, ShortKey("Fighter"));
    // Two attributes naming the same file get the same key.
    EXPECT_EQ(data->blade.hit_effect, data->blade.repulse_hit_effect);
    EXPECT_EQ(data->blade.effect, ShortKey()) << "an empty value names no effect";
    // Asking the cache again adds one reference, so the count of 2 shows the data holds just one
    // for the two attributes.
    EffectResource* shared = cache_.LoadOrShare<EffectResource>("Data/Effect/HitSml.xml");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->ReferenceCount(), 2) << "the file's one reference and this look-up";
    // Hands back this test's reference before the data is destroyed.
    shared->Release();
    data.reset();
    shared = cache_.LoadOrShare<EffectResource>("Data/Effect/HitSml.xml");
    // After the data is destroyed, only the new look-up holds a reference.
    EXPECT_EQ(shared->ReferenceCount(), 1) << "the destructor gave its reference back";
    shared->Release();
}

TEST_F(PlayerDataTest, AnUnreadableFileLoadsNothing)
{
    PlayerData data;
    // Loading a missing file fails and leaves the fields at their defaults.
    EXPECT_FALSE(data.Load((folder_ / "Missing.xml").string(), cache_));
    EXPECT_EQ(data.player.move_speed, 0);
    EXPECT_EQ(cache_.LoadOrShare<PlayerResource>("Data/Player/Missing.xml"), nullptr);
}

// A file that makes no fighter does not load, as a missing one does not (the play then goes
// back to the title), and one log line names it: an empty file, one of no element, and the
// game's own fighter cut at any of several places.
TEST_F(PlayerDataTest, AFileEmptyOrCutShortLoadsNothingAndIsNamedOnce)
{
    const std::string whole = ReadFile("Data/Player/Player.xml");
    // Returns the whole file up to the first place the text occurs, so the cut falls just before
    // it.
    const auto cut_before = [&](const char* text) { return whole.substr(0, whole.find(text)); };
    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    };
    const Case cases[] = {
        {"an empty file", "", "holds no element"},
        {"white space and text", " \n\tno markup\n", "holds no element"},
        {"a declaration and a comment", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", "holds no element"},
        {"cut inside the root's tag", cut_before("File>"), "ends inside a tag"},
        {"cut inside the first tag in the root", cut_before("Effect>"), "ends inside a tag"},
        {"cut inside the Player tag", cut_before("SlowSpeed"), "ends inside a tag"},
        {"cut after the Blade tag", cut_before("<Energy"), "ends inside a tag"},
        {"cut before the root's closing tag", cut_before("</PlayerFile>"), "ends inside a tag"},
        {"cut inside the root's closing tag", whole.substr(0, whole.rfind("PlayerFile>") + 3), "ends inside a tag"},
    };
    int file_number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file of its own for each case: the cache remembers a path that failed.
        const std::string path = (folder_.Path() / ("Fight" + std::to_string(file_number++) + ".xml")).string();
        WriteFile(path, c.bytes);
        // Each case opens the log again; the path inside the expected line differs in every case,
        // so lines from earlier cases are never counted.
        Log::Open((folder_.Path() / "Log.txt").string());
        PlayerData data;
        // Both this Load and the cache look-up below try the file, which is why each must leave
        // its own log line.
        EXPECT_FALSE(data.Load(path, cache_));
        EXPECT_EQ(data.player.move_speed, 0);
        EXPECT_EQ(cache_.LoadOrShare<PlayerResource>(path), nullptr);
        const std::string log = ReadFile(folder_.Path() / "Log.txt");
        const std::string named = "player file \"" + path + "\" " + c.line;
        std::size_t lines = 0;
        // Counts every occurrence of the expected line, starting each search one character after
        // the last match.
        for (std::size_t at = log.find(named); at != std::string::npos; at = log.find(named, at + 1))
            ++lines;
        EXPECT_EQ(lines, 2u) << "one line for each of the two loads\n" << log;
        // A cut file must be named with the given reason, never with that other wording.
        EXPECT_EQ(log.find("cut short, and what comes before"), std::string::npos) << log;
    }
    // The uncut file, written the same way, does load; its MoveSpeed is 4.
    WriteFile(folder_.Path() / "Fighter.xml", whole);
    PlayerData data;
    EXPECT_TRUE(data.Load((folder_.Path() / "Fighter.xml").string(), cache_));
    EXPECT_EQ(data.player.move_speed, 4) << "the whole file loads";
}

// The rules of the moves rely on these relations between the numbers of each of the game's
// fighter files (the first fighter's and the one a stage swaps in).
TEST_F(PlayerDataTest, TheGameFilesKeepTheMovesSane)
{
    for (const char* path : {"Data/Player/Player.xml", "Data/Player/Vanguard.xml"}) {
        SCOPED_TRACE(path);
        // Loads the game's own files through the cache and keeps them in loaded_ for the fixture.
        PlayerResource* resource = cache_.LoadOrShare<PlayerResource>(path);
        ASSERT_NE(resource, nullptr);
        loaded_.push_back(resource);
        const PlayerData& d = *resource->Get();
        const BladeSmashBlock& smash = d.blade.smash;
        // The smash's charge times must rise from start to charge to maximum, and the ruler charge
        // must be positive.
        EXPECT_LT(smash.charge_start_time, smash.charge_time);
        EXPECT_LT(smash.charge_time, smash.charge_max_time);
        EXPECT_GT(smash.ruler_charge_time, 0);
        // Blade delays and the repulse interval must be at least one frame.
        EXPECT_GE(d.blade.normal_delay, 1);
        EXPECT_GE(d.blade.cancel_time, 1);
        EXPECT_GE(d.blade.repulse_interval, 1);
        // The overdrive ruler needs a positive radius and time, a maximum radius no smaller than
        // its start, and the spear a positive length and more attack at its maximum than at its
        // start.
        EXPECT_GT(d.overdrive.ruler.radius, 0);
        EXPECT_GE(d.overdrive.ruler.radius_max, d.overdrive.ruler.radius);
        EXPECT_GT(d.overdrive.ruler.time, 0);
        EXPECT_GT(d.overdrive.spear.attack_max, d.overdrive.spear.attack);
        EXPECT_GT(d.overdrive.spear.length, 0);
        // Shield recovery times regeneration must outweigh the break count's maximum times its
        // decay rate.
        EXPECT_GT(d.shield.normal_recovery * d.player.regen_energy, d.shield.break_num_max * d.shield.break_num_decay_rate);
        // The 400 wide field must be more than four hit radii wide, so the 2-radius inset on each
        // side leaves room.
        EXPECT_GT(400.0f, 4 * d.player.hit_radius) << "the field is wider than four hit radii";
        EXPECT_NE(d.FindSprite(d.player.sprite), nullptr);
        // Every file attribute must name an effect that the file actually loads.
        for (const KeyCase& key : kKeys)
            EXPECT_NE(d.FindEffect(key.stored(d)), nullptr) << key.element << " " << key.attribute;
        // Each of the four rings must be in the indicator list.
        for (const char* ring : {"RingBlade", "RingShield", "RingDash", "RingRuler"})
            EXPECT_NE(d.FindIndicate(ring), nullptr) << "the ring " << ring;
    }
}

// The swapped-in fighter plays differently: slower, with a longer blade and a longer warp.
TEST_F(PlayerDataTest, TheSwapFighterIsTunedApart)
{
    PlayerResource* first = cache_.LoadOrShare<PlayerResource>("Data/Player/Player.xml");
    PlayerResource* swap = cache_.LoadOrShare<PlayerResource>("Data/Player/Vanguard.xml");
    ASSERT_NE(first, nullptr);
    loaded_.push_back(first);
    ASSERT_NE(swap, nullptr);
    loaded_.push_back(swap);
    // The swap fighter walks slower, has a longer blade and a longer dash, but uses the same
    // sprite.
    EXPECT_LT(swap->Get()->player.move_speed, first->Get()->player.move_speed);
    EXPECT_GT(swap->Get()->blade.length, first->Get()->blade.length);
    EXPECT_GT(swap->Get()->dash.move_length, first->Get()->dash.move_length);
    EXPECT_EQ(swap->Get()->player.sprite, first->Get()->player.sprite);
}

}  // namespace
