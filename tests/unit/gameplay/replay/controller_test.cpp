/*
 * Tests how input bytes become moves. A controller answers hold, press and release from its
 * current and previous bytes, and the four direction bits become a steering vector. A replay
 * controller plays a recorded byte per frame, a manual controller builds the byte from player
 * zero's keys, pad and bindings, and the controller holder switches between the two and hands a
 * playback over to live input. Update and SetBits both return the byte from before the frame, and
 * the current byte becomes the previous one on the next call, which is what makes presses and
 * releases work.
 */
#include "gameplay/replay/controller.h"
#include "gameplay/replay/controller_holder.h"
#include "gameplay/replay/direction_vector.h"
#include "gameplay/replay/manual_controller.h"
#include "gameplay/replay/replay_controller.h"
#include "gameplay/replay/replay_recorder.h"

#include "engine/core/log.h"
#include "engine/input/config.h"
#include "engine/input/input_query.h"
#include "tests/unit/gameplay/replay/replay_fixture.h"

#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One bit per input, bit 0 for Blade up to bit 7 for the menu; the tests combine them into whole
// bytes.
constexpr std::uint8_t kBlade = 1;
constexpr std::uint8_t kReload = 2;
constexpr std::uint8_t kDash = 4;
constexpr std::uint8_t kLeft = 8;
constexpr std::uint8_t kUp = 16;
constexpr std::uint8_t kRight = 32;
constexpr std::uint8_t kDown = 64;
constexpr std::uint8_t kMenu = 128;
// The float nearest √2/2, so a diagonal has length one.
constexpr float kD = 0.70710677f;

// A controller whose bytes the test sets.
class BytesController final : public Controller {
public:
    // Update ignores the frame and returns 0; the bytes come only from SetBits.
    std::uint8_t Update(int) override { return 0; }
};

TEST(Controller, TestsHeldPressedAndReleasedFromTheTwoBytes)
{
    struct Case {
        int bit;
        int query;
        std::uint8_t previous;
        std::uint8_t current;
        bool result;
    };
    const Case cases[] = {
        {0, INPUT_QUERY_HOLD, 0, kBlade, true},
        {0, INPUT_QUERY_HOLD, kBlade, 0, false},
        {0, INPUT_QUERY_PRESS, 0, kBlade, true},
        {0, INPUT_QUERY_PRESS, kBlade, kBlade, false},
        {0, INPUT_QUERY_RELEASE, kBlade, 0, true},
        {0, INPUT_QUERY_RELEASE, kBlade, kBlade, false},
        {0, INPUT_QUERY_RELEASE, 0, 0, false},
        {0, INPUT_QUERY_REPEAT, 0, kBlade, false},
        {0, INPUT_QUERY_REPEAT, kBlade, kBlade, false},
        {0, 4, 0, kBlade, false},
        {0, -1, 0, kBlade, false},
        {6, INPUT_QUERY_PRESS, 0, kDown, true},
        {5, INPUT_QUERY_HOLD, 0, kDown, false},
        {7, INPUT_QUERY_PRESS, 0, kMenu, true},
        {7, INPUT_QUERY_HOLD, kMenu, 0, false},
        {8, INPUT_QUERY_HOLD, 0xFF, 0xFF, false},
        {31, INPUT_QUERY_HOLD, 0xFF, 0xFF, false},
        {-1, INPUT_QUERY_HOLD, 0xFF, 0xFF, false},
    };
    for (const Case& c : cases) {
        BytesController controller;
        // SetBits returns the byte it replaces: 0 on a fresh controller, then the previous byte of
        // the case.
        EXPECT_EQ(controller.SetBits(c.previous), 0);
        EXPECT_EQ(controller.SetBits(c.current), c.previous);
        // Press needs the bit clear before and set now, release the reverse. Repeat is false in
        // both cases shown. An unknown query (4 or -1) and a bit outside 0 to 7 (8, 31, -1) answer
        // false even with every bit set.
        EXPECT_EQ(controller.Test(c.bit, c.query), c.result)
            << "bit " << c.bit << " query " << c.query << " " << int(c.previous) << " -> " << int(c.current);
    }
}

TEST(DirectionVector, GivesEveryCombinationOfTheFourDirections)
{
    struct Case {
        std::uint8_t held;
        Vec2 vector;
    };
    const Case cases[] = {
        {0, {0, 0}},
        {kLeft, {-1, 0}},
        {kUp, {0, -1}},
        {kRight, {1, 0}},
        {kDown, {0, 1}},
        {kLeft | kUp, {-kD, -kD}},
        {kRight | kUp, {kD, -kD}},
        {kLeft | kDown, {-kD, kD}},
        {kRight | kDown, {kD, kD}},
        {kLeft | kRight, {0, 0}},
        {kUp | kDown, {0, 0}},
        {kLeft | kUp | kRight, {0, 0}},
        {kLeft | kUp | kDown, {0, 0}},
        {kLeft | kRight | kDown, {0, 0}},
        {kUp | kRight | kDown, {0, 0}},
        {kLeft | kUp | kRight | kDown, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionVector(c.held), c.vector) << int(c.held);
        // The buttons and the menu bit do not steer.
        EXPECT_EQ(DirectionVector(c.held | kBlade | kReload | kDash | kMenu), c.vector) << int(c.held);
        BytesController controller;
        controller.SetBits(c.held);
        // GetDirection agrees with DirectionVector on the controller's current byte.
        EXPECT_EQ(controller.GetDirection(), c.vector) << int(c.held);
    }
}

TEST(ReplayController, PlaysTheRecordedByteOfEachFrame)
{
    ScratchDirectory scratch;
    ReplayRecorder recorder;
    // Records 30 frames with the stage-1 event at frame 10.
    RecordPlay(recorder, 30, {{10, 1}});
    ASSERT_TRUE(recorder.Save(SampleRecord(), "Replay", ReplayRecorder::kKeepAll));
    ReplayRecorder playback;
    ASSERT_TRUE(playback.Load("Replay/12 2011_07_30 22_46_32.rep", 1));
    // Loading from stage 1 makes playback frame 0 the recorded frame 10, so playback frame f reads
    // input 10 + f.
    ReplayController controller(&playback);
    for (int frame = 0; frame < 20; ++frame) {
        controller.Update(frame);
        ASSERT_EQ(controller.Current(), InputAt(10 + frame)) << frame;
    }
    // Frame 20 asks for recorded frame 30, past the 30 inputs: Update still returns the last byte,
    // input 29, as the previous one, and the current byte becomes 0.
    EXPECT_EQ(controller.Update(20), InputAt(29));
    EXPECT_EQ(controller.Current(), 0);
    ReplayController without_recorder(nullptr);
    EXPECT_EQ(without_recorder.Update(0), 0);
    EXPECT_EQ(without_recorder.Current(), 0);
}

// Player 0 on the default bindings with pad 0, or on bindings the test gives.
class ManualControllerTest : public testing::Test {
protected:
    // One scripted pad; the keyboard-only case below builds its own input with none.
    ManualControllerTest() : input_(1) { Log::Open("Log.txt"); }

    InputDevices Devices() const { return InputDevices{&config_, input_.manager.get()}; }

    // The byte of one frame with these keys and this pad state, after a frame of nothing.
    std::uint8_t ByteFor(const std::vector<int>& keys, const platform::PadState& pad)
    {
        // A fresh controller for each byte, and a first frame with nothing held, so the keys and
        // pad of the second frame count as presses. The menu bit from Z and X is set only on a
        // press.
        ManualController controller(nullptr, Devices());
        input_.keys = {};
        input_.pads[0]->state = platform::PadState{};
        input_.Step();
        controller.Update(0);
        for (int key : keys)
            input_.keys[key] = true;
        input_.pads[0]->state = pad;
        input_.Step();
        controller.Update(1);
        return controller.Current();
    }

    ScratchDirectory scratch_;
    Config config_;
    ScriptedInput input_;
};

platform::PadState Stick(int x, int y)
{
    platform::PadState state;
    // Axis 0 steers sideways and axis 1 up and down; a negative y is up.
    state.axes[0] = x;
    state.axes[1] = y;
    return state;
}

platform::PadState Buttons(std::vector<int> held)
{
    platform::PadState state;
    for (int button : held)
        state.buttons[button] = 0x80;
    return state;
}

TEST_F(ManualControllerTest, BuildsTheByteFromPlayerZerosKeysAndPad)
{
    struct Case {
        const char* what;
        std::vector<int> keys;
        platform::PadState pad;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {"nothing", {}, {}, 0},
        {"Z is Blade (and Ok, pressed this frame)", {'Z'}, {}, kBlade | kMenu},
        {"X is Reload (and Cancel)", {'X'}, {}, kReload | kMenu},
        {"C is Dash", {'C'}, {}, kDash},
        {"A is Blade and Dash", {'A'}, {}, kBlade | kDash},
        {"S is Reload and Dash", {'S'}, {}, kReload | kDash},
        {"Space is Pause: the menu bit alone", {0x20}, {}, kMenu},
        {"arrows", {0x25, 0x26}, {}, kLeft | kUp},
        {"opposite arrows both", {0x25, 0x27, 0x26, 0x28}, {}, kLeft | kUp | kRight | kDown},
        {"stick left and down", {}, Stick(-32768, 32767), kLeft | kDown},
        {"stick right and up", {}, Stick(20000, -20000), kRight | kUp},
        {"stick inside the dead zone", {}, Stick(6000, -6000), 0},
        {"stick just outside the dead zone", {}, Stick(6554, 0), kRight},
        {"pad buttons 0 1 2", {}, Buttons({0, 1, 2}), kBlade | kReload | kDash | kMenu},
        {"pad button 4 is Blade and Dash", {}, Buttons({4}), kBlade | kDash},
        {"pad button 5 is Reload and Dash", {}, Buttons({5}), kReload | kDash},
        {"pad button 8 is Pause", {}, Buttons({8}), kMenu},
        {"pad button 31 is nothing", {}, Buttons({31}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteFor(c.keys, c.pad), c.byte) << c.what;
}

TEST_F(ManualControllerTest, ReversedAxesSwapTheirDirections)
{
    InputConfig bindings;
    bindings.x_reverse = true;
    config_.SetInputConfig(0, bindings);
    // With x reversed, full left on the stick reads as Right while up stays Up. Each change is
    // applied by setting the bindings again.
    EXPECT_EQ(ByteFor({}, Stick(-32768, -32768)), kRight | kUp);
    bindings.y_reverse = true;
    config_.SetInputConfig(0, bindings);
    EXPECT_EQ(ByteFor({}, Stick(-32768, -32768)), kRight | kDown);
    bindings.x_axis = 2;  // another axis: the first stick no longer steers sideways
    config_.SetInputConfig(0, bindings);
    // The stick's axis 2 is left at 0, so only the reversed y still steers.
    EXPECT_EQ(ByteFor({}, Stick(-32768, -32768)), kDown);
}

TEST_F(ManualControllerTest, ConcurrentKeysSetOnlyTheSevenInputBits)
{
    InputConfig bindings;
    ConcurrentKey key;
    key.code = 'Q';
    // Targets 7 (the menu bit) and 200 are dropped, so Q gives only Up and Down.
    key.targets = {INPUT_BIT_UP, 7, 200, INPUT_BIT_DOWN};
    bindings.concurrent_keys = {key};
    ConcurrentKey button;
    button.code = 250;  // no pad has such a button
    button.targets = {INPUT_BIT_BLADE, ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget,
                      ConcurrentKey::kNoTarget};
    ConcurrentKey last_button;
    last_button.code = 31;
    last_button.targets = {INPUT_BIT_RELOAD, 7, ConcurrentKey::kNoTarget, ConcurrentKey::kNoTarget};
    bindings.pad_concurrent_keys = {button, last_button};
    config_.SetInputConfig(0, bindings);
    EXPECT_EQ(ByteFor({'Q'}, {}), kUp | kDown);
    EXPECT_EQ(ByteFor({}, Buttons({31})), kReload);
    // Setting bindings with its own concurrent keys drops the default A binding, so A sets
    // nothing.
    EXPECT_EQ(ByteFor({'A'}, {}), 0);  // the default concurrent keys were replaced
}

TEST_F(ManualControllerTest, TheMenuBitIsSetOnlyInTheFrameOfThePress)
{
    ReplayRecorder recorder;
    recorder.StartRecording();
    ManualController controller(&recorder, Devices());
    std::vector<std::uint8_t> bytes;
    for (int frame = 0; frame < 4; ++frame) {
        input_.keys['Z'] = frame >= 1 && frame <= 2;
        input_.Step();
        controller.Update(frame);
        bytes.push_back(controller.Current());
    }
    // Z is held on frames 1 and 2: the menu bit is set only on frame 1, Blade on both, and frame 3
    // is empty.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, kBlade | kMenu, kBlade, 0}));
    // The recorder keeps each frame's byte as built, menu bit included.
    EXPECT_EQ(recorder.Recording()->Inputs(), bytes);
    // Frame 3 is the first without Z, so Blade reads as released.
    EXPECT_TRUE(controller.Test(INPUT_BIT_BLADE, INPUT_QUERY_RELEASE));
}

TEST_F(ManualControllerTest, WithoutDevicesOrAPadItReadsWhatThereIs)
{
    // No config, no input manager: every frame is 0.
    ManualController nothing(nullptr, InputDevices{});
    EXPECT_EQ(nothing.Update(0), 0);
    EXPECT_EQ(nothing.Current(), 0);

    ScriptedInput keyboard_only(0);
    keyboard_only.keys['C'] = true;
    keyboard_only.Step();
    ManualController controller(nullptr, InputDevices{&config_, keyboard_only.manager.get()});
    controller.Update(0);
    // With no pad, the keyboard is still read: C gives Dash.
    EXPECT_EQ(controller.Current(), kDash);
}

TEST_F(ManualControllerTest, TheHolderMakesTheControllerOfItsModeOnTheRecorder)
{
    ReplayRecorder recorder;
    recorder.StartRecording();
    ControllerHolder holder(&recorder, Devices());
    // Before Create there is no controller and Update returns 0.
    EXPECT_EQ(holder.Update(0), 0);  // no controller yet
    holder.Create(false);
    EXPECT_FALSE(holder.IsReplay());
    input_.keys['C'] = true;
    input_.Step();
    holder.Update(0);
    EXPECT_EQ(holder.Get()->Current(), kDash);
    // The manual controller records each frame's byte on the holder's recorder.
    EXPECT_EQ(recorder.Recording()->Inputs(), (std::vector<std::uint8_t>{kDash}));
    Controller* manual = holder.Get();
    // TakeOver changes nothing when the holder is not playing back.
    holder.TakeOver();  // not a playback: nothing changes
    EXPECT_EQ(holder.Get(), manual);
    holder.Release();
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(holder.Update(1), 0);
}

TEST_F(ManualControllerTest, TakeOverKeepsTheBytesContinuous)
{
    ReplayRecorder recorder;
    // An empty play, then three recorded bytes, so playback from stage 0 gives 0, Blade, then
    // Blade with Up.
    RecordPlay(recorder, 0, {});
    for (int byte : {0, int{kBlade}, kBlade | kUp})
        recorder.RecordInput(byte);
    ASSERT_TRUE(recorder.Save(SampleRecord(), "Replay", ReplayRecorder::kKeepAll));
    ReplayRecorder playback;
    ASSERT_TRUE(playback.Load("Replay/12 2011_07_30 22_46_32.rep", 0));

    ControllerHolder holder(&playback, Devices());
    holder.Create(true);
    EXPECT_TRUE(holder.IsReplay());
    for (int frame = 0; frame < 3; ++frame)
        holder.Update(frame);
    EXPECT_EQ(holder.Get()->Current(), kBlade | kUp);
    EXPECT_EQ(holder.Get()->Previous(), kBlade);

    // The recording is handed over at frame 3, then the holder swaps to a manual controller that
    // keeps the playback's current and previous bytes.
    playback.TakeOver(3);
    holder.TakeOver();
    EXPECT_EQ(holder.Get()->Current(), kBlade | kUp);
    EXPECT_EQ(holder.Get()->Previous(), kBlade);
    // The player holds nothing: the first manual frame sees Blade and Up released.
    input_.Step();
    // Update returns the carried byte as the previous one; the new current byte is 0.
    EXPECT_EQ(holder.Update(3), kBlade | kUp);
    EXPECT_EQ(holder.Get()->Previous(), kBlade | kUp);
    EXPECT_TRUE(holder.Get()->Test(INPUT_BIT_BLADE, INPUT_QUERY_RELEASE));
    EXPECT_TRUE(holder.Get()->Test(INPUT_BIT_UP, INPUT_QUERY_RELEASE));
    // The three played bytes stay and the first manual frame is appended after them.
    EXPECT_EQ(playback.Recording()->Inputs(), (std::vector<std::uint8_t>{0, kBlade, kBlade | kUp, 0}));
}

}  // namespace
