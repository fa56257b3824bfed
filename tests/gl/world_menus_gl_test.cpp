// The four in-stage menus drawn from the game's own files over an area's ground on the real
// GL device: the continue page while it waits and once it takes keys, the pause page with
// the question before leaving, the replay page with its speed overlay, and
// the result page while it counts and once it is complete. With QUILL_KEEP_SHOT set to a
// folder the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/config.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_resource.h"
#include "gameplay/world/world_continue.h"
#include "gameplay/world/world_pause.h"
#include "gameplay/world/world_replay_menu.h"
#include "gameplay/world/world_result.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/ground_tiles.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/default_keys.h"
#include "tests/support/scripted_input.h"
#include "tests/unit/gameplay/world/recording_menu_host.h"

namespace {

// The menus' world on the real device: a cache, the ground of the first area under the
// whole field, scripted keys on the default bindings and a score of a lively area.
class MenuShots {
public:
    explicit MenuShots(GlScreen& gl) : gl_(gl), cache_(&gl.Device()), ground_(cache_, "Ancient")
    {
        config_.ResetDefaults();
        host_.services.effects = &effects_;
        host_.services.input = InputDevices{&config_, input_.manager.get()};
        rules_ = cache_.LoadOrShare<ScoreResource>("Data/Score/Score.xml");
        score_ = std::make_unique<Score>(rules_ ? rules_->Get() : nullptr, nullptr);
        host_.score = score_.get();
        host_.score_data = rules_ ? rules_->Get() : nullptr;
        PlayALivelyArea();
    }
    ~MenuShots()
    {
        effects_.Clear();
        for (MenuResource* menu : menus_)
            menu->Release();
        if (rules_)
            rules_->Release();
    }

    bool IsReady() const { return ground_.IsReady() && rules_ != nullptr; }

    // A score of its own, of an area played at the top rate and heat from start to end, as a
    // good player's area is.
    void PlayAHotArea()
    {
        score_ = std::make_unique<Score>(rules_ ? rules_->Get() : nullptr, nullptr);
        host_.score = score_.get();
        for (int frame = 0; frame < 60 * 40; ++frame) {
            score_->Event(SCORE_EVENT_BLADE_ERASE);
            score_->Update();
        }
    }
    RecordingMenuHost& Host() { return host_; }

    const MenuData* Menu(const std::string& path)
    {
        MenuResource* menu = cache_.LoadOrShare<MenuResource>(path);
        if (!menu)
            return nullptr;
        menus_.push_back(menu);
        return menu->Get();
    }

    // One frame: the keys held, sampled, then the update.
    void Frame(const std::function<void()>& update, std::initializer_list<int> keys = {})
    {
        input_.keys = {};
        for (int key : keys)
            input_.keys[static_cast<std::size_t>(key)] = true;
        input_.Step();
        update();
    }

    bool Shoot(const std::string& name, const std::function<void()>& draw, platform::ImageArgb& screen)
    {
        gl_.Device().SetClearColor(0xFF000000);
        ground_.Queue();
        draw();
        return CaptureFrame(gl_.GetGraphics(), gl_.Device(), "world_menus_gl_test_" + name, screen);
    }

private:
    // Hits raise the rate and heat in waves, items score, and the stage arrives at its
    // second part half-way.
    void PlayALivelyArea()
    {
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (frame % 90 < 40 && frame % 4 == 0)
                score_->Event(SCORE_EVENT_HIT);
            if (frame % 12 == 0)
                score_->AddHit();
            if (frame == 60 * 20)
                score_->Arrive(12);
            score_->Update();
        }
    }

    GlScreen& gl_;
    ResourceManager cache_;
    GroundTiles ground_;
    Config config_;
    ScriptedInput input_;
    EffectManager effects_{nullptr};
    RecordingMenuHost host_;
    ScoreResource* rules_ = nullptr;
    std::unique_ptr<Score> score_;
    std::vector<MenuResource*> menus_;
};

// Pixels that differ from the bare ground's in a box.
int Changed(const platform::ImageArgb& screen, const platform::ImageArgb& ground, int left, int top, int right,
            int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += PixelRgb(screen, x, y) != PixelRgb(ground, x, y) ? 1 : 0;
    return count;
}

struct Box {
    int left, top, right, bottom;
};

// Pixels in a box whose red, green and blue pass the test.
template <typename Test>
int Count(const platform::ImageArgb& screen, const Box& box, Test test)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t rgb = PixelRgb(screen, x, y);
            count += test(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                          static_cast<int>(rgb & 0xFF)) ? 1 : 0;
        }
    return count;
}

// The result page's graphs: each caption's line of letters, and the band beside it that
// the graph's top runs through.
constexpr Box kRateCaption{330, 141, 362, 154};
constexpr Box kRateTop{370, 140, 515, 165};
constexpr Box kHeatCaption{330, 213, 362, 226};
constexpr Box kHeatTop{370, 212, 515, 245};

class WorldMenusOnScreen : public testing::Test {
protected:
    WorldMenusOnScreen() : gl_("Quillomant in-stage menus test"), shots_(gl_)
    {
        ready_ = gl_.IsReady() && shots_.IsReady() && shots_.Shoot("ground", [] {}, ground_);
    }

    // A continue panel taking keys over the middle of the field: the chosen line lit and the
    // small print under the choices.
    void ExpectAContinuePanel(const platform::ImageArgb& screen) const
    {
        EXPECT_GT(Changed(screen, ground_, 200, 180, 440, 300), 20000) << "the panel over the middle";
        EXPECT_EQ(Changed(screen, ground_, 0, 0, 180, 480), 0) << "nothing left of the panel";
        EXPECT_GT(CountBrightPixels(screen, 260, 244, 380, 264), 40) << "the chosen line's text";
        EXPECT_GT(CountLightTextPixels(screen, 220, 296, 420, 324), 100) << "the small print";
    }

    GlScreen gl_;
    MenuShots shots_;
    platform::ImageArgb ground_;
    bool ready_ = false;
};

TEST_F(WorldMenusOnScreen, TheContinuePageSitsInTheMiddleOfTheField)
{
    ASSERT_TRUE(ready_);
    WorldContinue menu(shots_.Host());
    menu.Init(shots_.Menu("Data/Menu/Continue.xml"), 3);
    menu.Open();
    for (int i = 0; i < 16; ++i)
        shots_.Frame([&] { menu.Update(); });
    platform::ImageArgb waiting;
    ASSERT_TRUE(shots_.Shoot("continue_waiting", [&] { menu.Draw(); }, waiting));
    EXPECT_EQ(CountBrightPixels(waiting, 260, 244, 380, 264), 0) << "the choices grey while the page takes no key";
    for (int i = 0; i < 30; ++i)
        shots_.Frame([&] { menu.Update(); });
    platform::ImageArgb screen;
    ASSERT_TRUE(shots_.Shoot("continue", [&] { menu.Draw(); }, screen));
    ExpectAContinuePanel(screen);  // its small print: what a continue costs
    EXPECT_EQ(Changed(screen, ground_, 300, 330, 340, 334), 160) << "the panel goes on under what a continue costs";
}

// The tutorial's page after a knock-out says what happened and offers to go on from the
// lesson, on the same panel as the play's continue page.
TEST_F(WorldMenusOnScreen, TheTutorialsKnockOutPageSaysWhatHappened)
{
    ASSERT_TRUE(ready_);
    WorldContinue menu(shots_.Host());
    menu.Init(shots_.Menu("Data/Menu/KnockOut.xml"), 3);
    menu.Open();
    for (int i = 0; i < 46; ++i)
        shots_.Frame([&] { menu.Update(); });
    platform::ImageArgb screen;
    ASSERT_TRUE(shots_.Shoot("tutorial_knock_out", [&] { menu.Draw(); }, screen));
    ExpectAContinuePanel(screen);  // its small print: why, and what going on does
}

TEST_F(WorldMenusOnScreen, ThePausePageShowsAndHidesWhileCancelIsHeld)
{
    ASSERT_TRUE(ready_);
    WorldPause menu(shots_.Host());
    menu.Init(shots_.Menu("Data/Menu/Pause.xml"), false);
    shots_.Frame([&] { menu.Update(); }, {kKeyPause});
    for (int i = 0; i < 30; ++i)
        shots_.Frame([&] { menu.Update(); });
    platform::ImageArgb screen;
    ASSERT_TRUE(shots_.Shoot("pause", [&] { menu.Draw(); }, screen));
    EXPECT_GT(Changed(screen, ground_, 200, 180, 440, 300), 20000);
    EXPECT_GT(CountLightTextPixels(screen, 240, 280, 400, 296), 30) << "under Quit: nothing of the play is saved";
    shots_.Frame([&] { menu.Update(); }, {kKeyCancel});
    ASSERT_TRUE(shots_.Shoot("pause_hidden", [&] { menu.Draw(); }, screen));
    EXPECT_EQ(Changed(screen, ground_, 0, 0, 640, 480), 0) << "hidden while Cancel is held";

    shots_.Frame([&] { menu.Update(); });
    shots_.Frame([&] { menu.Update(); }, {kKeyDown});
    for (int i = 0; i < 10; ++i)
        shots_.Frame([&] { menu.Update(); });
    shots_.Frame([&] { menu.Update(); }, {kKeyOk});
    for (int i = 0; i < 20; ++i)
        shots_.Frame([&] { menu.Update(); });
    EXPECT_TRUE(shots_.Host().calls.empty()) << "Quit asks first";
    ASSERT_TRUE(shots_.Shoot("pause_ask", [&] { menu.Draw(); }, screen));
    EXPECT_GT(CountLightTextPixels(screen, 220, 212, 420, 238), 100) << "what leaving loses";
    shots_.Frame([&] { menu.Update(); }, {kKeyDown});
    for (int i = 0; i < 10; ++i)
        shots_.Frame([&] { menu.Update(); });
    // The play stops updating its menus once it has finished: the pages and the banner stay
    // as they were in the frame of the choice.
    shots_.Frame([&] { menu.Update(); }, {kKeyOk});
    EXPECT_EQ(shots_.Host().calls, std::vector<std::string>{"Finish Exit"});
    ASSERT_TRUE(shots_.Shoot("pause_leave", [&] { menu.Draw(); }, screen));
    EXPECT_GT(Changed(screen, ground_, 260, 332, 380, 356), 1000) << "the leaving banner under the page";
}

TEST_F(WorldMenusOnScreen, TheReplayPageAndItsSpeedOverlay)
{
    ASSERT_TRUE(ready_);
    shots_.Host().playback = true;
    WorldReplayMenu menu(shots_.Host());
    menu.Init(shots_.Menu("Data/Menu/ReplayMenu.xml"));
    for (int i = 0; i < 8; ++i) {
        shots_.Frame([&] { menu.Update(); }, {kKeyCancel});
        shots_.Frame([&] { menu.Update(); });
    }
    ASSERT_EQ(menu.GetSpeed(), 256);
    menu.Open(false);
    for (int i = 0; i < 20; ++i)
        shots_.Frame([&] { menu.Update(); });
    platform::ImageArgb screen;
    ASSERT_TRUE(shots_.Shoot("replay", [&] { menu.Draw(); }, screen));
    EXPECT_GT(Changed(screen, ground_, 200, 180, 440, 300), 20000) << "the page";
    EXPECT_GT(Changed(screen, ground_, 540, 16, 640, 48), 500) << "the speed overlay at the top right";
}

TEST_F(WorldMenusOnScreen, TheResultPageWhileItCountsAndComplete)
{
    ASSERT_TRUE(ready_);
    WorldResult menu(shots_.Host());
    menu.Init(shots_.Menu("Data/Menu/Result.xml"), nullptr);
    menu.Open();
    for (int i = 0; i < 70; ++i)
        shots_.Frame([&] { menu.Update(); });
    ASSERT_GT(menu.GetStep(), WorldResult::STEP_SCORE);
    ASSERT_LT(menu.GetStep(), WorldResult::STEP_COMPLETE);
    platform::ImageArgb counting;
    ASSERT_TRUE(shots_.Shoot("result_counting", [&] { menu.Draw(); }, counting));
    for (int i = 0; i < 400 && menu.GetStep() < WorldResult::STEP_COMPLETE; ++i)
        shots_.Frame([&] { menu.Update(); });
    for (int i = 0; i < 100; ++i)
        shots_.Frame([&] { menu.Update(); });
    ASSERT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    platform::ImageArgb complete;
    ASSERT_TRUE(shots_.Shoot("result_complete", [&] { menu.Draw(); }, complete));
    EXPECT_GT(Changed(complete, ground_, 100, 80, 540, 400), 100000) << "the large panel";
    EXPECT_GT(Changed(complete, counting, 330, 100, 520, 300), 200) << "the graphs have come since";
    EXPECT_GT(Changed(complete, counting, 400, 350, 520, 380), 50) << "the total has come since";
}

// A good player's area keeps both graphs at their tops, under their captions: no ribbon may
// cross a caption's letters.
TEST_F(WorldMenusOnScreen, TheResultGraphsAtTheirTopsLeaveTheirCaptionsClear)
{
    ASSERT_TRUE(ready_);
    shots_.PlayAHotArea();
    WorldResult menu(shots_.Host());
    menu.Init(shots_.Menu("Data/Menu/Result.xml"), nullptr);
    menu.Open();
    for (int i = 0; i < 400 && menu.GetStep() < WorldResult::STEP_COMPLETE; ++i)
        shots_.Frame([&] { menu.Update(); });
    for (int i = 0; i < 100; ++i)
        shots_.Frame([&] { menu.Update(); });
    ASSERT_EQ(menu.GetStep(), WorldResult::STEP_COMPLETE);
    ASSERT_GT(menu.GetFinal().rate_average, 7.9f);
    ASSERT_GT(menu.GetFinal().heat_average, 0.95f);
    platform::ImageArgb page;
    ASSERT_TRUE(shots_.Shoot("result_hot_area", [&] { menu.Draw(); }, page));
    // The captions' letters, white, at the graphs' top left corners; the ribbons' tops, the
    // rate's yellow and the heat's red, along the same rows further right.
    const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    const auto yellow = [](int r, int g, int b) { return r > 200 && g > 200 && b < 120; };
    const auto red = [](int r, int g, int b) { return r > 200 && g < 170 && b < 170; };
    EXPECT_GT(Count(page, kRateCaption, white), 30) << "the rate graph's caption";
    EXPECT_GT(Count(page, kHeatCaption, white), 30) << "the heat graph's caption";
    EXPECT_GT(Count(page, kRateTop, yellow), 200) << "the rate graph at its top";
    EXPECT_GT(Count(page, kHeatTop, red), 200) << "the heat graph at its top";
    EXPECT_EQ(Count(page, kRateCaption, yellow), 0) << "the rate ribbon crosses its caption";
    EXPECT_EQ(Count(page, kHeatCaption, red), 0) << "the heat ribbon crosses its caption";
}

}  // namespace
