// The bot's whole game played as a normal play through the game's own screens, without a
// window: the title's Start, the recording's bytes on the keyboard, every area's result page,
// the game-over screen, the play's result, the title again and the records. The play is the
// recording's, frame for frame: its record, its replay and every area's page agree with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/input/config.h"
#include "engine/input/input_manager.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/system.h"
#include "engine/system/window.h"
#include "frontend/save/save_data.h"
#include "frontend/scene/game.h"
#include "gameplay/replay/replay_data.h"
#include "tests/support/no_window_events.h"
#include "tests/support/recording_draw_device.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/scripted_frame_clock.h"
#include "tests/support/scripted_pads.h"
#include "tests/unit/frontend/scene/whole_play_driver.h"
#include "tests/unit/gameplay/world/bot_area.h"
#include "tests/unit/gameplay/world/play_digest.h"

namespace {

namespace fs = std::filesystem;

// More frames than the whole game and the screens after it take.
constexpr int kMostFrames = BotGame::kFrameLimit + 10000;
// Frames drawn during the play: one in this many.
constexpr int kSkip = 256;

// A window without a screen.
class HeadlessWindow final : public Window {
public:
    HeadlessWindow() : Window(std::make_unique<NoWindowEvents>(), [](platform::VirtualKeyStates&) {}) {}
    bool Create(const SystemConfig&) override { return true; }
};

struct RecordedEnd {
    int frame = 0;
    int score = 0;
};

std::optional<RecordedEnd> ReadRecordedEnd()
{
    std::vector<PlayDigest> frames;
    std::string error;
    if (!PlayDigestFile::Read(BotGame::DigestPath(), frames, error) || frames.empty())
        return std::nullopt;
    return RecordedEnd{std::stoi(*frames.back().Find("frame")), std::stoi(*frames.back().Find("score"))};
}

// The game as it starts, under the switches the replay was recorded with, on an engine of a
// screenless window, a recording draw device, a silent sound manager and the driver's keys.
class GameClearTest : public ::testing::Test {
protected:
    GameClearTest()
    {
        Log::Open("Log.txt");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "Data", "Data");
        fs::create_directory_symlink(fs::path(QUILL_SOURCE_DIR) / "tests", "tests");
        Config::Create();
        Config::Get()->Load(std::string(BotArea::kFolder) + "/" + BotArea::kConfigName);
        replay_.Read(BotGame::ReplayPath());
        driver_ = std::make_unique<WholePlayDriver>(replay_.Inputs(), kSkip);
        started_ = System::Init(SystemConfig(), Parts());
        if (started_)
            CreateGame();
    }
    ~GameClearTest() override
    {
        DestroyGame();
        System::Shutdown();
        Config::Destroy();
    }

    System::Parts Parts()
    {
        System::Parts parts;
        parts.window = [] { return std::make_unique<HeadlessWindow>(); };
        parts.graphics = [this] {
            auto make_device = [this](platform::NativeWindow*) {
                auto device = std::make_unique<platform::RecordingDrawDevice>();
                draws_ = device.get();
                return device;
            };
            return std::make_unique<Graphics>(make_device, std::make_unique<ScriptedFrameClock>());
        };
        parts.sound_manager = [] {
            const auto none = [] { return std::unique_ptr<Tov::SoundDevice>(); };
            return std::make_unique<SoundManager>(none, none);
        };
        parts.input_manager = [this] {
            const auto keys = [this](platform::VirtualKeyStates& states) { states = driver_->Keys(); };
            return std::make_unique<InputManager>(
                InputSources{keys, [] { return Vec2(); }, std::make_unique<ScriptedPadSystem>()});
        };
        return parts;
    }

    // Frames of the engine and the game until the driver has seen the records.
    void Drive()
    {
        for (int frame = 0; frame < kMostFrames && !driver_->Done() && System::Frame(); ++frame) {
            GetGame()->Update();
            driver_->Step(*GetGame());
            if (draws_)
                draws_->records.clear();
        }
    }

    ScratchDirectory scratch_;
    ReplayData replay_;
    std::unique_ptr<WholePlayDriver> driver_;
    platform::RecordingDrawDevice* draws_ = nullptr;
    bool started_ = false;
};

TEST_F(GameClearTest, TheBotsWholeGamePlayedFromTheTitleIsSavedAsClearedAndEveryAreasPageAgreesWithItsRow)
{
    const std::optional<RecordedEnd> recorded = ReadRecordedEnd();
    ASSERT_TRUE(recorded.has_value());
    ASSERT_FALSE(replay_.Inputs().empty());
    ASSERT_TRUE(started_);
    ASSERT_TRUE(Config::Get()->GetDebug().player_invincible) << "the switches the replay was recorded with";
    Drive();
    ASSERT_TRUE(driver_->Done()) << "the records were not reached";
    EXPECT_EQ(driver_->Screens(),
              (std::vector<std::string>{"Title", "World", "Gameove", "PlayRes", "Title", "Record"}));

    // The play kept as the best one: the recording's end, the whole game cleared unhurt.
    SaveData save;
    ASSERT_TRUE(save.Load());
    EXPECT_EQ(save.arrival, BotGame::kLastArrival);
    EXPECT_EQ(save.play_num, 1);
    EXPECT_EQ(save.clear_num, 1);
    EXPECT_TRUE(save.no_damage);
    ASSERT_EQ(save.records.size(), 1u);
    const PlayRecord& record = save.records.front();
    EXPECT_EQ(record.arrival, BotGame::kLastArrival);
    EXPECT_EQ(record.score, recorded->score);
    EXPECT_EQ(record.frame_count, recorded->frame);
    EXPECT_EQ(record.continue_count, 0);

    // Its replay holds the recording's bytes.
    std::vector<fs::path> saved;
    for (const auto& entry : fs::directory_iterator("Replay/Save"))
        saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    ReplayData replay;
    ASSERT_TRUE(replay.Read(saved.front().string()));
    EXPECT_TRUE(replay.Inputs() == replay_.Inputs()) << "the play pressed what the bot pressed";

    // Each area's page shows what the play's result lists in that area's row.
    const std::vector<AreaResult>& rows = driver_->AreaRows();
    const std::vector<AreaResult>& pages = driver_->AreaPages();
    ASSERT_EQ(rows.size(), BotArea::All().size());
    ASSERT_EQ(pages.size(), rows.size());
    AreaResult before;
    for (std::size_t area = 0; area < rows.size(); ++area) {
        SCOPED_TRACE("area " + std::to_string(area + 1));
        EXPECT_EQ(pages[area].score, rows[area].score - before.score);
        EXPECT_EQ(pages[area].item_count, rows[area].item_count - before.item_count);
        EXPECT_EQ(pages[area].destroy_count, rows[area].destroy_count - before.destroy_count);
        // The last area's row counts the play's last frame, after its page.
        EXPECT_EQ(pages[area].frame_count / 60, (rows[area].frame_count - before.frame_count) / 60) << "seconds";
        before = rows[area];
    }
    EXPECT_EQ(before.score, record.score) << "the rows add up to the play's score";
}

}  // namespace
