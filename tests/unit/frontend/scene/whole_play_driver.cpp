#include "tests/unit/frontend/scene/whole_play_driver.h"

#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/system/system.h"
#include "frontend/scene/game.h"
#include "frontend/scene/play_scene.h"
#include "frontend/scene/scene.h"
#include "frontend/scene/scene_manager.h"
#include "frontend/screen/gameover_scene.h"
#include "frontend/screen/play_result_scene.h"
#include "frontend/screen/record_scene.h"
#include "frontend/screen/title_scene.h"
#include "gameplay/score/score.h"
#include "gameplay/world/world.h"
#include "gameplay/world/world_result.h"
#include "tests/support/default_keys.h"

namespace {

// Frames a screen is left to settle before it is kept and answered.
constexpr int kSettle = 90;
// The frames before the title takes keys again, and between two presses on it.
constexpr int kTitleSettle = 60;
constexpr int kTitlePress = 12;
// The presses of Down from Start to Records once the stage select is open.
constexpr int kDownsToRecords = 4;
// A page that never completes is closed after this many frames.
constexpr int kMostPageFrames = 1800;
// An area's page, once looked at, is given Ok once in this many frames.
constexpr int kPageCycle = 40;

}  // namespace

WholePlayDriver::WholePlayDriver(std::vector<std::uint8_t> bytes, int skip, Keeper keep)
    : bytes_(std::move(bytes)), skip_(skip), keep_(std::move(keep))
{
}

void WholePlayDriver::Step(Game& game)
{
    Scene* scene = game.GetSceneManager()->GetCurrent();
    const std::string name = scene ? scene->GetName().Text() : "";
    if (screens_.empty() || name != screens_.back()) {
        Log::Write("▽ the whole play: the screen %s after %d frames", name.c_str(), frames_on_screen_);
        screens_.push_back(name);
        frames_on_screen_ = 0;
    }
    ++frames_on_screen_;
    Graphics* graphics = System::GetGraphics();
    if (graphics)
        graphics->SetFrameSkipDivisor(0);
    if (auto* play = dynamic_cast<PlayScene*>(scene); play && play->GetWorld() && graphics)
        return Play(*play->GetWorld(), *graphics);
    // The play's first frame samples the keys before the play is there to ask.
    if (dynamic_cast<PlayScene*>(game.GetSceneManager()->GetNext()))
        return HoldRecorded(0);
    if (dynamic_cast<TitleScene*>(scene))
        return Title();
    if (dynamic_cast<GameoverScene*>(scene))
        return Page("gameover");
    if (dynamic_cast<PlayResultScene*>(scene))
        return Page("play_result");
    if (dynamic_cast<RecordScene*>(scene))
        return Records();
    HoldOnly({});
}

// The opening page, then Start; after the play, down to the records.
void WholePlayDriver::Title()
{
    if (!played_)
        return TapEvery(20, kKeyOk);
    if (frames_on_screen_ == kTitleSettle)
        Keep("title_after_the_play");
    const int since = frames_on_screen_ - kTitleSettle;
    const int press = since / kTitlePress;
    if (since <= 0)
        HoldOnly({});
    else if (press < kDownsToRecords)
        HoldOnly(since % kTitlePress < kTitlePress / 3 ? std::vector<int>{kKeyDown} : std::vector<int>());
    else
        TapEvery(kTitlePress, kKeyOk);
}

void WholePlayDriver::Play(World& world, Graphics& graphics)
{
    played_ = true;
    if (world.GetResult()->IsOpen())
        return AreaPage(world);
    page_frames_ = 0;
    complete_frames_ = 0;
    if (world.IsFinished())
        area_rows_ = world.GetScore()->AreaResults();
    const int frame = world.GetFrameCounter();
    // From the last clear on, a picture a second; before it, the play runs undrawn.
    if (world.GetScore()->GetArrival() >= 50 && frame != last_kept_frame_ && frame % 60 == 0) {
        last_kept_frame_ = frame;
        Keep("end_" + std::to_string(frame));
    } else {
        graphics.SetFrameSkipDivisor(skip_);
    }
    HoldRecorded(frame);
}

// Left to count by itself, kept once complete and a second later, then closed.
void WholePlayDriver::AreaPage(const World& world)
{
    const WorldResult& page = *world.GetResult();
    if (page.GetStep() == WorldResult::STEP_COMPLETE && complete_frames_++ == 0) {
        area_pages_.push_back(page.GetFinal());
        Log::Write("▽ the whole play: area page %zu complete at frame %d, score %d", area_pages_.size(),
                   world.GetFrameCounter(), page.GetFinal().score);
        Keep("area_result_" + std::to_string(area_pages_.size()));
    }
    if (complete_frames_ == 60)
        Keep("area_result_" + std::to_string(area_pages_.size()) + "_later");
    // Ok once in a while, let go just before: the page closes some frames after the press,
    // and the play goes on in the frame it closes with the keys then held, which are the
    // recording's for that frame.
    const int cycle = (complete_frames_ > 60 || ++page_frames_ > kMostPageFrames) ? complete_frames_ % kPageCycle : -1;
    if (cycle >= 0 && cycle < 2)
        HoldOnly({});
    else if (cycle >= 2 && cycle < 4)
        HoldOnly({kKeyOk});
    else
        HoldRecorded(world.GetFrameCounter());
}

void WholePlayDriver::HoldRecorded(int frame)
{
    const std::size_t at = static_cast<std::size_t>(frame);
    HoldOnly(at < bytes_.size() ? KeysOfBits(bytes_[at]) : std::vector<int>());
}

void WholePlayDriver::Page(const std::string& name)
{
    if (frames_on_screen_ == kSettle / 3 || frames_on_screen_ == kSettle)
        Keep(name + "_" + std::to_string(frames_on_screen_));
    if (frames_on_screen_ > kSettle)
        TapEvery(30, kKeyOk);
    else
        HoldOnly({});
}

void WholePlayDriver::Records()
{
    if (frames_on_screen_ == kSettle / 3 || frames_on_screen_ == kSettle)
        Keep("records_" + std::to_string(frames_on_screen_));
    HoldOnly({});
    done_ = frames_on_screen_ > kSettle;
}

void WholePlayDriver::HoldOnly(const std::vector<int>& keys)
{
    keys_ = {};
    for (int key : keys)
        keys_[static_cast<std::size_t>(key)] = true;
}

void WholePlayDriver::TapEvery(int frames, int key)
{
    HoldOnly(frames_on_screen_ % frames < frames / 2 ? std::vector<int>() : std::vector<int>{key});
}

void WholePlayDriver::Keep(const std::string& name) const
{
    if (keep_)
        keep_(name);
}
