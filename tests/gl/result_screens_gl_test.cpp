// The play-result and record pages drawn from the game's own files on the real GL device,
// filled as their screens fill them. With QUILL_KEEP_SHOT set to a folder the pictures are
// kept there for a look.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/matrix.h"
#include "engine/input/config.h"
#include "frontend/save/save_data.h"
#include "frontend/screen/result_sheet.h"
#include "gameplay/score/score_resource.h"
#include "presentation/effect/effect_manager.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_listener.h"
#include "presentation/menu/menu_resource.h"
#include "presentation/resource/resource_manager.h"
#include "tests/gl/screen_capture.h"
#include "tests/support/default_keys.h"
#include "tests/support/scripted_input.h"

namespace {

// Pixels in a box whose red, green and blue pass the test.
template <typename Test>
int CountPixels(const platform::ImageArgb& screen, int left, int top, int right, int bottom, Test test)
{
    // Splits each pixel into red, green and blue from 0 to 255 and counts the pixels in the
    // half-open box where the test holds.
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t rgb = PixelRgb(screen, x, y);
            count += test(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                          static_cast<int>(rgb & 0xFF)) ? 1 : 0;
        }
    return count;
}

// Text: every channel above 150, where the panel is dark blue.
int TextPixels(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    return CountPixels(screen, left, top, right, bottom, [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; });
}

// The no-damage yellow: red and green high, blue low.
int YellowPixels(const platform::ImageArgb& screen, int left, int top, int right, int bottom)
{
    return CountPixels(screen, left, top, right, bottom, [](int r, int g, int b) { return r > 180 && g > 170 && b < 110; });
}

PlayRecord ClearedPlay()
{
    PlayRecord record;
    record.arrival = 50;
    record.play_id = 7;
    record.score = 12345678;
    record.item_count = 1234;
    record.destroy_count = 567;
    // 60 * 60 * 25 + 60 * 7 = 90420 frames.
    record.frame_count = 60 * 60 * 25 + 60 * 7;
    record.rate_average = 4.5f;
    record.heat_average = 0.62f;
    return record;
}

std::vector<AreaResult> FourAreas()
{
    // Each entry pushed is the running total up to that area. Scores run 3000000, 6100000, 9300000
    // and 12600000. The rate (3 to 6) and heat (0.3 to 0.75) averages are set, not summed. Damage
    // is 0 only for area 0 and 1 from area 1 on.
    std::vector<AreaResult> areas;
    AreaResult total;
    for (int area = 0; area < 4; ++area) {
        total.score += 3000000 + area * 100000;
        total.item_count += 300;
        total.destroy_count += 140;
        total.frame_count += 60 * 60 * 6;
        total.rate_average = 3.0f + area;
        total.heat_average = 0.3f + 0.15f * area;
        total.damage += area == 1 ? 1 : 0;
        areas.push_back(total);
    }
    return areas;
}

SaveData SavedPlays()
{
    SaveData save;
    save.arrival = 50;
    save.play_num = 23;
    save.clear_num = 4;
    save.total_score = 98765432;
    save.item_count = 23456;
    save.destroy_count = 7890;
    save.frame_count = 200000;
    save.no_break = true;
    save.last_date_time = "2026/12/16 13:00:00";
    // Records get play ids 20 down to 11 and scores falling by 1000000 from 12345678, with damage
    // i % 3. Records 0 and 3 have arrival 50 and damage 0; records 6 and 9 have damage 0 but lower
    // arrivals.
    const int arrivals[] = {50, 50, 50, 50, 43, 42, 41, 31, 23, 10};
    for (int i = 0; i < 10; ++i) {
        PlayRecord record = ClearedPlay();
        record.play_id = 20 - i;
        record.score -= i * 1000000;
        record.arrival = arrivals[i];
        record.damage = i % 3;
        save.records.push_back(record);
    }
    return save;
}

class ResultScreensOnScreen : public testing::Test {
protected:
    ResultScreensOnScreen() : gl_("Quillomant result screens test"), cache_(&gl_.Device())
    {
        config_.ResetDefaults();
        services_.effects = &effects_;
        services_.input = InputDevices{&config_, input_.manager.get()};
        rules_ = cache_.LoadOrShare<ScoreResource>("Data/Score/Score.xml");
        // The constructor only records readiness, and each test asserts ready_ first. Rules() must
        // not be called unless it is true.
        ready_ = gl_.IsReady() && rules_ != nullptr;
    }
    ~ResultScreensOnScreen() override
    {
        // Effects are cleared before the menus and rules they were made from are released.
        effects_.Clear();
        for (MenuResource* menu : menus_)
            menu->Release();
        if (rules_)
            rules_->Release();
    }

    // The page of the menu file filled with the sheet, after the frames of its fade-in.
    bool Shoot(const std::string& menu_path, const ResultSheet& sheet, const std::string& name,
               platform::ImageArgb& screen, int down_presses = 0)
    {
        MenuResource* menu = cache_.LoadOrShare<MenuResource>(menu_path);
        if (!menu)
            return false;
        // Every loaded menu is kept so the destructor releases each load once, including repeated
        // loads of the same path.
        menus_.push_back(menu);
        MenuListener listener;
        MenuController controller(&listener, services_);
        controller.Init(menu->Get(), Matrix());
        if (!controller.TopLayer())
            return false;
        // The sheet fills the page's top layer before its first update.
        sheet.ApplyTo(*controller.TopLayer());
        // The first 20 frames press nothing and cover the fade-in. Down is then held only on even
        // frames from 20 on, so each press is released before the next. With 9 presses that means
        // frames 20, 22, ..., 36.
        for (int i = 0; i < 20 + 2 * down_presses; ++i) {
            input_.keys = {};
            input_.keys[static_cast<std::size_t>(kKeyDown)] = i >= 20 && i % 2 == 0;
            input_.Step();
            controller.Update();
        }
        // Twenty more frames without keys let the page settle after the last press.
        for (int i = 0; i < 20; ++i) {
            input_.keys = {};
            input_.Step();
            controller.Update();
        }
        gl_.Device().SetClearColor(0xFF000000);
        // The page is drawn once, over a black clear, right before the capture.
        controller.Draw(Matrix());
        return CaptureFrame(gl_.GetGraphics(), gl_.Device(), "result_screens_gl_test_" + name, screen);
    }

    const ScoreData& Rules() const { return *rules_->Get(); }

    GlScreen gl_;
    ResourceManager cache_;
    Config config_;
    ScriptedInput input_;
    EffectManager effects_{nullptr};
    MenuServices services_;
    ScoreResource* rules_ = nullptr;
    std::vector<MenuResource*> menus_;
    bool ready_ = false;
};

// The boxes of the pages' parts on the 640 x 480 screen.
constexpr int kShift = 64;  // the page sits below the screen's centre
// Every top and bottom includes kShift, so the rank box spans y 236 to 252.
constexpr int kRankLeft = 50, kRankTop = 172 + kShift, kRankRight = 290, kRankBottom = 188 + kShift;
constexpr int kListLeft = 64, kListTop = 228 + kShift, kListRight = 576, kListBottom = 300 + kShift;
constexpr int kDateLeft = 350, kDateTop = 144 + kShift, kDateRight = 590, kDateBottom = 160 + kShift;
constexpr int kTableTop = 204 + kShift, kTableBottom = 276 + kShift;

TEST_F(ResultScreensOnScreen, ThePlayResultPageShowsItsFiguresAndAreaRows)
{
    ASSERT_TRUE(ready_);
    platform::ImageArgb ranked;
    // The third argument 0 gives this ranked shot; -1 gives the unranked shot below.
    ASSERT_TRUE(Shoot("Data/Menu/PlayResult.xml", MakePlayResultSheet(ClearedPlay(), FourAreas(), 0, Rules()),
                      "play_result", ranked));
    EXPECT_GT(TextPixels(ranked, 340, 72 + kShift, 600, 88 + kShift), 40) << "the item count";
    EXPECT_GT(TextPixels(ranked, kRankLeft, kRankTop, kRankRight, kRankBottom), 20) << "the rank and its caption";
    EXPECT_GT(TextPixels(ranked, kListLeft, kListTop, kListRight, kListBottom), 400) << "four area rows";
    EXPECT_GT(YellowPixels(ranked, 400, 172 + kShift, 540, 188 + kShift), 40) << "\"No Damage\" in its colour";
    // The rows' "ND" lies in the list's last 56 columns, x 520 to 576.
    EXPECT_GT(YellowPixels(ranked, 520, kListTop, 576, kListBottom), 20) << "the rows' \"ND\" in its colour";

    platform::ImageArgb unranked;
    ASSERT_TRUE(Shoot("Data/Menu/PlayResult.xml", MakePlayResultSheet(ClearedPlay(), {}, -1, Rules()),
                      "play_result_unranked", unranked));
    EXPECT_EQ(TextPixels(unranked, kRankLeft, kRankTop, kRankRight, kRankBottom), 0) << "no rank outside the table";
    EXPECT_EQ(TextPixels(unranked, kListLeft, kListTop, kListRight, kListBottom), 0) << "no rows without areas";
}

TEST_F(ResultScreensOnScreen, TheRecordPageShowsTheTotalsAndTheBestPlays)
{
    ASSERT_TRUE(ready_);
    platform::ImageArgb full;
    ASSERT_TRUE(Shoot("Data/Menu/Record.xml", MakeRecordSheet(SavedPlays(), Rules()), "record", full));
    EXPECT_GT(TextPixels(full, 340, 72 + kShift, 600, 88 + kShift), 40) << "the total score";
    EXPECT_GT(TextPixels(full, kDateLeft, kDateTop, kDateRight, kDateBottom), 40) << "the last date and its caption";
    EXPECT_GT(TextPixels(full, kListLeft, kTableTop, kListRight, kTableBottom), 400) << "five rows of best plays";

    platform::ImageArgb scrolled;
    // Nine down presses, after the fade-in, scroll the list past its first five rows.
    ASSERT_TRUE(Shoot("Data/Menu/Record.xml", MakeRecordSheet(SavedPlays(), Rules()), "record_scrolled", scrolled, 9));
    EXPECT_GT(TextPixels(scrolled, kListLeft, kTableTop, kListRight, kTableBottom), 400) << "five rows after scrolling";
    EXPECT_GT(YellowPixels(full, 496, kTableTop, 540, kTableBottom), 10) << "the cleared plays' \"ND\" in the first five rows";
    EXPECT_EQ(YellowPixels(scrolled, 496, kTableTop, 540, kTableBottom), 0) << "the last five rows went without nothing";

    // A default-built save has no plays, so the date and table boxes must stay dark.
    SaveData fresh;
    platform::ImageArgb empty;
    ASSERT_TRUE(Shoot("Data/Menu/Record.xml", MakeRecordSheet(fresh, Rules()), "record_empty", empty));
    EXPECT_EQ(TextPixels(empty, kDateLeft, kDateTop, kDateRight, kDateBottom), 0) << "no date before the first play";
    EXPECT_EQ(TextPixels(empty, kListLeft, kTableTop, kListRight, kTableBottom), 0) << "no rows before the first play";
}

// A save file of absurd values: the page shows them held to what the game stores, each
// figure inside its own cell, and nothing past the panel's right edge.
SaveData AbsurdSave()
{
    SaveData save = SavedPlays();
    // Counts are pushed to the int limits and -1, the date to 300 characters, and the averages
    // close to the float limit. The page must clip each figure to its cell.
    save.play_num = INT_MAX;
    save.clear_num = INT_MIN;
    save.total_score = INT_MIN;
    save.item_count = INT_MAX;
    save.destroy_count = -1;
    save.frame_count = INT_MAX;
    save.last_date_time = std::string(300, '8');
    for (PlayRecord& record : save.records) {
        record.score = INT_MAX;
        record.item_count = INT_MAX;
        record.destroy_count = INT_MAX;
        record.play_id = INT_MAX;
        record.rate_average = 3.0e38f;
        record.heat_average = 1.0e30f;
    }
    return save;
}

TEST_F(ResultScreensOnScreen, AbsurdSavedValuesStayInsideTheirCells)
{
    ASSERT_TRUE(ready_);
    platform::ImageArgb absurd;
    ASSERT_TRUE(Shoot("Data/Menu/Record.xml", MakeRecordSheet(AbsurdSave(), Rules()), "record_absurd", absurd));
    // A date text of 300 characters leaves the date box dark instead of overflowing it.
    EXPECT_EQ(TextPixels(absurd, kDateLeft, kDateTop, kDateRight, kDateBottom), 0) << "a text longer than a date";
    EXPECT_EQ(TextPixels(absurd, 600, 0, 640, 480), 0) << "nothing past the panel's right edge";
    EXPECT_GT(TextPixels(absurd, kListLeft, kTableTop, kListRight, kTableBottom), 400) << "the rows are shown";
    // The gaps between columns, x 221 to 229 and 265 to 271, must stay dark even at INT_MAX, so no
    // figure runs into its neighbour.
    EXPECT_EQ(TextPixels(absurd, 221, kTableTop, 229, kTableBottom), 0) << "between the items and the destroyed";
    EXPECT_EQ(TextPixels(absurd, 265, kTableTop, 271, kTableBottom), 0) << "between the destroyed and the PlayID";
}

}  // namespace
