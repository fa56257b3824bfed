// The score HUD, a gate and an item drawn from the game's own files on the real GL device,
// checked at the pixels where their parts must be.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/item/ground.h"
#include "gameplay/item/ground_data.h"
#include "gameplay/item/ground_list.h"
#include "gameplay/item/item_manager.h"
#include "gameplay/item/item_resource.h"
#include "gameplay/item/item_world.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_data.h"
#include "gameplay/score/score_resource.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"

namespace {

// A field of the whole screen without a fighter.
class StillField final : public ItemWorld {
public:
    explicit StillField(EffectManager& effects) : effects_(effects) {}
    // The field is the whole 640x480 screen, so the item at (480, 240) lies inside it.
    const Rect& GetFieldRect() const override { return field_; }
    // Returning false tells the items that no fighter lives to seek or collect them.
    bool FindLivingFighter(Vec2&) const override { return false; }
    Score* GetScore() override { return nullptr; }
    EffectManager* GetEffectManager() override { return &effects_; }
    SoundManager* GetSoundManager() override { return nullptr; }

private:
    Rect field_{0, 0, 640, 480};
    EffectManager& effects_;
};

TEST(PlayPartsOnScreen, TheHudAGateAndAnItemShowWhereTheyBelong)
{
    GlScreen gl("Quillomant play parts test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    {
        ResourceManager cache(&device);
        ScoreResource* rules = cache.LoadOrShare<ScoreResource>("Data/Score/Score.xml");
        ASSERT_NE(rules, nullptr);
        ItemResource* item_file = cache.LoadOrShare<ItemResource>("Data/Item/Item.xml");
        ASSERT_NE(item_file, nullptr);
        EffectManager effects(nullptr);
        IndicateManager hud;
        // A HUD file that fails to load is skipped, not asserted, so a missing one only shows up
        // later as a failed pixel count.
        for (const char* name : {"Score", "Rate", "Heat"})
            if (IndicateResource* file = cache.LoadOrShare<IndicateResource>(std::string("Data/Indicate/") + name + ".xml"))
                hud.Open(name, file->Get());
        XmlElement document;
        // The gate is read from a single inline element, which becomes the document's first child
        // used below.
        XmlReader(document).Feed(R"(<G Sprite="Data/Sprite/Gate.xml" Anime="Idle" Hit="true" />)");
        GroundData gate_data;
        gate_data.Read(*document.Children().front(), cache);
        {
            GroundList grounds(nullptr, SpriteFrameServices());
            Matrix at;
            // Setting m[6] and m[7] to 320 and 240 places the gate where the probes expect it,
            // with its panels at x 290 and 350 either side of x 320.
            at.m[6] = 320;
            at.m[7] = 240;
            grounds.Create(&gate_data, at, "Gate", true);
            Score score(rules->Get(), &hud);
            StillField field(effects);
            ItemManager items(field, item_file->Get());
            // The item goes at (480, 240), the centre of the 24-by-24 box counted at 281.
            items.Add(480, 240, 0, 0);
            // Each part updates once before anything draws, so every sprite has its first frame
            // set up.
            effects.Update();
            grounds.Update();
            score.Update();
            hud.Update();
            device.SetClearColor(0xFF000000);
            grounds.Draw();
            hud.Draw();
            effects.Draw();
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_play_parts_gl_test", screen));
        }
        // The effects are cleared while the item file is still held, and only then are the files
        // released.
        effects.Clear();
        item_file->Release();
        rules->Release();
    }
    const PixelProbe probes[] = {
        {290, 240, 0x5A6478, "the left panel's steel"},
        {350, 240, 0x5A6478, "the right panel's steel"},
        {320, 216, 0xFFAA00, "the warning light above the gap"},
        {320, 300, 0x000000, "nothing below the gate"},
    };
    ExpectPixels(screen, probes);

    // The HUD stands at x 16: the score's plate 40 right of it, the heat's arrowhead in the
    // middle of the gauge (heat starts at a half) 16 below the gauge at y 42.
    const auto lit = [&](int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += PixelRgb(screen, x, y) != 0 ? 1 : 0;
        return count;
    };
    EXPECT_GT(lit(60, 0, 180, 20), 1000) << "the score plate";
    EXPECT_GT(lit(120, 58, 136, 74), 20) << "the heat marker half-way along";
    // The box ends at x 110, short of the marker's box at 120, so any lit pixel means the marker
    // is drawn too far left.
    EXPECT_EQ(lit(60, 62, 110, 74), 0) << "nothing left of the marker";
    EXPECT_GT(lit(468, 228, 492, 252), 300) << "the item's crystal and glow at its place";
}

}  // namespace
