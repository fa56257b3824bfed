// The fighter's bars and rings on the real GL device at a few gauge values, over the dark of
// a stage: the bars along the bottom left, three blade and shield rings side by side, the
// dash directions and the ruler's dial.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/collision/collide_world.h"
#include "gameplay/player/blade_hud.h"
#include "gameplay/player/player.h"
#include "gameplay/player/player_blade.h"
#include "gameplay/player/player_data.h"
#include "gameplay/player/player_manager.h"
#include "gameplay/player/player_overdrive.h"
#include "gameplay/player/player_shield.h"
#include "gameplay/player/shield_hud.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "presentation/sprite_frame/sprite_frame_services.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/hud_fighter.h"
#include "tests/unit/gameplay/player/player_fixture.h"

namespace {


// These are coarse colour classes for telling bars, rings and background apart.
enum HUE { HUE_DARK, HUE_AMBER, HUE_BLUE, HUE_RED, HUE_CYAN, HUE_OTHER };

// The tests run in order and the first match wins. Cyan is tested before blue because a cyan pixel
// also passes the blue test. For example, red 255, green 192, blue 64 is amber, while an even grey
// of 200 matches nothing and is HUE_OTHER.
HUE HueAt(const platform::ImageArgb& screen, int x, int y)
{
    const std::uint32_t rgb = PixelRgb(screen, x, y);
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    if (r < 70 && g < 70 && b < 90)
        return HUE_DARK;
    if (r > 180 && g > 110 && b < 110)
        return HUE_AMBER;
    if (r > 150 && g < 110 && b < 100)
        return HUE_RED;
    if (b > 180 && g > 180 && r < 150)
        return HUE_CYAN;
    if (b > 180 && r < 160)
        return HUE_BLUE;
    return HUE_OTHER;
}

// These are one case's blade and shield values, passed as they stand to the SetForTest calls.
struct Gauges {
    BladeGauge::STATE state;
    float limit, energy, buffer;
    float shield, recovery;
    int shields;
};

TEST(FighterHudOnScreen, BarsAndRingsShowTheirGauges)
{
    GlScreen gl("Quillomant fighter HUD test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    // The three cases are full gauges, a mid case with a cancel buffer and a recovering shield,
    // and a crashed blade with no shields left.
    const Gauges gauges[] = {
        {BladeGauge::STATE_NORMAL, 100, 100, 0, 100, 0, 3},
        {BladeGauge::STATE_NORMAL, 80, 45, 70, 40, 60, 2},
        {BladeGauge::STATE_CRASHED, 25, 0, 0, 0, 30, 0},
    };
    {
        ResourceManager cache(&device);
        std::vector<IndicateResource*> files;
        // The order fixes the indices used below: 3 is RingBlade, 5 is RingDash and 6 is
        // RingRuler.
        for (const char* name : {"Blade", "Shield", "Overdrive", "RingBlade", "RingShield", "RingDash", "RingRuler"}) {
            files.push_back(cache.LoadOrShare<IndicateResource>(std::string("Data/Indicate/") + name + ".xml"));
            ASSERT_NE(files.back(), nullptr) << name;
        }
        SpriteFrameResource* ship = cache.LoadOrShare<SpriteFrameResource>("Data/Sprite/Fighter.xml");
        ASSERT_NE(ship, nullptr);
        {
            // The fighter under each ring, as the play shows it.
            std::vector<std::unique_ptr<SpriteFrame>> ships;
            for (int i = 0; i < 3; ++i) {
                ships.push_back(std::make_unique<SpriteFrame>(SpriteFrameServices()));
                // The ships stand at x 120, 300 and 480, the ring centres the probes expect.
                ships.back()->Init(ship->Get(), Matrix::FromPosAngle(Vec2(120.0f + 180 * i, 160), 0));
                ships.back()->Update(nullptr);
            }
            IndicateManager manager;
            BladeBlock blade_rules;
            blade_rules.cancel_time = 20;
            ShieldBlock shield_rules;
            // Each case i opens Ind0i to Ind4i. Slot 3 takes RingDash (file 5) instead of
            // RingBlade, whose file opens separately as Ring i, so Ind3i is the dash ring and
            // Ind4i the shield ring.
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                for (int f = 0; f < 5; ++f)
                    manager.Open((std::string("Ind") + char('0' + f) + n).c_str(), files[f == 3 ? 5 : f]->Get());
                manager.Open(("Ring" + n).c_str(), files[3]->Get());
            }
            // Past the rings' opening animation.
            for (int frame = 0; frame < 8; ++frame)
                manager.Update();
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                HudFighter fighter;
                fighter.position = Vec2(120.0f + 180 * i, 160);
                PlayerBlade blade(fighter, blade_rules);
                // The arguments follow the order state, limit, energy, buffer.
                blade.Gauge().SetForTest(gauges[i].state, gauges[i].limit, gauges[i].energy, gauges[i].buffer);
                PlayerShield shield(fighter, shield_rules);
                shield.SetForTest(gauges[i].shield, gauges[i].shields, gauges[i].recovery);
                // The bars of each case stand in a column of their own.
                for (int f = 0; f < 3; ++f)
                    manager.Find((std::string("Ind") + char('0' + f) + n).c_str())
                        ->SetMatrix(Matrix::FromPosAngle(Vec2(8.0f + 200 * i, 340 + 20.0f * f), 0));
                // Before this, the three bars of case i are placed at x 8 + 200i, at y 340, 360
                // and 380.
                BladeHud::ShowBar(*manager.Find(("Ind0" + n).c_str()), blade);
                ShieldHud::ShowBar(*manager.Find(("Ind1" + n).c_str()), shield);
                Indicate& drive = *manager.Find(("Ind2" + n).c_str());
                // The overdrive bar is scaled 0.3, 0.65 and 1.0 across the cases, and numbered 1
                // to 3.
                drive.SetBoneScale("Gauge", 0.3f + 0.35f * i, 1);
                drive.SetTextF("Num", "%1d", i + 1);
                BladeHud::ShowRing(*manager.Find(("Ring" + n).c_str()), blade, blade_rules, fighter, 0);
                ShieldHud::ShowRing(*manager.Find(("Ind4" + n).c_str()), shield, fighter);
            }
            // Only case 0's dash ring is kept, moved to (120, 280) below its fighter; the other
            // two are removed below.
            Indicate& dash = *manager.Find("Ind30");
            dash.SetMatrix(Matrix::FromPosAngle(Vec2(120, 280), 0));
            // As the fighter shows them: the held direction (left) lit, the others faint.
            for (int m = 0; m < 8; ++m)
                dash.SetBoneColor(("Marker" + std::to_string(m)).c_str(),
                                  m == 2 ? Color(128, 192, 255, 255) : Color(255, 255, 255, 40));
            dash.SetBoneColor("Collect", Color(255, 255, 255, 192));
            dash.SetBoneScale("Collect", 0.8f, 0.8f);
            for (const char* name : {"Ind31", "Ind32"})
                manager.Remove(name);
            // The ruler's dial is opened after the cases, so it is not part of any column.
            manager.Open("Ruler", files[6]->Get());
            manager.Find("Ruler")->SetMatrix(Matrix::FromPosAngle(Vec2(480, 280), 0));
            manager.Find("Ruler")->SetSpin("Short", 0.25f);
            manager.Find("Ruler")->SetSpin("Long", 0.25f);
            for (int frame = 0; frame < 3; ++frame)
                manager.Update();
            // The clear colour 0x101820 falls inside HUE_DARK's limits (red 16, green 24, blue
            // 32), so untouched background reads as dark.
            device.SetClearColor(0xFF101820);
            // The ships are drawn before the manager, so the rings lie over them.
            for (const auto& frame : ships)
                frame->Draw(Matrix());
            manager.Draw();
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_fighter_hud_gl_test", screen));
        }
        // The resources are released only after the frames and indicators using them have left
        // scope.
        ship->Release();
        for (IndicateResource* file : files)
            file->Release();
    }

    // Bars: the fills start 52 pixels right of each column (8, 208, 408) and are 120 long;
    // blade bars at y 340, shield bars at 360. Rings: centres at x 120, 300, 480, y 160.
    struct Probe {
        int x, y;
        HUE hue;
        const char* what;
    };
    // Worked through for the mid blade: its fill runs from 260 and is 120 pixels long. 260 + 72 is
    // 60% of the way, between energy 45 and buffer 70, and 260 + 108 is 90%, past the limit of 80.
    // Shield at 40: 70 pixels is 58%. The y values of 348 and 368 sit 8 pixels into the blade and
    // shield bars.
    const Probe probes[] = {
        {70, 348, HUE_RED, "full blade: the red reserve in the first quarter"},
        {140, 348, HUE_AMBER, "full blade: the energy beyond it"},
        {260 + 72, 348, HUE_BLUE, "mid blade: the cancel buffer beyond the energy (45 to 70)"},
        {260 + 108, 348, HUE_DARK, "mid blade: nothing past the limit (80)"},
        {60 + 110, 368, HUE_CYAN, "full shield"},
        {260 + 70, 366, HUE_DARK, "shield at 40: empty at 58"},
        {460 + 10, 366, HUE_DARK, "deadly shield: no gauge"},
        {120, 183, HUE_AMBER, "full blade ring: its bottom"},
        {300, 183, HUE_BLUE, "mid blade ring: the cancel arc at half a turn"},
        {120, 191, HUE_CYAN, "full shield ring: its bottom"},
        {480, 191, HUE_RED, "deadly shield ring: red"},
        {76, 280, HUE_BLUE, "the held dash direction, lit"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(HueAt(screen, p.x, p.y), p.hue) << p.what << " at " << p.x << "," << p.y << std::hex << " is "
                                                  << PixelRgb(screen, p.x, p.y);
}

// A play of one fighter of the game's file with its own dash, overdrive and HUD, its effects
// on the screen.
class OnScreenPlay : public RealMovesWorld {
public:
    // Each play points its hud at its own rings, so each fighter's rings go to its own manager.
    explicit OnScreenPlay(EffectManager& effects) : effects_(effects) { hud = &rings; }
    // Both plays return one shared manager, so a single Update and Draw of the effects covers both
    // fighters.
    EffectManager* GetEffectManager() override { return &effects_; }

    IndicateManager rings;
    PlayerManager players{*this};

private:
    EffectManager& effects_;
};

// Two of the game's fighters as the play draws them: the left one walking with its dash,
// blade and shield rings, the right one inside the ruler it has just opened, its own rings
// hidden and the ruler's dial around it.
TEST(FighterHudOnScreen, TheWholeFighterWithItsRingsAndARuler)
{
    GlScreen gl("Quillomant whole fighter test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    Vec2 walker_at, ruler_at;
    {
        CollideWorld::Create();
        ResourceManager cache(&device);
        PlayerData data;
        ASSERT_TRUE(data.Load("Data/Player/Player.xml", cache));
        EffectManager effects(nullptr);
        // The fighters are in separate plays, so the ruler opened in one leaves the other
        // fighter's rings open.
        OnScreenPlay walking(effects), ruling(effects);
        walking.field = ruling.field = Rect{0, 0, 640, 480};
        Player* walker = walking.players.Create(&data, 140, 260);
        Player* ruler = ruling.players.Create(&data, 440, 240);
        // The ruler's overdrive starts full, so its input can launch a ruler at once.
        dynamic_cast<PlayerOverdrive&>(ruler->Overdrive()).Gauge().SetForTest(OverdriveGauge::kMax);
        // Both input strings are 30 long; the loop indexes the ruler's string by the walker's
        // size, so their lengths must match.
        const std::string walker_inputs = std::string(20, 'v') + std::string(10, '.');
        const std::string ruler_inputs = std::string(".q") + std::string(28, '.');
        for (std::size_t frame = 0; frame < walker_inputs.size(); ++frame) {
            walking.controller.SetBits(InputByte(walker_inputs[frame]));
            ruling.controller.SetBits(InputByte(ruler_inputs[frame]));
            walking.players.Update();
            ruling.players.Update();
            walking.rings.Update();
            ruling.rings.Update();
            effects.Update();
        }
        walker_at = walker->Position();
        ruler_at = ruler->Position();
        const PlayerOverdrive& overdrive = dynamic_cast<const PlayerOverdrive&>(ruler->Overdrive());
        // If no ruler was launched, the assert stops the test before anything is drawn.
        ASSERT_EQ(overdrive.Rulers().size(), 1u) << "the ruler is launched";
        EXPECT_TRUE(ruler->IsInsideRuler());
        device.SetClearColor(0xFF101820);
        // Effects are drawn first and rings last, so the rings sit above the fighters.
        effects.Draw();
        walking.players.Draw();
        ruling.players.Draw();
        walking.rings.Draw();
        ruling.rings.Draw();
        ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_whole_fighter_gl_test", screen));
        // The players are cleared before the collision world is destroyed.
        walking.players.Clear();
        ruling.players.Clear();
        CollideWorld::Destroy();
    }
    EXPECT_NE(HueAt(screen, static_cast<int>(walker_at.x), static_cast<int>(walker_at.y)), HUE_DARK)
        << "the walking fighter";
    EXPECT_NE(HueAt(screen, static_cast<int>(ruler_at.x), static_cast<int>(ruler_at.y)), HUE_DARK)
        << "the fighter in its ruler";
    // The shield ring's band runs 29 to 33 pixels out.
    EXPECT_EQ(HueAt(screen, static_cast<int>(walker_at.x), static_cast<int>(walker_at.y) + 31), HUE_CYAN)
        << "the walking fighter's shield ring";
    // The same spot under the ruling fighter must not be cyan.
    EXPECT_NE(HueAt(screen, static_cast<int>(ruler_at.x), static_cast<int>(ruler_at.y) + 31), HUE_CYAN)
        << "inside its ruler the fighter's rings are closed";
}

}  // namespace
