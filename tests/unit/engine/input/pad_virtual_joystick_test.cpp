// The real pad manager on SDL's virtual joysticks: what a plugged-in pad reports reaches
// the game's axes, buttons and hats, and an unplugged pad reads as let go.
#include "engine/core/log.h"
#include "engine/input/pad_manager.h"
#include "engine/input/input_query.h"

#include "tests/support/scratch_directory.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr float kDiagonal = 0.70710677f;

class VirtualJoystickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::Open((scratch_.Path() / "Log.txt").string());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // A joystick that is already plugged in would be found by the manager alongside the
        // virtual one, so the test is skipped instead.
        if (SDL_NumJoysticks() != 0)
            GTEST_SKIP() << "a real joystick is plugged in";
    }

    void TearDown() override
    {
        // device_index_ is set to -1 once a test detaches the pad itself, so the pad is not
        // detached twice.
        if (joystick_)
            SDL_JoystickClose(joystick_);
        if (device_index_ >= 0 && SDL_JoystickIsVirtual(device_index_))
            SDL_JoystickDetachVirtual(device_index_);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // Attaches a virtual pad and keeps it open so the test can set its axes, buttons and hats. The
    // pad manager opens the device on its own during Init, so Attach must run first.
    void Attach(int axes, int buttons, int hats)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = "Quillomant test pad";
        device_index_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device_index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_index_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }

    ScratchDirectory scratch_;
    int device_index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualJoystickTest, WithNoJoystickThePadManagerStartsWithoutPads)
{
    // CreateSystemPads reads the real SDL joysticks, and SetUp has checked that there are none.
    PadManager manager(platform::CreateSystemPads());
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(manager.GetPadCount(), 0);
    EXPECT_EQ(manager.GetPad(0), nullptr);
    EXPECT_NE(ScratchDirectory::Read(Log::Path()).find("　　△パッドを未検出\n"), std::string::npos);
}

TEST_F(VirtualJoystickTest, AxesButtonsAndHatsReachThePadAndAnUnpluggedPadReadsAsLetGo)
{
    Attach(8, 40, 2);
    PadManager manager(platform::CreateSystemPads());
    ASSERT_TRUE(manager.Init());
    ASSERT_EQ(manager.GetPadCount(), 1);
    Pad* pad = manager.GetPad(0);

    SDL_JoystickSetVirtualAxis(joystick_, 0, -32768);
    SDL_JoystickSetVirtualAxis(joystick_, 1, 5000);  // inside the default dead zone
    SDL_JoystickSetVirtualAxis(joystick_, 5, 32767);
    SDL_JoystickSetVirtualAxis(joystick_, 6, 16384);  // first slider
    SDL_JoystickSetVirtualButton(joystick_, 31, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick_, 35, SDL_PRESSED);  // beyond the 32 the game reads
    SDL_JoystickSetVirtualHat(joystick_, 0, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualHat(joystick_, 1, SDL_HAT_LEFT);
    manager.Update();

    // The first update compares with an empty start, so axis 0 pushed fully reads as a press of
    // -1. Axis 5 at 32767 reads 32767/32768, just short of 1, and the slider at 16384 reads
    // exactly 0.5.
    EXPECT_EQ(pad->GetAxis(0, INPUT_QUERY_PRESS), -1.0f);
    EXPECT_EQ(pad->GetAxis(1, INPUT_QUERY_HOLD), 0.0f);
    EXPECT_EQ(pad->GetAxis(5, INPUT_QUERY_HOLD), 32767 / 32768.0f);
    EXPECT_EQ(pad->GetAxis(6, INPUT_QUERY_HOLD), 0.5f);
    // Right-up on hat 0 gives x = kDiagonal and y = -kDiagonal on axes 8 and 9, and hat 1 pointing
    // left gives -1 on axis 10.
    EXPECT_EQ(pad->GetAxis(8, INPUT_QUERY_HOLD), kDiagonal);
    EXPECT_EQ(pad->GetAxis(9, INPUT_QUERY_HOLD), -kDiagonal);
    EXPECT_EQ(pad->GetAxis(10, INPUT_QUERY_HOLD), -1.0f);
    EXPECT_EQ(pad->GetAxis(11, INPUT_QUERY_HOLD), 0.0f);
    EXPECT_EQ(pad->GetAxis(12, INPUT_QUERY_HOLD), 0.0f) << "a hat the pad lacks is centred";
    EXPECT_EQ(pad->FirstButton(INPUT_QUERY_PRESS), 31);

    // Centring hat 0 releases it with its previous value, and the stick held since the last update
    // is no longer a press.
    SDL_JoystickSetVirtualHat(joystick_, 0, SDL_HAT_CENTERED);
    manager.Update();
    EXPECT_EQ(pad->GetAxis(8, INPUT_QUERY_RELEASE), kDiagonal);
    EXPECT_EQ(pad->GetAxis(0, INPUT_QUERY_PRESS), 0.0f);
    EXPECT_TRUE(pad->TestButton(31, INPUT_QUERY_HOLD));

    // Detaching unplugs the pad. The next update reports each control as let go, with release
    // answering the last values held, and a further update leaves nothing held.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device_index_), 0);
    device_index_ = -1;
    manager.Update();
    EXPECT_TRUE(pad->TestButton(31, INPUT_QUERY_RELEASE));
    EXPECT_EQ(pad->GetAxis(0, INPUT_QUERY_RELEASE), -1.0f);
    EXPECT_EQ(pad->GetAxis(10, INPUT_QUERY_HOLD), 0.0f);
    manager.Update();
    EXPECT_EQ(pad->FirstButton(INPUT_QUERY_HOLD), 255);
}

}  // namespace
