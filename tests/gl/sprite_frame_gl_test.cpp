// Draws the test rig on the real GL device at a known frame of its idle animation and
// checks the colours of a few pixels against where its bones must be.
#include <gtest/gtest.h>

#include <string>

#include "tests/gl/screen_capture.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"

namespace {

TEST(SpriteFrameOnScreen, TheRigAtAQuarterTurnShowsEachPartWhereItBelongs)
{
    GlScreen gl("Quillomant sprite frame test");
    ASSERT_TRUE(gl.IsReady());
    GraphicsDevice& device = gl.Device();
    platform::ImageArgb screen;
    {
        ResourceManager cache(&device);
        SpriteFrameResource* rig = cache.LoadOrShare<SpriteFrameResource>("tests/fixtures/data/Sprite/TestRig.xml");
        ASSERT_NE(rig, nullptr);
        {
            SpriteFrame frame{SpriteFrameServices()};
            Matrix root;
            // Puts the rig's origin at the centre of the 640 x 480 picture, where the body probe
            // at 320, 240 looks.
            root.m[6] = 320;
            root.m[7] = 240;
            frame.Init(rig->Get(), root);
            frame.Play("Idle");
            for (int i = 0; i < 16; ++i)  // frames 0 to 15: the body has turned by 90 degrees
                frame.Update(nullptr);
            // A black clear is what makes the 0x000000 probes and the non-zero count below measure
            // only what the rig drew.
            device.SetClearColor(0xFF000000);
            frame.Draw(Matrix());
            // CaptureFrame also fails unless the picture is 640 x 480, so every probe below
            // indexes inside it.
            ASSERT_TRUE(CaptureFrame(gl.GetGraphics(), device, "quill_sprite_frame_gl_test", screen));
        }
        // The frame's scope has ended by now, and the rig is released while its cache still lives.
        rig->Release();
    }

    // The ring probes sit 50 pixels from the centre, between radii 47.5 and 52.25; at 40 and 60
    // they fall inside and outside it.
    const PixelProbe probes[] = {
        {320, 240, 0xFF0000, "the body, cell 0"},
        {314, 234, 0xFF0000, "the body's corner"},
        {320, 272, 0x00FF00, "the arm, turned below the body"},
        {352, 240, 0x000000, "where the arm would be unturned"},
        {320, 292, 0x0000FF, "the barrel, 20 below the arm"},
        {314, 286, 0x0000FF, "the barrel's unturned corner"},
        {370, 240, 0x808080, "the ring, scaled to radii 47.5 to 52.25"},
        {270, 240, 0x808080, "the ring on the other side"},
        {360, 240, 0x000000, "inside the ring"},
        {380, 240, 0x000000, "outside the ring"},
    };
    ExpectPixels(screen, probes);
    // Any non-black pixel in the 51 x 31 box above the body counts toward the label.
    int lit = 0;
    for (int y = 165; y < 196; ++y)
        for (int x = 295; x < 346; ++x)
            lit += PixelRgb(screen, x, y) != 0 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the label's text";
}

}  // namespace
