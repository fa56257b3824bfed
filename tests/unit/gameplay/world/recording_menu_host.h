#pragma once

#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "gameplay/world/world_menu_host.h"

// The play as its menus see it: a field, the fade and playback switches, a score, and a
// line per call ("Finish Dead", "Revive", "TakeOver", "OpenReplayMenu 1"). The frame-skip
// divisor keeps the last value written; -1 until one is.
class RecordingMenuHost final : public WorldMenuHost {
public:
    const Rect& GetFieldRect() const override { return field; }
    MenuServices GetMenuServices() const override { return services; }
    bool IsFading() const override { return fading; }
    bool IsReplayPlayback() const override { return playback; }
    const Score* GetScore() const override { return score; }
    const ScoreData* GetScoreData() const override { return score_data; }

    void Finish(const ShortKey& result) override { calls.push_back("Finish " + result.Text()); }
    void RevivePlayer() override { calls.push_back("Revive"); }
    void TakeOver() override { calls.push_back("TakeOver"); }
    void OpenReplayMenu(bool cancel_allowed) override
    {
        calls.push_back(std::string("OpenReplayMenu ") + (cancel_allowed ? "1" : "0"));
    }
    void SetFrameSkipDivisor(int value) override { divisor = value; }

    Rect field{0, 0, 640, 480};
    MenuServices services;
    bool fading = false;
    bool playback = false;
    const Score* score = nullptr;
    const ScoreData* score_data = nullptr;
    std::vector<std::string> calls;
    int divisor = -1;
};
