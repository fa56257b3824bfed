#pragma once

#include <cstdint>

// The bound on shots made from one frame to the next: past the limit, the rest of that
// frame's shots are dropped. The log hears of it at most twice in a play: once the first
// frame that hit the cap has ended, with the count that frame dropped; and when the play
// ends, if later frames hit it too, with how many frames did and how many shots were
// dropped in all.
class FiredPerFrameCap {
public:
    explicit FiredPerFrameCap(int limit) : limit_(limit) {}
    ~FiredPerFrameCap();

    FiredPerFrameCap(const FiredPerFrameCap&) = delete;
    FiredPerFrameCap& operator=(const FiredPerFrameCap&) = delete;

    // Whether one more shot may be made this frame; on a refusal, the shots of the volley
    // (this one and those after it) are counted as dropped.
    bool Admit(int volley_left);
    void EndFrame();

private:
    int limit_;
    int fired_ = 0;
    std::int64_t dropped_ = 0;         // this frame
    std::int64_t capped_frames_ = 0;   // ended frames that dropped shots
    std::int64_t dropped_in_all_ = 0;  // by those frames
};
