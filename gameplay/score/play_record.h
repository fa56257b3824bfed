#pragma once

#include <string>

// The record of one finished play: the score fills it, the save data numbers it and keeps
// the best ones, the replay header carries part of it and the result screens show it. The
// counts mean what they mean in the score. Records are copied by value.
struct PlayRecord {
    static constexpr const char* kNoDateTime = "0000/00/00 00:00:00";

    int arrival = 0;  // 10 x area + part of the furthest stage reached, 50 for all cleared
    int play_id = 0;
    int score = 0;
    int item_count = 0;
    int destroy_count = 0;
    int frame_count = 0;  // frames at 60 per second
    int damage = 0;
    int break_count = 0;
    int continue_count = 0;
    int miss = 0;
    int crash = 0;
    int item_lost = 0;
    float rate_average = 0.0f;
    float heat_average = 0.0f;
    std::string date_time = kNoDateTime;  // local time of the play's end, "YYYY/MM/DD hh:mm:ss"

    bool operator==(const PlayRecord&) const = default;
};
