// Opens the sample gauge indicator on the real GL device, steers its marker, ring and graph,
// and checks the pixels where the marker, the graph's two levels and its mark must be.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"
#include "presentation/hud/indicate_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"

namespace {

TEST(IndicateOnScreen, TheGaugeShowsItsMarkerGraphAndMarkWhereTheyBelong)
{
    GlScreen gl("Quillomant indicator test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    {
        ResourceManager cache(&device);
        IndicateResource* gauge = cache.LoadOrShare<IndicateResource>("tests/fixtures/data/Indicate/Gauge.xml");
        ASSERT_NE(gauge, nullptr);
        {
            IndicateManager manager;
            manager.Open("Gauge", gauge->Get());
            for (int i = 0; i < 12; ++i)  // the open animation slides it into place in 10
                manager.Update();
            Indicate* indicate = manager.Find("Gauge");
            ASSERT_NE(indicate, nullptr);
            indicate->SetMarker("Marker", 0.5f);
            indicate->SetBoneRingRate("Halo", 0.25f);
            // 31 samples of 60 over 120 pixels: 15 at 0, then 16 at 100; a mark at sample 10.
            std::vector<float> values(31, 100.0f);
            std::fill(values.begin(), values.begin() + 15, 0.0f);
            const std::vector<int> marks = {10};
            indicate->SetLineGraph("Graph", values, &marks);
            manager.Update();
            device.SetClearColor(0xFF000000);
            manager.Draw();
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_indicate_gl_test", screen));
        }
        gauge->Release();
    }

    // The indicator stands at (40, 400); the bar runs 128 pixels right of it, the graph's
    // bone is 60 below it.
    const PixelProbe probes[] = {
        {104, 404, 0xFF0000, "the marker half-way along the bar"},
        {41, 404, 0x606060, "the bar where the marker started"},
        {150, 404, 0x606060, "the bar past the marker"},
        {50, 460, 0x00FF00, "the graph at 0, in ColorMin"},
        {50, 461, 0x00FF00, "the graph's 2-pixel width"},
        {90, 420, 0xFFFFFF, "the graph at 100, in ColorMax"},
        {50, 440, 0x000000, "between the graph's levels"},
        {110, 420, 0x000000, "past the last sample"},
        {60, 440, 0xFF00FF, "the mark at sample 10, on the middle of the value axis"},
        {57, 437, 0xFF00FF, "the mark's corner"},
        {55, 440, 0x000000, "left of the mark"},
    };
    ExpectPixels(screen, probes);
    int ring = 0;
    for (int y = 390; y < 419; ++y)
        for (int x = 266; x < 295; ++x)
            ring += PixelRgb(screen, x, y) == 0x00FFFF ? 1 : 0;
    EXPECT_GT(ring, 30) << "a quarter of the ring is drawn";
    EXPECT_LT(ring, 125) << "no more than a quarter of the ring";
}

}  // namespace
