#pragma once

#include <vector>

#include "gameplay/score/area_result.h"
#include "gameplay/world/world_menu.h"

class MenuData;
class MenuLayer;
class WorldMenuHost;

namespace Tov {
class SoundFile;
}

// The result page of an area: its numbers count up from 0 toward the area's result, one
// part after the other, and two graphs ease toward the area's rate and heat samples.
//
// The page's sprite drives the steps with its notify "State" (None, Open, Score, Item,
// Destroy, Time, Rate, Heat, Graph, Damage, Total, Complete: 0 to 11); the step only rises,
// and every part whose step has come counts on each update. An integer count moves by a
// sixtieth of its final value, rounded away from zero and at least 1, so every count ends;
// the score may count down (a continue can leave an area below 0). The Total counts the
// play's score and, once reached, completes the page. While numbers count, a tick sounds
// every third update. The notify "Volume" fades the music ("On" up, "Off" down).
//
// Open reads the area's figures and the page's first update reads them again: the frame that
// opened the page goes on scoring after it.
//
// "Skip" before the first State does nothing; during the count it shows every final value
// at once (the graphs keep easing); once complete it closes the page.
class WorldResult : public WorldMenu {
public:
    enum STEP {
        STEP_NONE = 0,
        STEP_OPEN = 1,
        STEP_SCORE = 2,
        STEP_ITEM = 3,
        STEP_DESTROY = 4,
        STEP_TIME = 5,
        STEP_RATE = 6,
        STEP_HEAT = 7,
        STEP_GRAPH = 8,
        STEP_DAMAGE = 9,
        STEP_TOTAL = 10,
        STEP_COMPLETE = 11,
    };
    static constexpr int kTickDelay = 3;

    explicit WorldResult(WorldMenuHost& host);
    ~WorldResult() override;

    // Null data leaves the menu without a controller; a null tick is silent.
    void Init(const MenuData* data, const Tov::SoundFile* tick);
    void Open();
    void Update();

    int GetStep() const { return step_; }
    const AreaResult& GetFinal() const { return final_; }
    const AreaResult& GetShown() const { return shown_; }
    int GetShownTotal() const { return shown_total_; }
    const std::vector<float>& GetRateGraph() const { return rate_graph_; }
    const std::vector<float>& GetHeatGraph() const { return heat_graph_; }

    void OnLayerNotify(MenuLayer* layer, const ShortKey& key, float value) override;

private:
    void ReadArea();
    void StepPage(MenuLayer& page);
    void TakeStateNotify(const MenuLayer& page);
    void CountNumbers(MenuLayer& page);
    void CountRatios(MenuLayer& page);
    void EaseGraphs(MenuLayer& page);
    void ShowDamage(MenuLayer& page);
    void CountTotal(MenuLayer& page);
    void Tick();
    void StepVolume(const MenuLayer& page);
    void SkipToFinal();
    int PlayScore() const;

    const Tov::SoundFile* tick_ = nullptr;
    int tick_delay_ = 0;
    int step_ = STEP_NONE;
    AreaResult final_;
    AreaResult shown_;
    int shown_total_ = 0;
    std::vector<float> rate_graph_;
    std::vector<float> heat_graph_;
    std::vector<float> rate_samples_;
    std::vector<float> heat_samples_;
    std::vector<int> arrive_markers_;
    bool area_read_after_opening_frame_ = false;
};
