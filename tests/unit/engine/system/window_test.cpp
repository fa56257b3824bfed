/*
 * Drives Window's message pump and its Alt+Enter hot key with a scripted event queue and a table
 * of held keys. PumpMessages waits on the queue while the window is inactive and polls it once the
 * window is active. Step is called once per frame, reads key states through the reader given to
 * the Window constructor, and toggles full screen through the counting override. SetUp and
 * TearDown clear the process-wide quit flag so that a quit posted in one test cannot end another
 * test's pump.
 */
#include "engine/system/window.h"

#include "platform/quit_flag.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Event = platform::WindowEvent;
using Type = platform::WindowEvent::Type;

Event Make(Type type, int virtual_key = 0)
{
    Event event;
    event.type = type;
    event.virtual_key = virtual_key;
    return event;
}

// A queue of scripted events: Poll takes from the pending ones; Wait takes the next one
// and fails when the script is used up.
class ScriptedEvents final : public platform::EventSource {
public:
    std::deque<Event> pending;
    // Counts Wait calls, so a test can tell a blocking read from a poll.
    int waits = 0;

    bool Poll(Event& event) override
    {
        if (pending.empty())
            return false;
        event = pending.front();
        pending.pop_front();
        return true;
    }

    bool Wait(Event& event) override
    {
        ++waits;
        // An empty queue makes Wait return false, which the pump treats as a failed wait.
        return Poll(event);
    }
};

class CountingWindow final : public Window {
public:
    CountingWindow(std::unique_ptr<ScriptedEvents> events, platform::VirtualKeyStates* held)
        : Window(std::move(events), [held](platform::VirtualKeyStates& states) { states = *held; })
    {
    }

    void ToggleFullScreen() override { ++toggles; }

    int toggles = 0;
};

class WindowPump : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ClearQuit();
        auto scripted = std::make_unique<ScriptedEvents>();
        // This pointer is kept before the queue moves into the window and stays valid while the
        // window owns the queue.
        events = scripted.get();
        window = std::make_unique<CountingWindow>(std::move(scripted), &held);
    }

    void TearDown() override { platform::ClearQuit(); }

    // The empty braces start every key released.
    platform::VirtualKeyStates held{};
    ScriptedEvents* events = nullptr;
    std::unique_ptr<CountingWindow> window;
};

TEST_F(WindowPump, WhileInactiveBlocksOnTheQueueUntilActivated)
{
    events->pending = {Make(Type::Other), Make(Type::Other), Make(Type::Activated), Make(Type::Other)};
    EXPECT_TRUE(window->PumpMessages());
    // Three waits take Other, Other and Activated; once active, the pump takes the last Other
    // without waiting, so the queue empties while waits stays at 3.
    EXPECT_EQ(events->waits, 3);
    EXPECT_TRUE(window->IsActive());
    EXPECT_TRUE(events->pending.empty());
}

TEST_F(WindowPump, EndsOnQuitOnThePostedQuitFlagAndOnAFailedWait)
{
    // Show makes the window active, so the pump polls rather than waits.
    window->Show();
    events->pending = {Make(Type::Quit)};
    EXPECT_FALSE(window->PumpMessages());

    platform::PostQuit();
    EXPECT_FALSE(window->PumpMessages());
    platform::ClearQuit();

    events->pending = {Make(Type::Deactivated)};
    EXPECT_FALSE(window->PumpMessages());  // the wait finds nothing more: it failed
}

TEST_F(WindowPump, AltEnterTogglesOncePerPressOfEnter)
{
    window->Show();
    held[0x12] = true;  // Alt
    held[0x0D] = true;  // Enter
    events->pending = {Make(Type::KeyDown, 0x0D)};
    // Enter stays held for five steps but only one KeyDown event arrives, so the window toggles
    // once; a held key alone does not toggle again.
    for (int frame = 0; frame < 5; ++frame)
        ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->toggles, 1);

    events->pending = {Make(Type::KeyDown, 0x0D)};
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->toggles, 2);
}

TEST_F(WindowPump, EnterWithoutAltDoesNotToggle)
{
    window->Show();
    events->pending = {Make(Type::KeyDown, 0x0D)};
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->toggles, 0);
}

TEST_F(WindowPump, AQuickAltEnterTapBetweenTwoFramesStillToggles)
{
    window->Show();
    // Every key in held stays released here, so only the two key-down events arriving within one
    // step can cause the toggle.
    events->pending = {Make(Type::KeyDown, 0xA4), Make(Type::KeyDown, 0x0D)};
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->toggles, 1);
}

TEST_F(WindowPump, AToggleRequestIsConsumedByOneHotKeyStep)
{
    window->Show();
    // One request toggles in the first step and is gone by the second.
    window->RequestFullScreenToggle();
    ASSERT_TRUE(window->Step());
    ASSERT_TRUE(window->Step());
    EXPECT_EQ(window->toggles, 1);
}

}  // namespace
