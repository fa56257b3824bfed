#pragma once

#include <cstdio>
#include <string>
#include <vector>

class World;
class WorldData;

// What one section of the world cost one player: the frames it lived there, the hits its
// shield took, the shields broken, the knock-outs and continues, the items collected, and the
// score it had when it left (or when the play ended there).
struct DifficultySection {
    int area = 0;
    int arrival = 0;  // the arrival the section tells the score: 10 x area + part
    std::string label;  // "1-1", "1-1 B", "1-2", "1-2 B", ...
    bool reached = false;
    bool cleared = false;
    int frames = 0;
    int hits = 0;
    int shields = 0;
    int knock_outs = 0;
    int continues = 0;
    int items = 0;
    int score = 0;
};

// One player's play through the world, section by section. The rows are the world's own
// sections, read from its stage files (each state that tells the score an arrival below
// the last area's "all cleared"), so an area's sections appear as its file gains them. The
// play is watched once per frame counter; a section is cleared once the score's arrival
// passes it.
class DifficultyTable {
public:
    DifficultyTable(const WorldData& world, std::string player);

    void Watch(World& world);

    const std::string& PlayerName() const { return player_; }
    const std::vector<DifficultySection>& Sections() const { return sections_; }
    const DifficultySection* Find(int arrival) const;
    // The frame counter at which the first shield broke; -1 while none has.
    int FirstBreakFrame() const { return first_break_frame_; }
    // The frame counter at the first knock-out; -1 while there has been none.
    int FirstKnockOutFrame() const { return first_knock_out_frame_; }
    // The sums of an area's rows.
    DifficultySection AreaTotal(int area) const;
    bool GameOver() const { return game_over_; }

    static void PrintHeader(std::FILE* out);
    void Print(std::FILE* out) const;

private:
    DifficultySection* Row(int arrival);

    std::string player_;
    std::vector<DifficultySection> sections_;
    DifficultySection* current_ = nullptr;
    int arrival_ = -1;
    int hits_ = 0;
    int breaks_ = 0;
    int items_ = 0;
    int continues_ = 0;
    bool dead_ = false;
    bool game_over_ = false;
    int first_break_frame_ = -1;
    int first_knock_out_frame_ = -1;
};
