// The blade's and the shield's bars and rings, driven over the game's own indicator files.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/angle.h"
#include "gameplay/player/blade_hud.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/player_resource.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/player/shield_hud.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_anime_player.h"
#include "presentation/sprite_frame/sprite_frame_bone.h"
#include "presentation/sprite_frame/sprite_frame_bone_font.h"
#include "presentation/sprite_frame/sprite_frame_bone_ring.h"
#include "tests/support/hud_fighter.h"
#include "tests/unit/presentation/sprite_frame/sprite_frame_fixture.h"

namespace {

// 2π as a float, so a ring arc over kTurn gives the share of a full circle.
constexpr float kTurn = 6.2831855f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();


// NormalDelay 8, CancelTime 20, RulerDelay 4, and a smash charge from 40 to 70 frames; the
// delay-ring cases below are traced from these.
BladeBlock BladeRules()
{
    BladeBlock b;
    b.normal_delay = 8;
    b.cancel_time = 20;
    b.ruler_delay = 4;
    b.not_reload_time = 30;
    b.repulse_interval = 1;
    b.smash.charge_time = 40;
    b.smash.charge_max_time = 70;
    return b;
}

// The bars that World.xml names, and the rings of the fighter's own file opened as the
// fighter opens them, all from Data/.
class FighterHudTest : public SpriteFrameTest {
protected:
    // The bars come from Data/Indicate, and the rings come from the fighter's own file. A bar
    // whose file fails to load is skipped, so the tests that need it fail at Find instead of here.
    FighterHudTest()
    {
        for (const char* name : {"Blade", "Shield"}) {
            IndicateResource* resource = cache_.LoadOrShare<IndicateResource>(std::string("Data/Indicate/") + name + ".xml");
            if (!resource)
                continue;
            loaded_.push_back(resource);
            indicators_.Open(name, resource->Get());
        }
        player_ = cache_.LoadOrShare<PlayerResource>("Data/Player/Player.xml");
        if (player_) {
            loaded_.push_back(player_);
            for (const char* name : {"RingBlade", "RingShield"})
                indicators_.Open(name, player_->Get()->FindIndicate(name));
        }
        // The blade and shield HUD code reaches the indicators through the fighter, so this link
        // must be set before any Show or Update.
        fighter_.indicators = &indicators_;
    }

    Indicate& Find(const char* name) { return *indicators_.Find(name); }

    // Gives (-1, -1) when the bone has no scale override, which no expected share in [0, 1] can
    // match.
    static Vec2 Scale(const Indicate& indicate, const char* bone)
    {
        const auto& scales = indicate.ScaleOverrides();
        const auto found = scales.find(bone);
        return found == scales.end() ? Vec2(-1, -1) : found->second;
    }

    // The ring sprite's arc as a share of a full turn, or -1 when the bone is not a ring.
    static float Arc(const Indicate& indicate, const char* bone)
    {
        const SpriteFrame* sprite = indicate.GetSprite();
        const auto* ring = dynamic_cast<const SpriteFrameBoneRing*>(sprite->GetBone(sprite->FindBone(bone)));
        return ring && ring->GetSprite() ? ring->GetSprite()->GetArc() / kTurn : -1.0f;
    }

    static const SpriteFrameBone& Bone(const Indicate& indicate, const char* bone)
    {
        const SpriteFrame* sprite = indicate.GetSprite();
        return *sprite->GetBone(sprite->FindBone(bone));
    }

    // Gives a fixed marker string when the bone is not a font, so a missing text shows up in the
    // compared value.
    static std::string Text(const Indicate& indicate, const char* bone)
    {
        const auto* font = dynamic_cast<const SpriteFrameBoneFont*>(&Bone(indicate, bone));
        return font && font->GetSprite() ? font->GetSprite()->text : "(no text bone)";
    }

    PlayerResource* player_ = nullptr;
    IndicateManager indicators_;
    HudFighter fighter_;
    BladeBlock blade_rules_ = BladeRules();
    ShieldBlock shield_rules_;
};

TEST_F(FighterHudTest, EveryBarAndRingHasTheBonesThePlaySteers)
{
    ASSERT_NE(player_, nullptr);
    struct Case {
        const char* indicator;
        bool in_fighter_file;
        std::vector<const char*> bones;
        std::vector<const char*> spins;
        std::vector<const char*> markers;
    };
    // Overdrive, RingDash and RingRuler are opened only here, in a local Indicate, and are not
    // added to the fixture's manager.
    const Case cases[] = {
        {"Blade", false, {"Blue", "Cancel", "Red", "BaseLimit", "Limit"}, {}, {"Limit"}},
        {"Shield", false, {"Gauge", "Recovery", "Num", "Deadly"}, {}, {}},
        {"Overdrive", false, {"Gauge", "Num"}, {}, {}},
        {"RingBlade", true, {"Blue", "Red", "BaseLimit", "Cancel", "Limit", "Base", "Delay", "Marker"}, {"Cancel", "Limit"}, {}},
        {"RingShield", true, {"Gauge", "Recovery", "Marker0", "Marker1", "Marker2"}, {}, {}},
        {"RingDash", true, {"Marker0", "Marker1", "Marker2", "Marker3", "Marker4", "Marker5", "Marker6", "Marker7", "Collect"}, {}, {}},
        {"RingRuler", true, {"Short", "Long"}, {"Short", "Long"}, {}},
    };
    for (const Case& c : cases) {
        const IndicateData* data = nullptr;
        if (c.in_fighter_file) {
            data = player_->Get()->FindIndicate(c.indicator);
        } else if (IndicateResource* resource =
                       cache_.LoadOrShare<IndicateResource>(std::string("Data/Indicate/") + c.indicator + ".xml")) {
            loaded_.push_back(resource);
            data = resource->Get();
        }
        ASSERT_NE(data, nullptr) << c.indicator << (c.in_fighter_file ? " in the fighter's file" : " under Data/Indicate/");
        Indicate opened;
        opened.Setup(data);
        ASSERT_NE(opened.GetSprite(), nullptr) << c.indicator << " has its sprite frame";
        for (const char* bone : c.bones)
            EXPECT_GE(opened.GetSprite()->FindBone(bone), 0) << c.indicator << " has the bone " << bone;
        for (const char* spin : c.spins)
            EXPECT_NE(opened.FindSpin(spin), nullptr) << c.indicator << " spins " << spin;
        for (const char* marker : c.markers)
            EXPECT_NE(opened.FindMarker(marker), nullptr) << c.indicator << " slides " << marker;
    }
    const SpriteFrame& shield_ring = *Find("RingShield").GetSprite();
    EXPECT_TRUE(shield_ring.HasAnime("Deadly") && shield_ring.HasAnime("Wait")) << "the ring's two animations";
    // Only Blade, Shield, RingBlade and RingShield were opened in the fixture's manager.
    EXPECT_EQ(indicators_.GetCount(), 4u) << "the two bars and the two rings of the fixture";
}

TEST_F(FighterHudTest, TheBladeBarAndRingShowTheGaugeSharesKeptWithinZeroAndOne)
{
    struct Case {
        const char* what;
        BladeGauge::STATE state;
        float limit, energy, buffer;
        float blue, cancel, red, base_limit, cancel_arc;
    };
    // Shares are the gauge values over 100, clamped to [0, 1], and NaN becomes 0. Red is RedRatio.
    // Cancel is the buffer share, and the ring's cancel arc is the buffer share less the energy
    // share. So 70 and 50 give 0.2, while 300 and 180 both clamp to 1 and give 0.
    const Case cases[] = {
        {"full", BladeGauge::STATE_NORMAL, 100, 100, 0, 1, 0, 0.25f, 1, 0},
        {"mid, buffer above", BladeGauge::STATE_NORMAL, 80, 50, 70, 0.5f, 0.7f, 0.25f, 0.8f, 0.2f},
        {"low energy is all red", BladeGauge::STATE_NORMAL, 60, 20, 0, 0.2f, 0, 0.2f, 0.6f, 0},
        {"crashed", BladeGauge::STATE_CRASHED, 25, 0, 0, 0, 0, 0, 0.25f, 0},
        {"reloading", BladeGauge::STATE_RELOADING, 70, 70, 0, 0.7f, 0, 0.7f, 0.7f, 0},
        {"beyond full", BladeGauge::STATE_RELOADING, 250, 180, 300, 1, 1, 1, 1, 0},
        {"below empty", BladeGauge::STATE_RELOADING, -20, -40, -10, 0, 0, 0, 0, 0},
        {"not a number", BladeGauge::STATE_RELOADING, kNaN, kNaN, kNaN, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PlayerBlade blade(fighter_, blade_rules_);
        blade.Gauge().SetForTest(c.state, c.limit, c.energy, c.buffer);
        BladeHud::Show(blade, blade_rules_, fighter_, 0);
        indicators_.Update();
        const Indicate& bar = Find("Blade");
        EXPECT_EQ(Scale(bar, "Blue"), Vec2(c.blue, 1)) << c.what;
        EXPECT_EQ(Scale(bar, "Cancel"), Vec2(c.cancel, 1)) << c.what;
        EXPECT_EQ(Scale(bar, "Red"), Vec2(c.red, 1)) << c.what;
        EXPECT_EQ(Scale(bar, "BaseLimit"), Vec2(c.base_limit, 1)) << c.what;
        ASSERT_EQ(bar.PositionOverrides().count("Limit"), 1u) << c.what;
        // The limit tick slides from 52 by 120 times the base-limit share, so a limit of 80 puts
        // it at 148.
        EXPECT_FLOAT_EQ(bar.PositionOverrides().at("Limit").x, 52 + 120 * c.base_limit) << c.what << ": the limit tick";

        const Indicate& ring = Find("RingBlade");
        EXPECT_FLOAT_EQ(Arc(ring, "Blue"), c.blue) << c.what;
        EXPECT_FLOAT_EQ(Arc(ring, "Red"), c.red) << c.what;
        EXPECT_FLOAT_EQ(Arc(ring, "BaseLimit"), c.base_limit) << c.what;
        EXPECT_FLOAT_EQ(Arc(ring, "Cancel"), c.cancel_arc) << c.what << ": the buffer beyond the energy";
        // The cancel arc starts where the energy arc ends, at the energy share of a turn.
        EXPECT_FLOAT_EQ(ring.AngleOverrides().at("Cancel"), c.blue * kTurn) << c.what << ": starts at the energy's end";
        EXPECT_FLOAT_EQ(ring.AngleOverrides().at("Limit"), c.base_limit * kTurn) << c.what;
    }
}

TEST_F(FighterHudTest, TheBladeRingFollowsTheFighterFadesWithItAndClosesWithTheHud)
{
    PlayerBlade blade(fighter_, blade_rules_);
    blade.AttachHud(&fighter_);
    // The ring's sprite alpha follows this value, as checked below.
    fighter_.body_alpha = 96;
    blade.Update();
    indicators_.Update();
    Indicate& ring = Find("RingBlade");
    // The ring's matrix is moved to the fighter, with 200 and 300 in m[6] and m[7].
    EXPECT_EQ(ring.GetMatrix().m[6], 200);
    EXPECT_EQ(ring.GetMatrix().m[7], 300);
    EXPECT_EQ(ring.GetSprite()->GetColor(), Color(255, 255, 255, 96));
    EXPECT_EQ(Bone(ring, "Marker").GetColor(), Color(255, 255, 255, 255)) << "a full limit";
    EXPECT_TRUE(ring.IsOpen());

    // Hiding the HUD closes the ring but keeps it in the manager, so showing the HUD again reuses
    // the same Indicate.
    fighter_.hud_shown = false;
    blade.Update();
    indicators_.Update();
    EXPECT_FALSE(ring.IsOpen());
    EXPECT_EQ(indicators_.Find("RingBlade"), &ring) << "closed, not removed";

    // While detached, Update leaves the ring untouched, so the crash and refusal here must not
    // change the marker.
    blade.Crash();
    blade.Refuse();
    blade.AttachHud(nullptr);
    blade.Update();
    EXPECT_EQ(Bone(ring, "Marker").GetColor(), Color(255, 255, 255, 255)) << "detached: the ring is left alone";
    blade.AttachHud(&fighter_);
    // The refusal is made again after reattaching so that it falls in the frame this Update shows.
    blade.Refuse();
    blade.Update();
    EXPECT_EQ(Bone(ring, "Marker").GetColor(), Color(255, 0, 0, 255)) << "crashed";
    EXPECT_EQ(Bone(ring, "Base").GetColor(), Color(255, 0, 0, 255)) << "a charge refused this frame";
}

TEST_F(FighterHudTest, TheDelayRingShrinksWithTheWindowTheDelayOrTheCharge)
{
    struct Case {
        const char* what;
        int normal_delay;
        float scale;
        Color colour;
        bool visible;
    };
    // After a swing in a ruler (RulerDelay 4) the fighter leaves the ruler: one idle update
    // leaves a delay of 3 that the ring divides by NormalDelay.
    const Case cases[] = {
        {"delay 3 of 8", 8, 0.5f + 0.5f * 3 / 8, Color(255, 0, 0, 255), true},
        {"NormalDelay 0", 0, 0.5f, Color(255, 0, 0, 255), true},
        {"NormalDelay below 0", -4, 0.5f, Color(255, 0, 0, 255), true},
        {"delay longer than NormalDelay", 2, 1, Color(255, 0, 0, 255), true},
    };
    // Inside the ruler the swing's delay is RulerDelay 4. After leaving, one update leaves 3, and
    // the ring scales by 0.5 + 0.5 × 3/NormalDelay. A NormalDelay of 0 or less counts as no delay,
    // giving 0.5, and a delay beyond NormalDelay clamps to a scale of 1.
    for (const Case& c : cases) {
        BladeBlock rules = blade_rules_;
        rules.normal_delay = c.normal_delay;
        PlayerBlade blade(fighter_, rules);
        blade.AttachHud(&fighter_);
        fighter_.inside_ruler = true;
        blade.Update();
        blade.Swing(false);
        blade.Stop();
        fighter_.inside_ruler = false;
        blade.Update();
        indicators_.Update();
        const Indicate& ring = Find("RingBlade");
        EXPECT_EQ(blade.Delay(), 3) << c.what;
        EXPECT_EQ(Scale(ring, "Delay"), Vec2(c.scale, c.scale)) << c.what;
        EXPECT_EQ(Bone(ring, "Delay").GetColor(), c.colour) << c.what;
        EXPECT_EQ(Bone(ring, "Delay").IsVisible(), c.visible) << c.what;
    }

    // ShowRing is called directly, without an indicator update, to check a swing in progress.
    PlayerBlade swinging(fighter_, blade_rules_);
    swinging.Swing(false);
    BladeHud::ShowRing(Find("RingBlade"), swinging, blade_rules_, fighter_, 0);
    EXPECT_EQ(Scale(Find("RingBlade"), "Delay"), Vec2(1, 1)) << "a swing starts the whole delay";
    EXPECT_FALSE(Bone(Find("RingBlade"), "Delay").IsVisible()) << "the delay shows only while idle";

    // After a hit the cancel window is counted down. One update leaves 19 of CancelTime 20, shown
    // in blue, and a CancelTime of 0 shows no window at 0.5.
    PlayerBlade blade(fighter_, blade_rules_);
    blade.HitAttack(0, false, Vec2());
    blade.Update();
    BladeHud::ShowRing(Find("RingBlade"), blade, blade_rules_, fighter_, 0);
    EXPECT_EQ(Scale(Find("RingBlade"), "Delay"), Vec2(0.5f + 0.5f * 19 / 20, 0.5f + 0.5f * 19 / 20)) << "window 19 of 20";
    EXPECT_EQ(Bone(Find("RingBlade"), "Delay").GetColor(), Color(32, 64, 255, 255));
    BladeBlock no_window = blade_rules_;
    no_window.cancel_time = 0;
    BladeHud::ShowRing(Find("RingBlade"), blade, no_window, fighter_, 0);
    EXPECT_EQ(Scale(Find("RingBlade"), "Delay"), Vec2(0.5f, 0.5f)) << "CancelTime 0";

    PlayerBlade charging(fighter_, blade_rules_);
    charging.StartCharge(Vec2(0, -1));
    struct Charge {
        int counter;
        float t;
        bool visible;
    };
    // The last argument is the charge counter. t is (counter − 40)/(70 − 40), clamped to [0, 1],
    // so 55 gives 0.5 and 90 gives 1. The delay bone stays hidden until the counter passes the
    // charge time of 40.
    const Charge charges[] = {{10, 0, false}, {40, 0, false}, {55, 0.5f, true}, {70, 1, true}, {90, 1, true}};
    for (const Charge& c : charges) {
        BladeHud::ShowRing(Find("RingBlade"), charging, blade_rules_, fighter_, c.counter);
        EXPECT_EQ(Scale(Find("RingBlade"), "Delay"), Vec2(0.5f + 0.5f * c.t, 0.5f + 0.5f * c.t)) << "counter " << c.counter;
        EXPECT_EQ(Bone(Find("RingBlade"), "Delay").IsVisible(), c.visible) << "counter " << c.counter;
    }
}

TEST_F(FighterHudTest, TheShieldBarAndRingShowTheGaugeAndRecoveryKeptWithinZeroAndOne)
{
    struct Case {
        const char* what;
        float gauge;
        int count;
        float recovery;
        float gauge_share, recovery_share;
        const char* num;
        bool deadly;
        std::vector<bool> markers;
    };
    // The gauge and recovery shares are their values over 100, clamped to [0, 1], with NaN as 0.
    // Num shows the count. In these cases the markers show one per shield, and all three while
    // deadly. A count of 0 is deadly: Num and the ring turn red and the Deadly bone shows.
    const Case cases[] = {
        {"full", 100, 3, 0, 1, 0, "3", false, {true, true, true}},
        {"mid", 40, 2, 55, 0.4f, 0.55f, "2", false, {true, true, false}},
        {"negative recovery", 100, 1, -30, 1, 0, "1", false, {true, false, false}},
        {"recovery beyond full", 100, 2, 250, 1, 1, "2", false, {true, true, false}},
        {"deadly", 0, 0, 20, 0, 0.2f, "0", true, {true, true, true}},
        {"not a number", kNaN, 1, kNaN, 0, 0, "1", false, {true, false, false}},
    };
    for (const Case& c : cases) {
        PlayerShield shield(fighter_, shield_rules_);
        shield.SetForTest(c.gauge, c.count, c.recovery);
        ShieldHud::Show(shield, fighter_);
        indicators_.Update();
        const Indicate& bar = Find("Shield");
        EXPECT_EQ(Scale(bar, "Gauge"), Vec2(c.gauge_share, 1)) << c.what;
        EXPECT_EQ(Scale(bar, "Recovery"), Vec2(c.recovery_share, 1)) << c.what;
        EXPECT_EQ(Text(bar, "Num"), c.num) << c.what;
        EXPECT_EQ(Bone(bar, "Num").GetColor(), c.deadly ? Color(255, 0, 0, 255) : Color(255, 255, 255, 255)) << c.what;
        EXPECT_EQ(Bone(bar, "Deadly").IsVisible(), c.deadly) << c.what;

        const Indicate& ring = Find("RingShield");
        EXPECT_FLOAT_EQ(Arc(ring, "Gauge"), c.gauge_share) << c.what;
        EXPECT_FLOAT_EQ(Arc(ring, "Recovery"), c.recovery_share) << c.what;
        for (int i = 0; i < 3; ++i) {
            const std::string marker = "Marker" + std::to_string(i);
            EXPECT_EQ(Bone(ring, marker.c_str()).IsVisible(), c.markers[i]) << c.what << ", " << marker;
        }
        EXPECT_EQ(ring.GetSprite()->GetColor(), c.deadly ? Color(255, 0, 0, 255) : Color(255, 255, 255, 255)) << c.what;
    }
}

TEST_F(FighterHudTest, TheShieldRingRepeatsWaitUntilDeadlyAndDeadlyUntilAShieldReturns)
{
    PlayerShield shield(fighter_, shield_rules_);
    shield.AttachHud(&fighter_);
    fighter_.body_alpha = 128;
    // Each animation's starts, by the frame of the update that started it.
    std::vector<std::pair<int, std::string>> starts;
    int frame_before = -1;
    std::string anime_before;
    // The gauge empties at frame 70 and a shield returns at frame 150. Wait began at 66 and runs
    // to 126, so Deadly starts only at 126, repeats at 146 and gives way to Wait at 166.
    for (int frame = 0; frame < 170; ++frame) {
        if (frame == 70)
            shield.SetForTest(0, 0, 0);
        if (frame == 150)
            shield.SetForTest(100, 1, 0);
        shield.Update();
        indicators_.Update();
        const SpriteFrame* sprite = Find("RingShield").GetSprite();
        const std::string anime = sprite->GetAnimeName().Text();
        const int anime_frame = sprite->GetPlayer()->GetFrame();
        if (anime != anime_before || anime_frame < frame_before)
            starts.emplace_back(frame, anime);
        anime_before = anime;
        frame_before = anime_frame;
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Open"}, {6, "Wait"}, {66, "Wait"}, {126, "Deadly"}, {146, "Deadly"}, {166, "Wait"}};
    EXPECT_EQ(starts, expected)
        << "the ring opens in 6 frames; Wait runs 60 frames, Deadly 20; a change waits for the end of the one that plays";
    EXPECT_EQ(Find("RingShield").GetSprite()->GetColor(), Color(255, 255, 255, 128)) << "faded with the fighter";

    // Hiding the HUD closes the shield ring as it does the blade ring.
    fighter_.hud_shown = false;
    shield.Update();
    indicators_.Update();
    EXPECT_FALSE(Find("RingShield").IsOpen());
}

}  // namespace
