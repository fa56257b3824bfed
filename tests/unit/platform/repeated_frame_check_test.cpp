// The rule that lets the GL device present a frame without drawing it again, without a GL:
// the frames here are what the device would ask of it (a clear colour, runs and vertices).
#include "platform/repeated_frame_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::DrawRun;
using platform::PackedVertex;
using platform::RepeatedFrameCheck;

constexpr unsigned kTriangles = 4;  // the GL's numbers, as the device records them
constexpr unsigned kSrcAlpha = 0x0302;
constexpr unsigned kInvSrcAlpha = 0x0303;

struct Frame {
    std::uint32_t clear_argb = 0xFF000000;
    std::vector<DrawRun> runs;
    std::vector<PackedVertex> vertices;
};

// Two sprites: a quad of texture 7 (the second piece of a strip of pieces), a quad of 9.
Frame TwoSprites()
{
    Frame frame;
    frame.vertices = {
        {10, 10, 0.25f, 0, 0xFFFFFFFF}, {42, 10, 0.5f, 0, 0xFFFFFFFF},
        {10, 42, 0.25f, 1, 0xFFFFFFFF}, {42, 42, 0.5f, 1, 0xFFFFFFFF},
        {100, 100, 0, 0, 0x80FFFFFF},   {132, 100, 1, 0, 0x80FFFFFF},
        {100, 132, 0, 1, 0x80FFFFFF},   {132, 132, 1, 1, 0x80FFFFFF},
    };
    frame.runs = {{kTriangles, 0, 4, 7, kSrcAlpha, kInvSrcAlpha, true},
                  {kTriangles, 4, 4, 9, kSrcAlpha, kInvSrcAlpha, false}};
    return frame;
}

// Begins the frame and presents it as the device does, on a target that keeps its picture;
// whether it repeated the last one. The vertices are handed over in storage of the check's
// choosing, as the device's batch is.
class Device {
public:
    bool Present(const Frame& frame, bool target_keeps_picture = true)
    {
        check.Begin();
        return PresentBegun(frame, target_keeps_picture);
    }

    bool PresentBegun(const Frame& frame, bool target_keeps_picture = true)
    {
        if (batch_.size() < frame.vertices.size())
            batch_.resize(frame.vertices.size());
        std::copy(frame.vertices.begin(), frame.vertices.end(), batch_.begin());
        const bool repeats = check.Repeats(frame.clear_argb, frame.runs, batch_, frame.vertices.size());
        check.Presented(frame.clear_argb, frame.runs, batch_, frame.vertices.size(), target_keeps_picture);
        return repeats;
    }

    RepeatedFrameCheck check;

private:
    std::vector<PackedVertex> batch_;
};

TEST(RepeatedFrameCheck, AFrameAskingForTheLastOnesPictureRepeatsIt)
{
    Device device;
    EXPECT_FALSE(device.Present(TwoSprites())) << "nothing was kept yet";
    EXPECT_TRUE(device.Present(TwoSprites()));
    EXPECT_TRUE(device.Present(TwoSprites())) << "a repeated frame is kept in its turn";
}

// Each change, from the frame presented before, makes the next frame one to draw; the same
// frame once more then repeats it.
TEST(RepeatedFrameCheck, AnyChangeOfWhatTheFrameAsksForIsDrawn)
{
    struct Change {
        const char* what;
        std::function<void(Frame&)> apply;
    };
    const std::vector<Change> changes = {
        {"the clear colour", [](Frame& f) { f.clear_argb = 0xFF000001; }},
        {"the texture a quad samples", [](Frame& f) { f.runs[1].texture = 8; }},
        {"the next piece of a sprite: texture coordinates alone",
         [](Frame& f) {
             for (int i = 0; i < 4; ++i)
                 f.vertices[i].u += 0.25f;
         }},
        {"a scrolling offset: one texture coordinate", [](Frame& f) { f.vertices[6].v = 1.0f / 256; }},
        {"a position", [](Frame& f) { f.vertices[7].x += 1.0f / 256; }},
        {"a colour", [](Frame& f) { f.vertices[0].argb = 0xFEFFFFFF; }},
        {"the blend", [](Frame& f) { f.runs[1].destination = 1; }},
        {"drawn without blending", [](Frame& f) { f.runs[1].opaque = true; }},
        {"the primitive", [](Frame& f) { f.runs[0].mode = 1; }},
        {"a run cut elsewhere",
         [](Frame& f) {
             f.runs[0].count = 8;
             f.runs.pop_back();
         }},
        {"a quad fewer",
         [](Frame& f) {
             f.vertices.resize(4);
             f.runs.pop_back();
         }},
        {"nothing drawn", [](Frame& f) {
             f.vertices.clear();
             f.runs.clear();
         }},
    };
    for (const Change& change : changes) {
        Device device;
        device.Present(TwoSprites());
        ASSERT_TRUE(device.Present(TwoSprites())) << change.what;
        Frame changed = TwoSprites();
        change.apply(changed);
        EXPECT_FALSE(device.Present(changed)) << change.what;
        EXPECT_TRUE(device.Present(changed)) << change.what << ", asked for twice";
        EXPECT_FALSE(device.Present(TwoSprites())) << change.what << ", and back";
    }
}

// Events between the kept frame and the next one, or inside the next one, each as the device
// reports them: what the target shows is then unknown, so the frame is drawn.
TEST(RepeatedFrameCheck, AFrameIsDrawnAgainWhenTheTargetMayNotShowTheKeptOne)
{
    struct Event {
        const char* what;
        std::function<void(RepeatedFrameCheck&)> before_begin;
        std::function<void(RepeatedFrameCheck&)> inside_frame;
        bool kept;  // the frame after the event, drawn, is kept for the next one
    };
    const auto none = [](RepeatedFrameCheck&) {};
    const auto forget = [](RepeatedFrameCheck& check) { check.Forget(); };
    const auto break_frame = [](RepeatedFrameCheck& check) { check.Break(); };
    const std::vector<Event> events = {
        {"the window became the target for the picture, or back", forget, none, true},
        {"the device reset", forget, none, true},
        {"a texture destroyed and made again under the same name",
         [](RepeatedFrameCheck& check) {
             check.Forget();
             check.Break();
         },
         none, true},
        {"a texture destroyed inside the frame", none, forget, false},
        {"a texture made inside the frame", none, break_frame, false},
        {"the picture read inside the frame", none, break_frame, false},
    };
    for (const Event& event : events) {
        Device device;
        device.Present(TwoSprites());
        ASSERT_TRUE(device.Present(TwoSprites())) << event.what;
        event.before_begin(device.check);
        device.check.Begin();
        event.inside_frame(device.check);
        EXPECT_FALSE(device.PresentBegun(TwoSprites())) << event.what;
        EXPECT_EQ(device.check.HoldsFrame(), event.kept) << event.what;
        device.Present(TwoSprites());
        EXPECT_TRUE(device.Present(TwoSprites())) << event.what << ", two whole frames later";
    }
}

TEST(RepeatedFrameCheck, AFrameOnATargetThatLosesItsPictureIsNotKept)
{
    Device device;
    device.Present(TwoSprites(), false);
    EXPECT_FALSE(device.check.HoldsFrame());
    EXPECT_FALSE(device.Present(TwoSprites(), false));
    EXPECT_FALSE(device.Present(TwoSprites()));
    EXPECT_TRUE(device.Present(TwoSprites()));
}

TEST(RepeatedFrameCheck, AFramePresentedWithoutBeginningIsNeitherARepeatNorKept)
{
    Device device;
    device.Present(TwoSprites());
    EXPECT_FALSE(device.PresentBegun(TwoSprites())) << "the last present ended the frame";
    EXPECT_FALSE(device.check.HoldsFrame());
}

TEST(RepeatedFrameCheck, FramesTakingTurnsAreEachDrawnAndTheVerticesStayTheirOwn)
{
    Frame other = TwoSprites();
    other.vertices[0].x = 11;
    Device device;
    for (int turn = 0; turn < 4; ++turn) {
        EXPECT_FALSE(device.Present(turn % 2 == 0 ? TwoSprites() : other)) << "turn " << turn;
        EXPECT_TRUE(device.Present(turn % 2 == 0 ? TwoSprites() : other)) << "turn " << turn;
    }
}

}  // namespace
