#pragma once

#include <array>
#include <functional>
#include <vector>

#include "gameplay/score/area_result.h"
#include "gameplay/score/score_event.h"
#include "platform/local_time.h"

class IndicateManager;
class ScoreData;
struct PlayRecord;

// The score of one play, with its rate, heat and counters.
//
// Collected items add floor(rate x Base) each, the score never passing Max. Events move the
// heat first and then the rate by their file values; a rate rise is scaled by the heat's
// plus factor and restarts the DecayRate timer, a fall is scaled by the minus factor and is
// ignored while the score is locked. An event the file does not list does nothing at all,
// its counter included. Each timer's rule applies in every update once the timer has reached
// its Time, until something resets it. Counters and the frame stop at 999999999. A sample of
// score, rate and heat is taken every 60th update; an area's averages are the means of its
// samples, and an area without a sample leaves no result.
class Score {
public:
    static constexpr int kCountMax = 999999999;
    using Clock = std::function<platform::LocalTime()>;

    struct Sample {
        int score = 0;
        float rate = 0;
        float heat = 0;
    };

    // Without data the rules are the defaults of an empty file. The HUD is the play's
    // indicator manager (null: none); the clock dates the play record (null: local time).
    Score(const ScoreData* data, IndicateManager* hud, Clock clock = nullptr);

    // count + 1, but never beyond kCountMax.
    static int CappedIncrement(int count) { return count >= kCountMax - 1 ? kCountMax : count + 1; }

    void Event(SCORE_EVENT type, float factor = 1.0f);
    void AddHit();
    void Continue();
    void ResetTimeValue(SCORE_TIME_VALUE type);
    void LockScore(int frames);
    void Arrive(int arrival);
    void Update();
    void PushAreaResult();
    // The caller clears the result first: without samples the averages keep its values.
    void CurrentAreaResult(AreaResult& out) const;
    // Returns the number of area results; PlayID is left alone.
    int FillPlayRecord(PlayRecord& record) const;

    int GetScore() const { return score_; }
    float GetRate() const { return rate_; }
    float GetHeat() const { return heat_; }
    // Where the heat stands between its bounds (0 when they are equal).
    float HeatPosition() const;
    int GetLock() const { return lock_; }
    int GetArrival() const { return arrival_; }
    int GetFrame() const { return frame_; }
    int GetTimer(SCORE_TIME_VALUE type) const { return timers_[type]; }
    // The running totals of the play as an area result without averages.
    AreaResult Totals() const;
    const std::vector<AreaResult>& AreaResults() const { return area_results_; }
    const std::vector<Sample>& Samples() const { return samples_; }
    const std::vector<int>& ArriveMarkers() const { return arrive_markers_; }

private:
    void RateAdd(float amount);
    void HeatAdd(float amount);
    void ApplyTimeValues();
    void ShowOnHud();
    void SampleAverages(float& rate, float& heat) const;

    const ScoreData& data_;
    IndicateManager* hud_;
    Clock clock_;
    int score_ = 0;
    float rate_;
    float heat_ = 0.5f;
    std::array<int, SCORE_TIME_VALUE_COUNT> timers_{};
    int lock_ = 0;
    int arrival_ = 0;
    int frame_ = 0;
    int item_count_ = 0;
    int destroy_count_ = 0;
    int damage_ = 0;
    int break_count_ = 0;
    int continue_count_ = 0;
    int miss_ = 0;
    int crash_ = 0;
    int item_lost_ = 0;
    std::vector<AreaResult> area_results_;
    std::vector<Sample> samples_;
    std::vector<int> arrive_markers_;
};
