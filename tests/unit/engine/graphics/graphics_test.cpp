/*
 * Tests Graphics and its GraphicsDevice against FakeGraphics, whose recording draw device logs
 * each call and whose scripted clock records sleeps. Cases cover telling reset listeners about a
 * reset, retrying a lost device, failed initialisation, the renderer log line, blend factors per
 * mode and when they are sent, frame skipping by divisor, pacing by the frame timer, and the clear
 * colour. EndFrame drives most cases: it empties the draw list, then begins, draws and presents a
 * frame unless that frame is skipped, and sleeps when pacing is needed.
 */
#include "engine/graphics/device_reset_listener.h"
#include "engine/graphics/draw_item.h"
#include "engine/graphics/draw_list.h"
#include "engine/core/log.h"
#include "tests/support/graphics_test_support.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::BlendFactor;
using Call = platform::RecordingDrawDevice::Call;

// Each note carries the device's Reset count at that moment, which shows whether it came before or
// after the Reset call.
class NotingListener : public Tov::DeviceResetListener {
public:
    NotingListener(std::string name, std::vector<std::string>& notes, const platform::RecordingDrawDevice* device)
        : name_(std::move(name)), notes_(notes), device_(device)
    {
    }
    void OnDeviceLost() override { Note("lost"); }
    void OnDeviceReset() override { Note("reset"); }

private:
    void Note(const char* what)
    {
        notes_.push_back(name_ + " " + what + " after " + std::to_string(device_->Count(Call::Reset)) + " resets");
    }

    std::string name_;
    std::vector<std::string>& notes_;
    const platform::RecordingDrawDevice* device_;
};

class CountingItem : public Tov::DrawItem {
public:
    int draws = 0;
    void Draw(GraphicsDevice&) override { ++draws; }
};

TEST(Graphics, ResetTellsListenersLostThenResetsThenTellsThemResetInOrder)
{
    FakeGraphics fake;
    std::vector<std::string> notes;
    NotingListener a("a", notes, fake.device);
    NotingListener b("b", notes, fake.device);
    fake.graphics->AddResetListener(&a);
    fake.graphics->AddResetListener(&b);
    // A null listener is accepted and skipped when listeners are told.
    fake.graphics->AddResetListener(nullptr);

    fake.graphics->ResetDevice();

    // Every listener hears lost before the single Reset, and reset after it, each in registration
    // order.
    EXPECT_EQ(notes, (std::vector<std::string>{"a lost after 0 resets", "b lost after 0 resets",
                                                "a reset after 1 resets", "b reset after 1 resets"}));
}

TEST(Graphics, RemoveResetListenerRemovesOnlyTheFirstEntry)
{
    FakeGraphics fake;
    std::vector<std::string> notes;
    NotingListener a("a", notes, fake.device);
    NotingListener b("b", notes, fake.device);
    NotingListener absent("absent", notes, fake.device);
    fake.graphics->AddResetListener(&a);
    fake.graphics->AddResetListener(&b);
    fake.graphics->AddResetListener(&a);
    // Only the first a is removed, so the list becomes b, a; removing a listener never added
    // changes nothing.
    fake.graphics->RemoveResetListener(&a);
    fake.graphics->RemoveResetListener(&absent);

    fake.graphics->ResetDevice();

    EXPECT_EQ(notes, (std::vector<std::string>{"b lost after 0 resets", "a lost after 0 resets",
                                                "b reset after 1 resets", "a reset after 1 resets"}));
}

TEST(GraphicsDevice, LostDeviceIsResetOnceItCanBeOrTheFrameFailsAfterHundredTries)
{
    struct Case {
        int ready_at_try;  // 0: never
        bool presented;
        std::size_t sleeps;
        int resets;
    };
    // One present reports Lost, and readiness comes at a set try. Ready at try 4 means three 100
    // ms sleeps, then a reset. Never ready means 100 sleeps, no reset and a failed frame. Each
    // reset tells the listener twice.
    for (const Case& c : {Case{1, true, 0, 1}, Case{4, true, 3, 1}, Case{100, true, 99, 1}, Case{0, false, 100, 0}}) {
        FakeGraphics fake([&c](platform::RecordingDrawDevice& device) {
            device.present_results = {platform::PresentResult::Lost};
            for (int attempt = 1; attempt <= 100; ++attempt)
                device.ready_for_reset.push_back(attempt == c.ready_at_try);
        });
        std::vector<std::string> notes;
        NotingListener listener("l", notes, fake.device);
        fake.graphics->AddResetListener(&listener);

        EXPECT_EQ(fake.Device().EndFrame(), c.presented) << "ready at " << c.ready_at_try;
        EXPECT_EQ(fake.clock->sleeps, std::vector<std::uint32_t>(c.sleeps, 100)) << "ready at " << c.ready_at_try;
        EXPECT_EQ(fake.device->Count(Call::Reset), c.resets);
        EXPECT_EQ(notes.size(), c.resets * 2u);
    }
}

TEST(GraphicsDevice, FailedPresentFailsTheFrame)
{
    FakeGraphics fake([](platform::RecordingDrawDevice& device) {
        device.present_results = {platform::PresentResult::Failed};
    });
    EXPECT_FALSE(fake.graphics->EndFrame());
    // Only the frame whose present failed fails; the next frame presents.
    EXPECT_TRUE(fake.graphics->EndFrame());
}

TEST(GraphicsDevice, InitFailsWithoutDeviceOrScreenFormat)
{
    Window window;
    // The device factory returns null, so Init fails and no device is kept.
    Graphics no_device([](platform::NativeWindow*) { return nullptr; }, std::make_unique<ScriptedFrameClock>());
    EXPECT_FALSE(no_device.Init(window));
    EXPECT_FALSE(no_device.HasDevice());

    // Unknown screen formats fail initialisation, and a later EndFrame reports failure.
    FakeGraphics no_format([](platform::RecordingDrawDevice& device) { device.formats_known = false; });
    EXPECT_FALSE(no_format.initialised);
    EXPECT_FALSE(no_format.graphics->HasDevice());
    EXPECT_FALSE(no_format.graphics->EndFrame());

    FakeGraphics no_full_screen([](platform::RecordingDrawDevice& device) {
        // A zero full-screen back format still initialises, but without a full-screen mode.
        device.full_screen_format.back_format = 0;
    });
    EXPECT_TRUE(no_full_screen.initialised);
    EXPECT_FALSE(no_full_screen.graphics->HasFullScreenMode());
}

// The log names the renderer the GL driver gave, not a mode of a system this game does not
// run on.
TEST(GraphicsDevice, LogsTheRendererItGot)
{
    ScratchDirectory scratch;
    Log::Open((scratch.Path() / "Log.txt").string());
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.renderer = "llvmpipe (LLVM 15.0.7)"; });
    ASSERT_TRUE(fake.initialised);
    const std::string log = ScratchDirectory::Read(scratch.Path() / "Log.txt");
    // The renderer string appears in the log as the device gave it.
    EXPECT_NE(log.find("　　　▽GLレンダラ[llvmpipe (LLVM 15.0.7)]\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("TnL"), std::string::npos) << log;
}

TEST(GraphicsDevice, EveryBlendModeSendsItsFactors)
{
    struct Case {
        BLEND_MODE mode;
        BlendFactor source;
        BlendFactor destination;
    };
    const Case cases[] = {
        {BLEND_NONE, BlendFactor::One, BlendFactor::InvSrcAlpha},
        {BLEND_ALPHA, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
        {BLEND_ADD, BlendFactor::SrcAlpha, BlendFactor::One},
        {BLEND_SUB, BlendFactor::Zero, BlendFactor::InvSrcColor},
        {BLEND_MUL, BlendFactor::Zero, BlendFactor::SrcColor},
        {BLEND_REV, BlendFactor::InvDestColor, BlendFactor::InvSrcColor},
    };
    // A fresh fake per mode makes each SetBlendMode the first, so exactly one call must be sent.
    for (const Case& c : cases) {
        FakeGraphics fake;
        fake.Device().SetBlendMode(c.mode);
        ASSERT_EQ(fake.device->Count(Call::SetBlend), 1) << "mode " << c.mode;
        EXPECT_EQ(fake.device->records.back().source, c.source) << "mode " << c.mode;
        EXPECT_EQ(fake.device->records.back().destination, c.destination) << "mode " << c.mode;
    }
}

TEST(GraphicsDevice, BlendFactorsAreSentOnlyWhenTheModeChanges)
{
    FakeGraphics fake;
    GraphicsDevice& device = fake.Device();
    device.SetBlendMode(BLEND_NONE);  // a fresh device has no mode remembered: NONE is sent
    device.SetBlendMode(BLEND_NONE);
    EXPECT_EQ(fake.device->Count(Call::SetBlend), 1);

    device.SetBlendMode(static_cast<BLEND_MODE>(7));  // sends nothing, but is remembered
    EXPECT_EQ(fake.device->Count(Call::SetBlend), 1);
    EXPECT_EQ(device.GetBlendMode(), 7);
    device.SetBlendMode(BLEND_NONE);
    EXPECT_EQ(fake.device->Count(Call::SetBlend), 2);

    fake.graphics->ResetDevice();  // the reset device blends One, Zero: NONE must be sent again
    device.SetBlendMode(BLEND_NONE);
    EXPECT_EQ(fake.device->Count(Call::SetBlend), 3);
    EXPECT_EQ(fake.device->records.back().source, BlendFactor::One);
    EXPECT_EQ(fake.device->records.back().destination, BlendFactor::InvSrcAlpha);
}

TEST(Graphics, FrameSkipDrawsPresentsAndWaitsOnOneFrameInDivisor)
{
    // At 75 Hz the timer paces, so each presented frame sleeps once; divisor 4 presents frames 0,
    // 4 and 8. The list still empties on every frame, so the item draws only three times.
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.windowed_format.refresh_hz = 75; });
    fake.graphics->SetFrameSkipDivisor(4);
    CountingItem item;
    std::vector<int> presenting_frames;
    for (int frame = 0; frame < 12; ++frame) {
        item.Queue();
        fake.clock->now += 1;
        int presents_before = fake.device->Count(Call::Present);
        EXPECT_TRUE(fake.graphics->EndFrame());
        EXPECT_FALSE(item.IsQueued());
        if (fake.device->Count(Call::Present) > presents_before)
            presenting_frames.push_back(frame);
    }
    EXPECT_EQ(presenting_frames, (std::vector<int>{0, 4, 8}));
    EXPECT_EQ(item.draws, 3);
    EXPECT_EQ(fake.clock->marks_slept_to.size(), 3u);
}

TEST(Graphics, LoweringTheDivisorBelowTheCounterKeepsPresenting)
{
    FakeGraphics fake;
    fake.graphics->SetFrameSkipDivisor(256);
    for (int frame = 0; frame < 200; ++frame)
        fake.graphics->EndFrame();
    ASSERT_EQ(fake.graphics->GetFrameSkipCounter(), 200);
    // The counter is now 200, above the new divisor 2, yet presenting resumes: the four frames add
    // two presents to frame 0's one.
    fake.graphics->SetFrameSkipDivisor(2);
    for (int frame = 0; frame < 4; ++frame)
        fake.graphics->EndFrame();
    EXPECT_EQ(fake.device->Count(Call::Present), 1 + 2);
}

TEST(Graphics, TellsBeforeEndFrameWhetherTheFrameWillBeThrownAway)
{
    struct Case {
        int divisor;
        std::vector<bool> skipped;  // frames 0 to 7
    };
    // Frame 0 is always drawn; divisor 4 draws frames 0 and 4. IsFrameSkipped, asked before
    // EndFrame, must match whether BeginFrame is then called.
    const Case cases[] = {
        {0, {false, false, false, false, false, false, false, false}},
        {1, {false, false, false, false, false, false, false, false}},
        {2, {false, true, false, true, false, true, false, true}},
        {4, {false, true, true, true, false, true, true, true}},
        {256, {false, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        FakeGraphics fake;
        fake.graphics->SetFrameSkipDivisor(c.divisor);
        for (int frame = 0; frame < 8; ++frame) {
            const bool announced = fake.graphics->IsFrameSkipped();
            const int begins_before = fake.device->Count(Call::BeginFrame);
            fake.graphics->EndFrame();
            const bool drawn = fake.device->Count(Call::BeginFrame) > begins_before;
            EXPECT_EQ(announced, c.skipped[static_cast<std::size_t>(frame)])
                << "divisor " << c.divisor << ", frame " << frame;
            EXPECT_EQ(announced, !drawn) << "divisor " << c.divisor << ", frame " << frame;
        }
    }
}

TEST(Graphics, DivisorOfZeroOrOnePresentsEveryFrame)
{
    for (int divisor : {0, 1}) {
        FakeGraphics fake;
        fake.graphics->SetFrameSkipDivisor(divisor);
        for (int frame = 0; frame < 5; ++frame)
            fake.graphics->EndFrame();
        EXPECT_EQ(fake.device->Count(Call::Present), 5) << "divisor " << divisor;
    }
}

TEST(Graphics, TimerPacesUnlessTheDisplayRunsAtSixtyHertzWithVsync)
{
    struct Case {
        int refresh_hz;
        bool vsync;
        bool waits;
    };
    // Only 60 Hz with vsync leaves pacing to the display; 75 Hz, an unknown 0 Hz or vsync off
    // makes EndFrame sleep from 5 to 16 ms.
    for (const Case& c : {Case{60, true, false}, Case{75, true, true}, Case{0, true, true}, Case{60, false, true}}) {
        FakeGraphics fake([&c](platform::RecordingDrawDevice& device) {
            device.windowed_format.refresh_hz = c.refresh_hz;
            device.vsync = c.vsync;
        });
        fake.clock->now += 5;
        fake.graphics->EndFrame();
        EXPECT_EQ(fake.clock->now, c.waits ? 16u : 5u) << c.refresh_hz << " Hz, vsync " << c.vsync;
    }
}

TEST(Graphics, FrameThatCannotBeginStillEmptiesTheList)
{
    FakeGraphics fake([](platform::RecordingDrawDevice& device) { device.begin_frame_result = false; });
    CountingItem item;
    item.Queue();
    fake.graphics->EndFrame();
    EXPECT_EQ(fake.graphics->GetDrawList()->Size(), 0u);
    fake.device->begin_frame_result = true;
    fake.graphics->EndFrame();
    // Items queued for a frame that cannot begin are dropped, not carried into the next frame.
    EXPECT_EQ(item.draws, 0);
}

TEST(Graphics, FrameClearsWithTheClearColour)
{
    FakeGraphics fake;
    fake.Device().SetClearColor(0xFF102030);
    fake.graphics->EndFrame();
    std::vector<std::uint32_t> clears;
    // Each BeginFrame record carries the colour it cleared with; the first comes from creating the
    // device.
    for (const auto& record : fake.device->records) {
        if (record.call == Call::BeginFrame)
            clears.push_back(record.clear_argb);
    }
    EXPECT_EQ(clears, (std::vector<std::uint32_t>{0xFF000000, 0xFF102030}));  // at creation, then the frame
}

}  // namespace
