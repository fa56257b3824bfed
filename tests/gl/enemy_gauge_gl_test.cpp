// The life gauges of a boss and of an ordinary enemy drawn from the game's own indicator
// files on the real GL device, checked at the pixels where their bars must be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/xml_element.h"
#include "engine/core/xml_reader.h"
#include "gameplay/collision/collide_world.h"
#include "gameplay/enemy/enemy.h"
#include "gameplay/enemy/enemy_data.h"
#include "gameplay/enemy/enemy_manager.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/quiet_enemy_world.h"

namespace {

// A play of the whole screen with the HUD's Enemy and Boss indicators and nothing else.
class GaugeField final : public QuietEnemyWorld {
public:
    explicit GaugeField(ResourceManager& cache) : cache_(cache)
    {
        for (const char* name : {"Enemy", "Boss"})
            files_.push_back(cache_.LoadOrShare<IndicateResource>(std::string("Data/Indicate/") + name + ".xml"));
    }
    ~GaugeField()
    {
        for (IndicateResource* file : files_)
            if (file)
                file->Release();
    }

    IndicateManager* GetIndicateManager() override { return &hud; }
    const IndicateData* FindIndicate(const ShortKey& name) const override
    {
        const IndicateResource* file = name == ShortKey("Boss") ? files_[1] : files_[0];
        return file ? file->Get() : nullptr;
    }

    IndicateManager hud;

private:
    ResourceManager& cache_;
    std::vector<IndicateResource*> files_;
};

void ReadEnemy(EnemyData& data, const std::string& body, ResourceManager& cache)
{
    XmlElement document;
    XmlReader(document).Feed("<EnemyFile>" + body + "</EnemyFile>");
    data.Read(document, cache);
}

TEST(EnemyGaugeOnScreen, ABossAndAHurtEnemyShowTheirBarsAndNames)
{
    GlScreen gl("Quillomant enemy gauge test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    CollideWorld::Create();
    {
        ResourceManager cache(&device);
        EnemyData boss_data;
        ReadEnemy(boss_data, R"(<Enemy Life="1000" Boss="true" PreviewName="Warden of the Gate" />)", cache);
        EnemyData foe_data;
        ReadEnemy(foe_data, R"(<Enemy Life="300" PreviewName="Drone" />)", cache);
        GaugeField field(cache);
        {
            EnemyManager enemies(field);
            enemies.Spawn(boss_data, Matrix::FromPosAngle({320, 100}, 0), "Boss");
            Enemy* foe = enemies.Spawn(foe_data, Matrix::FromPosAngle({200, 200}, 0), "Foe");
            ASSERT_NE(foe, nullptr);
            for (int frame = 0; frame < 120; ++frame) {
                if (frame == 110)
                    foe->Damage(100, Vec2(), 0, false, true);
                enemies.Update();
                field.hud.Update();
            }
            device.SetClearColor(0xFF000000);
            field.hud.Draw();
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_enemy_gauge_gl_test", screen));
        }
    }
    CollideWorld::Destroy();

    // The boss gauge: its name from y 0, its bar at y 22 to 30 from x 196; two bars of 700,
    // so the top one is 300/700 full (to x 302) in 0xFFFFC0 over the 0xFFC040 of the one below.
    // The ordinary gauge below it from y 40, its name first and its bar at y 53 to 61: 200 of
    // 400 in 0xFFC040 (to x 320), the lost 100 still draining in red after it, and the dark
    // red back to 300 (x 382).
    const auto rgb = [&](int x, int y) { return PixelRgb(screen, x, y); };
    const auto reddish = [](std::uint32_t c) { return ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) < 120; };
    EXPECT_GT((rgb(250, 26) >> 16) & 0xFF, 200u) << "the boss's top bar";
    EXPECT_GT((rgb(250, 26) >> 8) & 0xFF, 200u) << "the boss's top bar is pale yellow";
    EXPECT_GT((rgb(350, 26) >> 16) & 0xFF, 200u) << "the bar below shows after it";
    EXPECT_LT((rgb(350, 26) >> 8) & 0xFF, 220u) << "in its orange";
    EXPECT_GT((rgb(260, 57) >> 8) & 0xFF, 150u) << "the ordinary bar's orange";
    EXPECT_TRUE(reddish(rgb(330, 57))) << "the life just lost, draining" << std::hex << rgb(330, 57);
    EXPECT_LT((rgb(400, 57) >> 16) & 0xFF, 100u) << "no back beyond the file's life" << std::hex << rgb(400, 57);
    int name_pixels = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 196; x < 330; ++x)
            name_pixels += rgb(x, y) != 0 ? 1 : 0;
    EXPECT_GT(name_pixels, 100) << "the boss's name above its bar";
    int foe_name_pixels = 0;
    for (int y = 40; y < 51; ++y)
        for (int x = 196; x < 260; ++x)
            foe_name_pixels += rgb(x, y) != 0 ? 1 : 0;
    EXPECT_GT(foe_name_pixels, 40) << "the enemy's name above its bar";
}

}  // namespace
