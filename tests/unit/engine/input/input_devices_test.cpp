/*
 * Tests the keyboard, the pad layer and the input manager on scripted device state instead of
 * hardware. Each test feeds one sample per simulated frame through Keyboard::Update,
 * PadManager::Update or InputManager::Update. It then checks the press, hold, release and repeat
 * queries, which compare the latest sample with the one before. Pad tests build the PadManager on
 * a ScriptedPadSystem, so a pad can be attached, unplugged, made to need polling or made to fail
 * to open. Start-up is checked against the exact lines written to the log, which a
 * ScratchDirectory keeps in its own working directory.
 */
#include "engine/input/input_manager.h"
#include "engine/input/input_query.h"
#include "engine/input/keyboard.h"
#include "engine/core/log.h"
#include "engine/input/pad.h"
#include "engine/input/pad_manager.h"

#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_pads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The x and y that a diagonal hat reads: about 1/√2, so 0.7071 squared twice sums to about 1 and a
// diagonal is as long as a straight direction.
constexpr float kDiagonal = 0.70710677f;

// Reads the whole log file and splits it at each newline. Text after the last newline is not
// returned, so only finished lines are compared.
std::vector<std::string> LogLines()
{
    std::vector<std::string> lines;
    std::string text = ScratchDirectory::Read(Log::Path());
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The frames of a hold (1 = the first frame down) at which a query answers true.
template <typename Step, typename Test>
std::vector<int> FramesFiring(int frames, Step step, Test test)
{
    std::vector<int> firing;
    for (int frame = 1; frame <= frames; ++frame) {
        // step runs before test on each frame, so the query always sees the sample of that same
        // frame.
        step(frame);
        if (test())
            firing.push_back(frame);
    }
    return firing;
}

// RepeatDue takes the number of samples a control has been held. It is false below 20, then true
// only on multiples of 5: 20, 25, 30 and 1000 are true, but 21, 24 and 1001 are not. RepeatDue(1)
// is false, so the repeat query firing on frame 1 in the keyboard test below does not come from
// RepeatDue.
TEST(InputQuery, RepeatIsDueFromTheTwentiethSampleAtEveryFifth)
{
    const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {15, false}, {19, false},
                                          {20, true}, {21, false}, {24, false}, {25, true},
                                          {30, true}, {1000, true}, {1001, false}};
    for (auto [hold_count, due] : cases)
        EXPECT_EQ(RepeatDue(hold_count), due) << hold_count;
}

TEST(Keyboard, AHeldKeyIsPressedOnceRepeatsAt1_20_25_30AndIsReleasedOnce)
{
    Keyboard keyboard;
    platform::VirtualKeyStates states{};
    const int key = 'Z';
    // Held for frames 1-30, let go at frame 31.
    auto step = [&](int frame) {
        // Each frame sets a full snapshot. Frames 31 to 40 leave the key up, so the release shows
        // at 31 and nothing fires after it.
        states[key] = frame <= 30;
        keyboard.Update(states);
    };
    struct Case {
        int query;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {INPUT_QUERY_PRESS, {1}},
        {INPUT_QUERY_REPEAT, {1, 20, 25, 30}},
        {INPUT_QUERY_RELEASE, {31}},
        {4, {}},
        {-1, {}},
    };
    // Each query runs on a fresh Keyboard, so no hold from the previous query carries over.
    // Queries 4 and -1 are outside the known ones and never fire.
    for (const Case& c : cases) {
        keyboard = Keyboard();
        EXPECT_EQ(FramesFiring(40, step, [&] { return keyboard.TestKey(key, c.query); }), c.frames)
            << "query " << c.query;
    }
    keyboard = Keyboard();
    // Hold fires on every frame the key is down, 1 to 30, so only the count is checked.
    EXPECT_EQ(FramesFiring(40, step, [&] { return keyboard.TestKey(key, INPUT_QUERY_HOLD); }).size(), 30u);
}

TEST(Keyboard, FirstKeyIsTheLowestPassingKeyAndZeroWhenNoneIs)
{
    Keyboard keyboard;
    platform::VirtualKeyStates states{};
    // With nothing down, no key passes any query and FirstKey answers 0.
    keyboard.Update(states);
    EXPECT_EQ(keyboard.FirstKey(INPUT_QUERY_HOLD), 0);
    EXPECT_EQ(keyboard.FirstKey(INPUT_QUERY_PRESS), 0);

    states['Z'] = true;
    states['A'] = true;
    states[255] = true;
    keyboard.Update(states);
    // 'A' (0x41) is the lowest held code, so it comes before 'Z'. Key 255 is set but never reads
    // as held, and -1 and 256 are out of range, so TestKey answers false for all three.
    EXPECT_EQ(keyboard.FirstKey(INPUT_QUERY_PRESS), 'A');
    EXPECT_FALSE(keyboard.TestKey(255, INPUT_QUERY_HOLD));
    EXPECT_FALSE(keyboard.TestKey(-1, INPUT_QUERY_HOLD));
    EXPECT_FALSE(keyboard.TestKey(256, INPUT_QUERY_HOLD));

    // Letting go of 'A' while 'Z' stays down makes 'A' the release and leaves 'Z' the lowest held
    // key. No key went down in this sample, so press finds none.
    states['A'] = false;
    keyboard.Update(states);
    EXPECT_EQ(keyboard.FirstKey(INPUT_QUERY_RELEASE), 'A');
    EXPECT_EQ(keyboard.FirstKey(INPUT_QUERY_HOLD), 'Z');
    EXPECT_EQ(keyboard.FirstKey(INPUT_QUERY_PRESS), 0);
}

// One pad on scripted state, made through the pad manager as at start-up.
class ScriptedPadTest : public ::testing::Test {
protected:
    // Opens the log inside the scratch directory and adds one scripted pad, keeping its handle so
    // tests can change its state. It then runs PadManager::Init as start-up would; pad_ is the
    // manager's first pad.
    ScriptedPadTest()
    {
        Log::Open((scratch_.Path() / "Log.txt").string());
        auto system = std::make_unique<ScriptedPadSystem>();
        script_ = system->Add();
        manager_ = std::make_unique<PadManager>(std::move(system));
        manager_->Init();
        pad_ = manager_->GetPad(0);
    }

    void Sample(const platform::PadState& state)
    {
        // Replaces the whole pad state and runs one manager update, which is one frame. Queries
        // then compare this sample with the previous Sample.
        script_->state = state;
        manager_->Update();
    }

    ScratchDirectory scratch_;
    // Shared with the pad system that the manager owns, so a write here reaches the manager's next
    // Update.
    std::shared_ptr<ScriptedPad> script_;
    std::unique_ptr<PadManager> manager_;
    // Owned by manager_, and null if Init kept no pad.
    Pad* pad_ = nullptr;
};

// A state with only the first hat set; every other field keeps PadState's defaults.
platform::PadState WithHat(std::uint32_t pov)
{
    platform::PadState state;
    state.hats[0] = pov;
    return state;
}

TEST_F(ScriptedPadTest, PointOfViewHatsReadAsEightDirections)
{
    ASSERT_NE(pad_, nullptr);
    struct Case {
        std::uint32_t pov;
        float x, y;
    };
    // Hat values are hundredths of a degree clockwise from up, as the cases show: 9000 reads right
    // and 18000 reads down. Each 45-degree step starts at its own angle, so 4499 still reads up
    // and 4500 reads up-right. 35999 falls in the up-left step, and 36000 wraps back to up.
    // 0xFFFFFFFF and 0x0000FFFF both read as centred.
    const Case cases[] = {
        {0, 0.0f, -1.0f},           {4499, 0.0f, -1.0f},          {4500, kDiagonal, -kDiagonal},
        {9000, 1.0f, 0.0f},         {13500, kDiagonal, kDiagonal}, {18000, 0.0f, 1.0f},
        {22500, -kDiagonal, kDiagonal}, {27000, -1.0f, 0.0f},     {35999, -kDiagonal, -kDiagonal},
        {36000, 0.0f, -1.0f},       {0xFFFFFFFF, 0.0f, 0.0f},     {0x0000FFFF, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Sample(WithHat(c.pov));
        // The first hat is read on axes 8 (x) and 9 (y); x grows to the right and y grows
        // downward.
        EXPECT_EQ(pad_->GetAxis(8, INPUT_QUERY_HOLD), c.x) << c.pov;
        EXPECT_EQ(pad_->GetAxis(9, INPUT_QUERY_HOLD), c.y) << c.pov;
    }
    // Hat n is read on axes 8 + 2n and 9 + 2n. So the fourth hat (n = 3) pointing left gives -1 on
    // axis 14, while the first hat, left at its default, reads 0 on axis 8.
    platform::PadState fourth;
    fourth.hats[3] = 27000;
    Sample(fourth);
    EXPECT_EQ(pad_->GetAxis(14, INPUT_QUERY_HOLD), -1.0f);
    EXPECT_EQ(pad_->GetAxis(8, INPUT_QUERY_HOLD), 0.0f);
}

// A state with only axis 0 set; a raw value v reads as v / 32768.
platform::PadState WithStickX(int raw)
{
    platform::PadState state;
    state.axes[0] = raw;
    return state;
}

TEST_F(ScriptedPadTest, AxisQueriesCompareTheSampleWithThePreviousOne)
{
    struct Case {
        int from, to;  // raw stick values of two samples
        int query;
        int expected;  // raw value of the answer
    };
    // Press answers only when the previous sample read zero: 0 to 26214 gives 26214/32768, but
    // 16384 to 26214 gives 0. Release answers the previous value when the new one reads zero.
    // Repeat gives the value on the first held sample and afterwards only when due, so the second
    // held sample (16384 to 26214) gives 0. Query 7 answers 0.
    const Case cases[] = {
        {16384, 26214, INPUT_QUERY_PRESS, 0},       {0, 26214, INPUT_QUERY_PRESS, 26214},
        {26214, 0, INPUT_QUERY_RELEASE, 26214},     {26214, 16384, INPUT_QUERY_RELEASE, 0},
        {16384, 26214, INPUT_QUERY_HOLD, 26214},    {0, -16384, INPUT_QUERY_REPEAT, -16384},
        {16384, 26214, INPUT_QUERY_REPEAT, 0},      {0, 26214, 7, 0},
    };
    for (const Case& c : cases) {
        Sample(WithStickX(c.from));
        Sample(WithStickX(c.to));
        EXPECT_EQ(pad_->GetAxis(0, c.query), c.expected / 32768.0f)
            << c.from << " -> " << c.to << " query " << c.query;
    }
    // Axes run from 0 to 15, so 16 and -1 read 0.
    EXPECT_EQ(pad_->GetAxis(16, INPUT_QUERY_HOLD), 0.0f);
    EXPECT_EQ(pad_->GetAxis(-1, INPUT_QUERY_HOLD), 0.0f);
}

TEST_F(ScriptedPadTest, AnAxisHeldOutRepeatsLikeAKey)
{
    // Holding the stick at -20000 for 30 frames repeats on the same frames as a held key.
    auto step = [&](int frame) { Sample(WithStickX(frame <= 30 ? -20000 : 0)); };
    EXPECT_EQ(FramesFiring(40, step, [&] { return pad_->GetAxis(0, INPUT_QUERY_REPEAT) != 0.0f; }),
              (std::vector<int>{1, 20, 25, 30}));
}

TEST_F(ScriptedPadTest, SticksInsideTheDeadZoneReadZero)
{
    struct Case {
        int dead_zone;
        int raw;
        float expected;
    };
    // 2000 of 10000 is 6553.6 of 32768.
    const Case cases[] = {
        {2000, 6000, 0.0f},   {2000, -6553, 0.0f}, {2000, 6554, 6554 / 32768.0f},
        {2000, -32768, -1.0f}, {0, 1, 1 / 32768.0f}, {10000, 32767, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case's sample is taken under its own dead zone. A value that clears the zone keeps
        // its full size: 6554 reads 6554/32768, not a value rescaled from the edge of the zone.
        pad_->SetDeadZone(c.dead_zone);
        Sample(WithStickX(c.raw));
        EXPECT_EQ(pad_->GetAxis(0, INPUT_QUERY_HOLD), c.expected) << c.dead_zone << " " << c.raw;
    }
    // The last case left the dead zone at 10000, so both samples of 6000 read zero and the second
    // is no press.
    Sample(WithStickX(6000));
    Sample(WithStickX(6000));
    EXPECT_EQ(pad_->GetAxis(0, INPUT_QUERY_PRESS), 0.0f) << "a stick inside the dead zone is never pressed";
}

TEST_F(ScriptedPadTest, ButtonsAnswerTheQueriesAndFirstButtonIs255WhenNoneIsDown)
{
    // With nothing down, FirstButton answers 255 rather than 0, since 0 is a real button number.
    Sample({});
    EXPECT_EQ(pad_->FirstButton(INPUT_QUERY_HOLD), 255);
    platform::PadState state;
    // A button reads as down when its byte is 0x80. Buttons 7 and 31 go down together, and
    // FirstButton reports the lower one, 7.
    state.buttons[31] = 0x80;
    state.buttons[7] = 0x80;
    Sample(state);
    EXPECT_EQ(pad_->FirstButton(INPUT_QUERY_PRESS), 7);
    EXPECT_TRUE(pad_->TestButton(31, INPUT_QUERY_HOLD));
    // Only buttons 0 to 31 are read, so 32 and -1 are never held.
    EXPECT_FALSE(pad_->TestButton(32, INPUT_QUERY_HOLD));
    EXPECT_FALSE(pad_->TestButton(-1, INPUT_QUERY_HOLD));
    // Letting go of 7 makes it the release. Button 31 is still down but was already down, so no
    // button is a press.
    state.buttons[7] = 0;
    Sample(state);
    EXPECT_EQ(pad_->FirstButton(INPUT_QUERY_RELEASE), 7);
    EXPECT_EQ(pad_->FirstButton(INPUT_QUERY_PRESS), 255);
}

TEST_F(ScriptedPadTest, AnUnpluggedPadReadsAsLetGoAndIsAskedForAgain)
{
    platform::PadState state;
    state.buttons[0] = 0x80;
    state.axes[1] = -32768;
    state.hats[0] = 9000;
    Sample(state);
    // The pad is unplugged and one update runs without Sample. The manager asks for the pad again,
    // which the acquires count records, and every control reads as let go. The previous sample's
    // button therefore shows as a release.
    script_->attached = false;
    int acquires = script_->acquires;
    manager_->Update();
    EXPECT_GT(script_->acquires, acquires);
    EXPECT_FALSE(pad_->TestButton(0, INPUT_QUERY_HOLD));
    EXPECT_TRUE(pad_->TestButton(0, INPUT_QUERY_RELEASE));
    EXPECT_EQ(pad_->GetAxis(1, INPUT_QUERY_HOLD), 0.0f);
    EXPECT_EQ(pad_->GetAxis(8, INPUT_QUERY_HOLD), 0.0f) << "a hat let go is centred, not up";
    EXPECT_EQ(pad_->GetAxis(9, INPUT_QUERY_HOLD), 0.0f);
    EXPECT_EQ(pad_->FirstButton(INPUT_QUERY_HOLD), 255);
}

TEST_F(ScriptedPadTest, APadThatNeedsPollingIsPolledBeforeEachRead)
{
    // The need for polling is logged while the pad is set up in Init. So the fixture's manager is
    // dropped and a new one is started on a system that holds the same scripted pad.
    script_->needs_polling = true;
    manager_.reset();
    auto system = std::make_unique<ScriptedPadSystem>();
    system->pads.push_back(script_);
    PadManager manager(std::move(system));
    ASSERT_TRUE(manager.Init());
    manager.Update();
    manager.Update();
    // Two updates give two polls, one before each read.
    EXPECT_EQ(script_->polls, 2);
    std::vector<std::string> lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "　　　▽パッドのポーリング有無[必要]"), lines.end());
}

// One start-up scenario. starts and lists make the scripted system fail to start or fail to list
// its pads. result and pads are what Init and GetPadCount should give, and log is every line the
// log should hold, in order.
struct StartCase {
    const char* name;
    bool starts;
    bool lists;
    std::vector<bool> opens;  // one per attached pad
    bool result;
    int pads;
    std::vector<std::string> log;
};

TEST(PadManager, StartUpFindsThePadsAndLogsEachOutcome)
{
    // A service that cannot start is the only case where Init returns false; a failed listing and
    // finding no pad both return true with no pads. A pad that fails to open is logged and
    // skipped, and the next pad then takes index 0, so indices count only pads that opened.
    const StartCase cases[] = {
        {"no pad", true, true, {}, true, 0, {"　　□パッドの初期化", "　　△パッドを未検出"}},
        {"service down", false, true, {true}, false, 0,
         {"　　□パッドの初期化", "　　×SDLジョイスティックの初期化失敗"}},
        {"cannot list", true, false, {true}, true, 0, {"　　□パッドの初期化", "　　△パッドの列挙に失敗"}},
        {"one pad", true, true, {true}, true, 1,
         {"　　□パッドの初期化", "　　　□パッド[0]の初期化", "　　　▽パッドのポーリング有無[不要]",
          "　　　○パッド[0]の初期化完了", "　　　----------------------------------------",
          "　　○パッドの初期化完了", "　　----------------------------------------"}},
        {"first fails", true, true, {false, true}, true, 1,
         {"　　□パッドの初期化", "　　　□パッド[0]の初期化", "　　　×パッドのデバイス作成失敗",
          "　　　□パッド[0]の初期化", "　　　▽パッドのポーリング有無[不要]",
          "　　　○パッド[0]の初期化完了", "　　　----------------------------------------",
          "　　○パッドの初期化完了", "　　----------------------------------------"}},
    };
    for (const StartCase& c : cases) {
        // A fresh scratch directory per case, so each case's log starts empty.
        ScratchDirectory scratch;
        Log::Open("Log.txt");
        auto system = std::make_unique<ScriptedPadSystem>();
        system->starts = c.starts;
        system->lists = c.lists;
        for (bool opens : c.opens) {
            system->Add();
            if (!opens)
                system->pads.back().reset();
        }
        PadManager manager(std::move(system));
        EXPECT_EQ(manager.Init(), c.result) << c.name;
        EXPECT_EQ(manager.GetPadCount(), c.pads) << c.name;
        EXPECT_EQ(LogLines(), c.log) << c.name;
        // GetPad answers null one past the last pad and at -1.
        EXPECT_EQ(manager.GetPad(c.pads), nullptr) << c.name;
        EXPECT_EQ(manager.GetPad(-1), nullptr) << c.name;
        if (c.pads > 0) {
            EXPECT_NE(manager.GetPad(0), nullptr) << c.name;
        }
    }
}

// The callbacks keep the raw pointers, so keys and cursor must outlive the sources. Each read
// copies the current values, so changing them between updates changes the next sample.
InputSources ScriptedSources(platform::VirtualKeyStates* keys, Vec2* cursor,
                             std::unique_ptr<platform::PadSystem> pads)
{
    InputSources sources;
    sources.read_keys = [keys](platform::VirtualKeyStates& states) { states = *keys; };
    sources.read_cursor = [cursor] { return *cursor; };
    sources.pads = std::move(pads);
    return sources;
}

TEST(InputManager, StartsInsideItsLogBlockAndSamplesEveryDevicePerUpdate)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    platform::VirtualKeyStates keys{};
    Vec2 cursor{10.0f, 20.0f};
    auto system = std::make_unique<ScriptedPadSystem>();
    std::shared_ptr<ScriptedPad> pad = system->Add();
    InputManager input(ScriptedSources(&keys, &cursor, std::move(system)));
    ASSERT_TRUE(input.Init());
    std::vector<std::string> lines = LogLines();
    // Init's log opens with the input manager's start line and ends with its finish line and a
    // separator, with the pad start-up lines in between.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "　□入力管理初期化開始");
    EXPECT_EQ(lines[lines.size() - 2], "　○入力管理初期化完了");
    EXPECT_EQ(lines.back(), "　----------------------------------------");

    keys['X'] = true;
    // Key code 0x01 in the key states reads as the left mouse button.
    keys[0x01] = true;
    pad->state.buttons[3] = 0x80;
    // Wheel steps added before an Update add up, so two single steps read as 2.
    input.GetMouse().AddWheelSteps(1);
    input.GetMouse().AddWheelSteps(1);
    EXPECT_TRUE(input.Update());
    EXPECT_TRUE(input.GetKeyboard().TestKey('X', INPUT_QUERY_PRESS));
    EXPECT_TRUE(input.GetMouse().IsDown(Mouse::kLeft));
    EXPECT_EQ(input.GetMouse().GetPosition().y, 20.0f);
    EXPECT_EQ(input.GetMouse().GetWheelSteps(), 2);
    ASSERT_NE(input.GetPad(0), nullptr);
    EXPECT_TRUE(input.GetPad(0)->TestButton(3, INPUT_QUERY_PRESS));
    EXPECT_EQ(input.GetPad(1), nullptr);

    cursor = {30.0f, 40.0f};
    // A second update with no new steps reads 0. The previous position and button state are now
    // those of the first update.
    input.Update();
    EXPECT_EQ(input.GetMouse().GetWheelSteps(), 0) << "wheel steps count once";
    EXPECT_EQ(input.GetMouse().GetPreviousPosition().x, 10.0f);
    EXPECT_TRUE(input.GetMouse().WasDown(Mouse::kLeft));
}

TEST(InputManager, FailsToStartWhenThePadServiceCannotStart)
{
    ScratchDirectory scratch;
    Log::Open("Log.txt");
    platform::VirtualKeyStates keys{};
    Vec2 cursor;
    auto system = std::make_unique<ScriptedPadSystem>();
    // With the pad service unable to start, Init fails and the log never gets the input manager's
    // finish line.
    system->starts = false;
    InputManager input(ScriptedSources(&keys, &cursor, std::move(system)));
    EXPECT_FALSE(input.Init());
    std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "　○入力管理初期化完了"), lines.end());
}

}  // namespace
