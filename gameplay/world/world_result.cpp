/*
 * Runs the stage result page as a count-up driven by the page sprite's notifications. Each State
 * value raises the step. Every frame, the numbers the step has reached count toward the area's
 * final values, the graphs ease toward the score samples, and the total counts toward the play
 * score; reaching it completes the page. A tick sound plays at intervals while anything still
 * counts, Volume notifications fade the music, and Skip first jumps to the finals, then closes the
 * page.
 */
#include "gameplay/world/world_result.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/color.h"
#include "engine/sound/sound_manager.h"
#include "gameplay/score/score.h"
#include "gameplay/score/score_data.h"
#include "gameplay/world/world_menu_host.h"
#include "presentation/menu/menu_controller.h"
#include "presentation/menu/menu_layer.h"
#include "presentation/screen/bgm_player.h"

namespace {

const ShortKey kStateNotify = "State";
const ShortKey kVolumeNotify = "Volume";
const ShortKey kSkip = "Skip";
const ShortKey kOn = "On";
const ShortKey kOff = "Off";

// The State values in step order: a value's index is its step.
const ShortKey kStepNames[] = {"None", "Open", "Score", "Item", "Destroy", "Time",
                               "Rate", "Heat", "Graph", "Damage", "Total", "Complete"};

// Also the frames per second behind the Time text.
constexpr int kCountFrames = 60;
// Each frame a graph point moves 5% of its remaining distance to its sample.
constexpr float kGraphEase = 0.05f;
constexpr float kRateGraphStart = 0.0f;
constexpr float kHeatGraphStart = 0.5f;

constexpr Color kRateLow(255, 255, 255, 255);
constexpr Color kRateHigh(255, 240, 64, 255);
constexpr Color kHeatLow(128, 128, 255, 255);
constexpr Color kHeatHigh(255, 128, 128, 255);
constexpr Color kNoDamageColor(255, 240, 64, 255);
constexpr Color kNoBreakColor(128, 255, 192, 255);
constexpr Color kNoContinueColor(192, 220, 255, 255);

constexpr int kVolumeOnFrames = 10;
constexpr float kVolumeOn = 1.0f;
constexpr int kVolumeOffFrames = 30;
constexpr float kVolumeOff = 0.05f;

// A sixtieth of the final value rounded away from zero, and never 0, so a count of any final
// value (a negative area score included) ends.
int CountStep(int final_value)
{
    const std::int64_t value = final_value;
    // 125 gives (125 + 59) / 60 = 3, so the count reaches 125 in 42 frames; 0 gives a step of 0,
    // which is raised to 1. The 64-bit value keeps value + 59 from overflowing.
    const std::int64_t step = value > 0 ? (value + kCountFrames - 1) / kCountFrames : -value / kCountFrames;
    return static_cast<int>(std::max<std::int64_t>(std::llabs(step), 1));
}

int CountToward(int shown, int final_value)
{
    const std::int64_t step = CountStep(final_value);
    // The step is clamped at the final value, so the count lands on it exactly; an equal value
    // comes back unchanged through the max branch.
    if (shown < final_value)
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{shown} + step, final_value));
    return static_cast<int>(std::max<std::int64_t>(std::int64_t{shown} - step, final_value));
}

float CountToward(float shown, float final_value)
{
    const float step = std::abs(final_value) / static_cast<float>(kCountFrames);
    // A final of 0 (or NaN) gives no positive step, so the value jumps straight to it.
    if (!(step > 0))
        return final_value;
    return shown < final_value ? std::min(shown + step, final_value) : std::max(shown - step, final_value);
}

// Where value stands between low and high, kept within [0, 1] so a ramp never overshoots
// its colours; 0 when the bounds are equal.
float RampShare(float value, float low, float high)
{
    if (high == low)
        return 0;
    const float t = (value - low) / (high - low);
    // NaN fails every comparison and also ends up as 0. A value of 1.5 between 1 and 2 gives 0.5.
    if (!(t > 0))
        return 0;
    return std::min(t, 1.0f);
}

int RampChannel(int from, int to, float t)
{
    // The result truncates toward zero: from 255 to 128 at t 0.5 gives 255 + (int)(-63.5) = 192.
    return from + static_cast<int>(static_cast<float>(to - from) * t);
}

Color RampColor(const Color& from, const Color& to, float t)
{
    return Color(RampChannel(from.r, to.r, t), RampChannel(from.g, to.g, t), RampChannel(from.b, to.b, t),
                 RampChannel(from.a, to.a, t));
}

int StepNamed(const std::string& value)
{
    const ShortKey key(value.c_str());
    const int count = static_cast<int>(sizeof kStepNames / sizeof kStepNames[0]);
    // An unknown name falls back to STEP_NONE, and the clamp at 0 makes sure it raises no step.
    return std::max(FindKeyIndex(key, kStepNames, count, WorldResult::STEP_NONE), 0);
}

void EaseToward(std::vector<float>& values, const std::vector<float>& targets)
{
    // Only the length of the shorter vector is eased, so different sizes never index out of range.
    const std::size_t count = std::min(values.size(), targets.size());
    for (std::size_t i = 0; i < count; ++i)
        values[i] += (targets[i] - values[i]) * kGraphEase;
}

}  // namespace

WorldResult::WorldResult(WorldMenuHost& host) : WorldMenu(host) {}

WorldResult::~WorldResult() = default;

void WorldResult::Init(const MenuData* data, const Tov::SoundFile* tick)
{
    tick_ = tick;
    InitController(data);
}

void WorldResult::Open()
{
    // Every shown value restarts from zero each time the page opens.
    step_ = STEP_NONE;
    tick_delay_ = 0;
    OpenLayer(kMainLayer);
    shown_total_ = 0;
    shown_.Clear();
    ReadArea();
    // Cleared after reading, so the first Update reads the area once more.
    area_read_after_opening_frame_ = false;
}

void WorldResult::ReadArea()
{
    final_.Clear();
    rate_samples_.clear();
    heat_samples_.clear();
    arrive_markers_.clear();
    // Without a score the finals stay cleared and the graphs stay empty.
    if (const Score* score = host_.GetScore()) {
        score->CurrentAreaResult(final_);
        for (const Score::Sample& sample : score->Samples()) {
            rate_samples_.push_back(sample.rate);
            heat_samples_.push_back(sample.heat);
        }
        arrive_markers_ = score->ArriveMarkers();
    }
    // The graphs start flat, rate at 0 and heat at the middle, then ease toward the samples.
    rate_graph_.assign(rate_samples_.size(), kRateGraphStart);
    heat_graph_.assign(heat_samples_.size(), kHeatGraphStart);
}

void WorldResult::Update()
{
    // The stage opens the page part-way through a frame, whose rest still scores (an item
    // caught as the page opens): the area is read again once that frame is over, before
    // anything counts, so the page agrees with the area's row in the play's result.
    if (open_ && !area_read_after_opening_frame_) {
        ReadArea();
        area_read_after_opening_frame_ = true;
    }
    UpdateController();
    if (open_) {
        // Counting runs only while the main page is on top, so any layer above it pauses the
        // count.
        if (MenuLayer* page = TopLayerNamed(kMainLayer)) {
            StepPage(*page);
            StepVolume(*page);
        }
    }
    CloseWhenIdle();
}

void WorldResult::StepPage(MenuLayer& page)
{
    // The notification is taken first, so a step reached this frame already counts this frame.
    TakeStateNotify(page);
    CountNumbers(page);
    CountRatios(page);
    if (step_ >= STEP_GRAPH)
        EaseGraphs(page);
    if (step_ >= STEP_DAMAGE)
        ShowDamage(page);
    if (step_ >= STEP_TOTAL)
        CountTotal(page);
    Tick();
}

void WorldResult::TakeStateNotify(const MenuLayer& page)
{
    const SpriteFrame* sprite = page.GetSprite();
    const std::string* state = sprite ? sprite->GetNotify(kStateNotify) : nullptr;
    // max keeps the step from going back when the sprite notifies an earlier State.
    if (state)
        step_ = std::max(step_, StepNamed(*state));
}

void WorldResult::CountNumbers(MenuLayer& page)
{
    if (step_ >= STEP_SCORE) {
        shown_.score = CountToward(shown_.score, final_.score);
        page.SetTextF("Score", "%d", shown_.score);
    }
    if (step_ >= STEP_ITEM) {
        shown_.item_count = CountToward(shown_.item_count, final_.item_count);
        page.SetTextF("Item", "%d", shown_.item_count);
    }
    if (step_ >= STEP_DESTROY) {
        shown_.destroy_count = CountToward(shown_.destroy_count, final_.destroy_count);
        page.SetTextF("Destroy", "%d", shown_.destroy_count);
    }
    if (step_ >= STEP_TIME) {
        shown_.frame_count = CountToward(shown_.frame_count, final_.frame_count);
        // 7530 frames is 125 seconds, shown as 2:05.
        const int seconds = shown_.frame_count / kCountFrames;
        page.SetTextF("Time", "%d:%02d", seconds / 60, seconds % 60);
    }
}

void WorldResult::CountRatios(MenuLayer& page)
{
    const ScoreData* rules = host_.GetScoreData();
    const ScoreData none;
    const ScoreData& data = rules ? *rules : none;
    if (step_ >= STEP_RATE) {
        shown_.rate_average = CountToward(shown_.rate_average, final_.rate_average);
        page.SetTextF("Rate", "%1.2f", static_cast<double>(shown_.rate_average));
        const float t = RampShare(shown_.rate_average, data.rate_min, data.rate_max);
        page.SetBoneColor("Rate", RampColor(kRateLow, kRateHigh, t));
    }
    if (step_ >= STEP_HEAT) {
        shown_.heat_average = CountToward(shown_.heat_average, final_.heat_average);
        // Heat is a fraction: 0.85 shows as 85%.
        page.SetTextF("Heat", "%.0f%%", static_cast<double>(shown_.heat_average) * 100.0);
        const float t = RampShare(shown_.heat_average, data.heat_min, data.heat_max);
        page.SetBoneColor("Heat", RampColor(kHeatLow, kHeatHigh, t));
    }
}

void WorldResult::EaseGraphs(MenuLayer& page)
{
    EaseToward(rate_graph_, rate_samples_);
    EaseToward(heat_graph_, heat_samples_);
    // Only the rate graph gets the arrival markers as separators; the heat graph gets an empty
    // list.
    const std::vector<int> no_separators;
    page.SetLineGraph("GraphRate", rate_graph_, &arrive_markers_);
    page.SetLineGraph("GraphHeat", heat_graph_, &no_separators);
}

void WorldResult::ShowDamage(MenuLayer& page)
{
    // The first case that holds wins: no damage before no break, and no break before no continue.
    if (final_.damage == 0) {
        page.SetText("Damage", "No Damage");
        page.SetBoneColor("Damage", kNoDamageColor);
    } else if (final_.break_count == 0) {
        page.SetText("Damage", "No Break");
        page.SetBoneColor("Damage", kNoBreakColor);
    } else if (final_.continue_count == 0) {
        page.SetText("Damage", "No Continue");
        page.SetBoneColor("Damage", kNoContinueColor);
    } else {
        page.SetText("Damage", "");
    }
}

void WorldResult::CountTotal(MenuLayer& page)
{
    const int score = PlayScore();
    shown_total_ = CountToward(shown_total_, score);
    page.SetTextF("Total", "%d", shown_total_);
    // Besides SkipToFinal, this is the only place the page completes: once the total has reached
    // the play score.
    if (shown_total_ == score)
        step_ = std::max(step_, static_cast<int>(STEP_COMPLETE));
}

void WorldResult::Tick()
{
    // The delay counts down every frame, even before counting starts.
    tick_delay_ = std::max(tick_delay_ - 1, 0);
    if (step_ < STEP_SCORE || tick_delay_ > 0 || tick_ == nullptr)
        return;
    // The tick goes silent once every shown number and the total have reached their finals.
    if (!shown_.Differs(final_) && shown_total_ == PlayScore())
        return;
    if (SoundManager* sounds = host_.GetMenuServices().sounds)
        sounds->Play(tick_, SoundManager::kGroupEffects, false, 1.0f);
    tick_delay_ = kTickDelay;
}

void WorldResult::StepVolume(const MenuLayer& page)
{
    const SpriteFrame* sprite = page.GetSprite();
    const std::string* volume = sprite ? sprite->GetNotify(kVolumeNotify) : nullptr;
    BgmPlayer* music = host_.GetMenuServices().music;
    if (volume == nullptr || music == nullptr)
        return;
    // The fade is asked for on every frame on which the sprite carries the notification.
    const ShortKey key(volume->c_str());
    if (key == kOn)
        music->FadeTo(kVolumeOnFrames, kVolumeOn);
    else if (key == kOff)
        music->FadeTo(kVolumeOffFrames, kVolumeOff);
}

void WorldResult::SkipToFinal()
{
    // The finals show at once, while the graphs keep easing on later frames.
    shown_ = final_;
    shown_total_ = PlayScore();
    step_ = STEP_COMPLETE;
}

int WorldResult::PlayScore() const
{
    const Score* score = host_.GetScore();
    return score ? score->GetScore() : 0;
}

void WorldResult::OnLayerNotify(MenuLayer*, const ShortKey& key, float)
{
    if (key != kSkip)
        return;
    // The first Skip jumps to the finals, and a Skip after completion closes the page; a Skip
    // before the Open step does nothing.
    if (step_ >= STEP_COMPLETE)
        controller_->CloseTopLayer();
    else if (step_ >= STEP_OPEN)
        SkipToFinal();
}
