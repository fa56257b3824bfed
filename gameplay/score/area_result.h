#pragma once

// The result of one area of a play. The counts are running totals of the play at the end
// of the area, except where a caller has subtracted the previous area's.
struct AreaResult {
    int score = 0;
    float rate_average = 0;
    float heat_average = 0;
    int item_count = 0;
    int destroy_count = 0;
    int frame_count = 0;
    int damage = 0;
    int break_count = 0;
    int continue_count = 0;
    int miss = 0;
    int crash = 0;
    int item_lost = 0;

    void Clear() { *this = AreaResult(); }
    // 0 when score, both averages (compared exactly), items, destroys and frames are equal,
    // else 1; the other counts are not compared.
    int Differs(const AreaResult& other) const;
};
