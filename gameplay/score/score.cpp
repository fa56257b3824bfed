/*
 * Keeps a play's score, rate and heat. Events and timed values move rate and heat within the
 * data's bounds, and a hit adds rate times base points. Update runs once per frame: it applies the
 * timers, refreshes the HUD and takes a sample every 60 frames. PushAreaResult ends an area by
 * storing the totals with the sample averages and clearing the samples. FillPlayRecord copies the
 * totals and the mean of the area averages into a record.
 */
#include "gameplay/score/score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/text_format.h"
#include "gameplay/score/play_record.h"
#include "gameplay/score/score_data.h"
#include "presentation/hud/indicate.h"
#include "presentation/hud/indicate_manager.h"

namespace {

const ScoreData& DataOrDefaults(const ScoreData* data)
{
    // With no data pointer, the defaults come from a function-local static that lasts for the
    // whole program.
    static const ScoreData defaults;
    return data ? *data : defaults;
}

// Lower bound first, so inverted bounds give the upper one instead of undefined behaviour.
float Clamp(float value, float low, float high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

void AddCapped(int& counter)
{
    counter = Score::CappedIncrement(counter);
}

// floor(rate x base) in 64 bits, kept far from the ends of the range so that adding a score
// to it cannot overflow either.
std::int64_t ItemPoints(float rate, int base)
{
    // 4e18 is well below the int64 limit of about 9.2e18, so adding any int score to a clamped
    // value stays in range.
    constexpr double kLimit = 4.0e18;
    // The product is taken in float before it is widened: rate 1.5 with base 100 gives 150.
    const double points = std::floor(static_cast<double>(rate * static_cast<float>(base)));
    if (std::isnan(points))
        return 0;
    return static_cast<std::int64_t>(points < -kLimit ? -kLimit : points > kLimit ? kLimit : points);
}

const char* RateLevel(float rate, const ScoreData& data)
{
    // The checks run from the highest threshold down. For example, a rate at or above rate_high
    // but below rate_max is "High", and a rate of 0 or less is "Zero".
    if (rate >= data.rate_max)
        return "Max";
    if (rate >= data.rate_high)
        return "High";
    if (rate >= data.rate_low)
        return "Mid";
    if (rate > 0)
        return "Low";
    return "Zero";
}

// a - b, saturated: a hostile file can drive a score to either end of the range.
int Difference(int a, int b)
{
    // Example: a = INT32_MAX and b = -1 give 2^31, which is clamped back to INT32_MAX.
    const std::int64_t difference = std::int64_t{a} - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, INT32_MIN, INT32_MAX));
}

template <typename Value>
float MeanOf(const std::vector<Value>& values, float Value::*field)
{
    // The sum is taken in double, and the result is narrowed to float only at the end.
    double sum = 0;
    for (const Value& value : values)
        sum += value.*field;
    return static_cast<float>(sum / static_cast<double>(values.size()));
}

}  // namespace

Score::Score(const ScoreData* data, IndicateManager* hud, Clock clock)
    : data_(DataOrDefaults(data)),
      hud_(hud),
      clock_(clock ? std::move(clock) : Clock(platform::CurrentLocalTime)),
      rate_(data_.rate_min)
{
}

void Score::Event(SCORE_EVENT type, float factor)
{
    const ScoreData::EventEntry* entry = data_.FindEvent(type);
    if (!entry)
        return;
    // Heat goes first, so RateAdd scales the rate by the heat after this event.
    HeatAdd(entry->heat);
    // The factor scales only the rate change, not the heat. A type with no entry changes nothing,
    // not even its counter.
    RateAdd(entry->rate * factor);
    switch (type) {
    case SCORE_EVENT_MISS: AddCapped(miss_); break;
    case SCORE_EVENT_CRASH: AddCapped(crash_); break;
    case SCORE_EVENT_DAMAGE: AddCapped(damage_); break;
    case SCORE_EVENT_BREAK: AddCapped(break_count_); break;
    case SCORE_EVENT_ENEMY_DESTROY: AddCapped(destroy_count_); break;
    case SCORE_EVENT_LOST_ITEM: AddCapped(item_lost_); break;
    default: break;
    }
}

void Score::AddHit()
{
    const std::int64_t total = std::int64_t{score_} + ItemPoints(rate_, data_.base);
    // The sum is capped at data_.max above and at INT32_MIN below. Example: score 100, rate 2 and
    // base 50 give 200.
    const std::int64_t capped = total > data_.max ? data_.max : total;
    score_ = static_cast<int>(capped < INT32_MIN ? INT32_MIN : capped);
    AddCapped(item_count_);
}

void Score::Continue()
{
    // Integer halving rounds toward zero: 7 becomes 3 and -7 becomes -3. Heat is then set to 0.5
    // directly, without the clamp to the heat bounds.
    score_ /= 2;
    rate_ = data_.rate_min;
    heat_ = 0.5f;
    AddCapped(continue_count_);
}

void Score::ResetTimeValue(SCORE_TIME_VALUE type)
{
    // A type out of range is ignored.
    if (type >= 0 && type < SCORE_TIME_VALUE_COUNT)
        timers_[type] = 0;
}

void Score::LockScore(int frames)
{
    // The longer lock wins. Update counts it down by 1 each frame, and while it is above 0,
    // RateAdd ignores decreases.
    lock_ = std::max(lock_, frames);
}

void Score::Arrive(int arrival)
{
    arrival_ = std::max(arrival_, arrival);
    // Each marker records how many samples the area held at that arrival; PushAreaResult clears
    // the markers along with the samples.
    arrive_markers_.push_back(static_cast<int>(samples_.size()));
}

void Score::Update()
{
    // Timed values are applied before the frame is counted and sampled, so the sample taken every
    // 60th frame already includes them.
    ApplyTimeValues();
    ShowOnHud();
    lock_ = std::max(lock_ - 1, 0);
    AddCapped(frame_);
    if (frame_ % 60 == 0)
        samples_.push_back(Sample{score_, rate_, heat_});
}

float Score::HeatPosition() const
{
    // Equal bounds would divide by zero, so the position is 0. Otherwise heat 0.75 in [0.5, 1]
    // gives 0.5.
    if (data_.heat_min == data_.heat_max)
        return 0;
    return (heat_ - data_.heat_min) / (data_.heat_max - data_.heat_min);
}

void Score::RateAdd(float amount)
{
    const float h = HeatPosition();
    // A gain resets the decay timer and is scaled between plus_min and plus_max by the heat
    // position: h 0.5, plus_min 1 and plus_max 3 multiply it by 2. A zero amount, or a loss while
    // locked, leaves the rate alone.
    if (amount > 0) {
        timers_[SCORE_TIME_VALUE_DECAY_RATE] = 0;
        amount *= data_.heat_rate_plus_min + h * (data_.heat_rate_plus_max - data_.heat_rate_plus_min);
    } else if (amount < 0 && lock_ <= 0) {
        amount *= data_.heat_rate_minus_min + h * (data_.heat_rate_minus_max - data_.heat_rate_minus_min);
    } else {
        return;
    }
    rate_ = Clamp(rate_ + amount, data_.rate_min, data_.rate_max);
}

void Score::HeatAdd(float amount)
{
    heat_ = Clamp(heat_ + amount, data_.heat_min, data_.heat_max);
}

void Score::ApplyTimeValues()
{
    for (int i = 0; i < SCORE_TIME_VALUE_COUNT; ++i) {
        const ScoreData::TimeValueEntry* entry = data_.FindTimeValue(static_cast<SCORE_TIME_VALUE>(i));
        if (!entry)
            continue;
        // Once a timer reaches its time, it fires on every frame until something resets it,
        // because it keeps counting after the check.
        if (timers_[i] >= entry->time) {
            HeatAdd(entry->heat);
            RateAdd(entry->rate);
        }
        AddCapped(timers_[i]);
    }
}

void Score::ShowOnHud()
{
    if (!hud_)
        return;
    if (Indicate* indicator = hud_->Find("Score"))
        indicator->SetTextF("Score", "%9d", score_);
    if (Indicate* indicator = hud_->Find("Rate")) {
        const ShortKey level = RateLevel(rate_, data_);
        // The animation is restarted only when the level changes, not on every frame.
        if (indicator->GetAnime() != level)
            indicator->PlayAnime(level, 0);
        indicator->SetTextF("Rate", "%1.2f", static_cast<double>(rate_));
    }
    if (Indicate* indicator = hud_->Find("Heat"))
        indicator->SetMarker("Marker", HeatPosition());
}

AreaResult Score::Totals() const
{
    // The averages are left at 0 here; the callers fill them from the samples.
    AreaResult totals;
    totals.score = score_;
    totals.item_count = item_count_;
    totals.destroy_count = destroy_count_;
    totals.frame_count = frame_;
    totals.damage = damage_;
    totals.break_count = break_count_;
    totals.continue_count = continue_count_;
    totals.miss = miss_;
    totals.crash = crash_;
    totals.item_lost = item_lost_;
    return totals;
}

void Score::SampleAverages(float& rate, float& heat) const
{
    rate = MeanOf(samples_, &Sample::rate);
    heat = MeanOf(samples_, &Sample::heat);
}

void Score::PushAreaResult()
{
    // An area with no sample yet pushes nothing. Clearing the samples afterwards starts the next
    // area's averages fresh.
    if (samples_.empty())
        return;
    AreaResult result = Totals();
    SampleAverages(result.rate_average, result.heat_average);
    area_results_.push_back(result);
    samples_.clear();
    arrive_markers_.clear();
}

void Score::CurrentAreaResult(AreaResult& out) const
{
    const AreaResult totals = Totals();
    const AreaResult none;
    // The last pushed totals serve as the baseline, and zeros serve for the first area, so each
    // count becomes the gain since then.
    const AreaResult& last = area_results_.empty() ? none : area_results_.back();
    out.score = Difference(totals.score, last.score);
    out.item_count = Difference(totals.item_count, last.item_count);
    out.destroy_count = Difference(totals.destroy_count, last.destroy_count);
    out.frame_count = Difference(totals.frame_count, last.frame_count);
    out.damage = Difference(totals.damage, last.damage);
    out.break_count = Difference(totals.break_count, last.break_count);
    out.continue_count = Difference(totals.continue_count, last.continue_count);
    out.miss = Difference(totals.miss, last.miss);
    out.crash = Difference(totals.crash, last.crash);
    out.item_lost = Difference(totals.item_lost, last.item_lost);
    // With no samples, out keeps whatever averages it already held.
    if (!samples_.empty())
        SampleAverages(out.rate_average, out.heat_average);
}

int Score::FillPlayRecord(PlayRecord& record) const
{
    const platform::LocalTime now = clock_();
    char date[32];
    // The formatted text is 19 characters plus its terminator, well within the 32 bytes of the
    // buffer.
    FormatTextCut(date, sizeof date, "%04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    record.date_time = date;
    record.arrival = arrival_;
    record.score = score_;
    record.item_count = item_count_;
    record.destroy_count = destroy_count_;
    record.frame_count = frame_;
    record.damage = damage_;
    record.break_count = break_count_;
    record.continue_count = continue_count_;
    record.miss = miss_;
    record.crash = crash_;
    record.item_lost = item_lost_;
    if (!area_results_.empty()) {
        // These are plain means of the area averages, not weighted by area length: areas of 1.0
        // and 3.0 give 2.0. With no areas, the record keeps its own averages.
        record.rate_average = MeanOf(area_results_, &AreaResult::rate_average);
        record.heat_average = MeanOf(area_results_, &AreaResult::heat_average);
    }
    // The return value is the number of areas pushed.
    return static_cast<int>(area_results_.size());
}
