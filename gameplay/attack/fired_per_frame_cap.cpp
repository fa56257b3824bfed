/*
 * Counts shots between EndFrame calls against the limit. Each frame that dropped shots adds to the
 * play's totals, and the destructor closes the running frame before writing the summary.
 */
#include "gameplay/attack/fired_per_frame_cap.h"

#include "engine/core/log.h"

FiredPerFrameCap::~FiredPerFrameCap()
{
    // Closes the running frame first so its drops join the totals.
    EndFrame();
    // The first capped frame was already logged when it ended.
    if (capped_frames_ > 1)
        Log::Write("▽ %lld frames of the play fired more than %d attacks; %lld shots were dropped in all",
                   static_cast<long long>(capped_frames_), limit_, static_cast<long long>(dropped_in_all_));
}

bool FiredPerFrameCap::Admit(int volley_left)
{
    if (fired_ < limit_) {
        ++fired_;
        return true;
    }
    // Counts the rest of the volley, because Fire stops asking after a refusal.
    dropped_ += volley_left;
    return false;
}

void FiredPerFrameCap::EndFrame()
{
    if (dropped_ > 0) {
        ++capped_frames_;
        dropped_in_all_ += dropped_;
        if (capped_frames_ == 1)
            Log::Write("▽ more than %d attacks were fired in one frame; %lld shots of that frame were dropped "
                       "(later frames are counted and told when the play ends)",
                       limit_, static_cast<long long>(dropped_));
    }
    fired_ = 0;
    dropped_ = 0;
}
