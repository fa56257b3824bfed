// Draws the fighter's sprite frame in every animation its states play, each at a moment where
// it poses, on the real GL device, and reads the picture back: every animation but Wait looks
// different from Wait, the dead fighter fades away, and the blade line of the resting fighter
// points up the screen from in front of its nose. In every pose but the fall and the return,
// the fighter's point shows its hit circle: a white dot in a red rim, over every other part.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/graphics/graphics_device.h"
#include "presentation/resource/resource_manager.h"
#include "presentation/sprite_frame/sprite_frame.h"
#include "presentation/sprite_frame/sprite_frame_resource.h"
#include "tests/gl/data_gl_screen.h"
#include "tests/gl/screen_capture.h"

namespace {

struct Pose {
    const char* anime;
    int frame;  // updates before the picture is taken
};

// Six to a row, in cells of 106 x 120 pixels; the fighter's origin sits 84 below a cell's top.
const Pose kPoses[] = {
    {"Wait", 30},    {"MoveF", 15},  {"MoveS", 15},   {"MoveB", 15},   {"ChargeF", 10}, {"ChargeS", 10},
    {"ChargeB", 10}, {"BladeF", 5},  {"BladeS", 5},   {"BladeB", 6},   {"SmashF", 6},   {"SmashS", 6},
    {"SmashB", 7},   {"Reload", 12}, {"Cancel", 6},   {"DashN", 6},    {"DashS", 6},    {"SplashN", 6},
    {"SplashS", 6},  {"Spear", 21},  {"Ruler", 14},   {"Knock", 3},    {"Dead", 30},    {"Revive", 20},
};
constexpr int kColumns = 6, kCellWidth = 106, kCellHeight = 120, kOriginDown = 84;

Matrix CellRoot(int index)
{
    Matrix root;
    root.m[6] = static_cast<float>((index % kColumns) * kCellWidth + kCellWidth / 2);
    root.m[7] = static_cast<float>((index / kColumns) * kCellHeight + kOriginDown);
    return root;
}

bool Differs(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        if (std::abs(d) > 6)
            return true;
    }
    return false;
}

int CellDifference(const platform::ImageArgb& a, const platform::ImageArgb& b, int index)
{
    const int left = (index % kColumns) * kCellWidth, top = (index / kColumns) * kCellHeight;
    int differing = 0;
    for (int y = top; y < top + kCellHeight; ++y)
        for (int x = left; x < left + kCellWidth; ++x)
            differing += Differs(PixelRgb(a, x, y), PixelRgb(b, x, y)) ? 1 : 0;
    return differing;
}

// The mark's white dot and its red rim, counted about a cell's origin, the fighter's point
// (drawn half a pixel to the lower right, where pixel centres fall).
struct MarkPixels {
    int white = 0;  // within 2.5 px: every channel above 200
    int red = 0;    // from 2.5 to 5.5 px: red above 150, and 90 above green and blue
};

MarkPixels MarkAt(const platform::ImageArgb& shot, int index)
{
    const int cx = (index % kColumns) * kCellWidth + kCellWidth / 2, cy = (index / kColumns) * kCellHeight + kOriginDown;
    MarkPixels mark;
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx) {
            const std::uint32_t rgb = PixelRgb(shot, cx + dx, cy + dy);
            const int r = static_cast<int>((rgb >> 16) & 0xFFu), g = static_cast<int>((rgb >> 8) & 0xFFu),
                      b = static_cast<int>(rgb & 0xFFu);
            const float fx = static_cast<float>(dx) - 0.5f, fy = static_cast<float>(dy) - 0.5f;
            const float square = fx * fx + fy * fy;
            if (square <= 2.5f * 2.5f && r > 200 && g > 200 && b > 200)
                ++mark.white;
            if (square >= 2.5f * 2.5f && square <= 5.5f * 5.5f && r > 150 && r - g > 90 && r - b > 90)
                ++mark.red;
        }
    return mark;
}

bool Fades(const Pose& pose)
{
    return std::string(pose.anime) == "Dead" || std::string(pose.anime) == "Revive";
}

class FighterPoses : public DataGlScreen {
protected:
    FighterPoses() : DataGlScreen("Quillomant fighter poses test") {}

    // Every cell shows the fighter in its pose, or all of them in the one animation given.
    bool Capture(const SpriteFrameFile* file, const char* only, const std::string& name, platform::ImageArgb& shot)
    {
        // The frames' draw items must outlive the picture.
        std::vector<std::unique_ptr<SpriteFrame>> frames;
        for (const Pose& pose : kPoses) {
            frames.push_back(std::make_unique<SpriteFrame>(SpriteFrameServices()));
            SpriteFrame& frame = *frames.back();
            const Matrix root = CellRoot(static_cast<int>(frames.size()) - 1);
            frame.Init(file, root);
            frame.Play(only ? only : pose.anime);
            for (int i = 0; i < pose.frame; ++i)
                frame.Update(&root);
            frame.Draw(Matrix());
        }
        return CaptureFrame(graphics_, *graphics_.GetDevice(), name, shot);
    }
};

TEST_F(FighterPoses, EveryStateAnimationPosesTheFighterItsOwnWay)
{
    ASSERT_TRUE(created_);
    GraphicsDevice& device = *graphics_.GetDevice();
    device.SetClearColor(0xFF101018);
    ResourceManager cache(&device);
    SpriteFrameResource* fighter = cache.LoadOrShare<SpriteFrameResource>("Data/Sprite/Fighter.xml");
    ASSERT_NE(fighter, nullptr);
    for (const Pose& pose : kPoses)
        EXPECT_TRUE(fighter->Get()->FindAnime(pose.anime)) << pose.anime << " is missing";

    platform::ImageArgb posed, waiting, empty;
    ASSERT_TRUE(Capture(fighter->Get(), nullptr, "FighterPoses", posed));
    ASSERT_TRUE(Capture(fighter->Get(), "Wait", "FighterWaits", waiting));
    ASSERT_TRUE(CaptureFrame(graphics_, device, "Empty", empty));
    for (int i = 1; i < static_cast<int>(std::size(kPoses)); ++i)
        EXPECT_GT(CellDifference(posed, waiting, i), 40) << kPoses[i].anime << " looks like Wait";
    EXPECT_GT(CellDifference(waiting, empty, 0), 400) << "the waiting fighter hardly shows";
    for (int i = 0; i < static_cast<int>(std::size(kPoses)); ++i) {
        if (Fades(kPoses[i]))
            continue;
        // The mark shows 16 white pixels and 28 red ones; two pixels off the point, 8 white.
        const MarkPixels mark = MarkAt(posed, i);
        EXPECT_GE(mark.white, 12) << kPoses[i].anime << ": the hit circle's white dot is hidden or off the point";
        EXPECT_GE(mark.red, 20) << kPoses[i].anime << ": the hit circle's red rim is hidden or off the point";
    }

    SpriteFrame dead{SpriteFrameServices()};
    const Matrix root = CellRoot(0);
    dead.Init(fighter->Get(), root);
    dead.Play("Dead");
    for (int i = 0; i < 70; ++i)
        dead.Update(&root);
    EXPECT_TRUE(dead.IsAnimeEnd());
    dead.Draw(Matrix());
    platform::ImageArgb gone;
    ASSERT_TRUE(CaptureFrame(graphics_, device, "FighterGone", gone));
    EXPECT_LT(CellDifference(gone, empty, 0), 10) << "the dead fighter does not fade away";

    SpriteFrame resting{SpriteFrameServices()};
    resting.Init(fighter->Get(), Matrix());
    const Matrix* blade = resting.GetBoneWorldMatrix("Blade");
    ASSERT_NE(blade, nullptr);
    EXPECT_NEAR(blade->m[3], 0, 1e-5) << "the blade line leans";
    EXPECT_NEAR(blade->m[4], -1, 1e-5) << "the blade line does not point up";
    EXPECT_LT(blade->m[7], -24) << "the blade starts inside the nose";
    fighter->Release();
}

}  // namespace
