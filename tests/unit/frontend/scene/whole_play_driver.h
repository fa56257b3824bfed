#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/score/area_result.h"
#include "platform/virtual_keys.h"

class Game;
class Graphics;
class World;

// A player at the keyboard of the game root who plays a recorded normal play through the
// game's own screens: Start on the title, the recording's bytes pressed in the play frame
// counter by frame counter (the game's own controller reads them), every area's result page
// left to count and then closed with Ok, the game-over screen and the play's result closed
// with Ok, and on the title again down to the records, whose page ends the drive.
//
// Step runs after each frame of the game and sets the keys of the next one. While nothing
// is looked at during the play, only one frame in `skip` is drawn. Each screen, each area's
// page once complete, and every second from the last stage's clear on is offered to the
// keeper by name, in the frame about to be presented.
class WholePlayDriver {
public:
    using Keeper = std::function<void(const std::string& name)>;

    WholePlayDriver(std::vector<std::uint8_t> bytes, int skip, Keeper keep = {});

    void Step(Game& game);
    const platform::VirtualKeyStates& Keys() const { return keys_; }
    bool Done() const { return done_; }

    // The screens in the order they came, by scene name.
    const std::vector<std::string>& Screens() const { return screens_; }
    // Each area's figures as its result page showed them once complete.
    const std::vector<AreaResult>& AreaPages() const { return area_pages_; }
    // The play's running totals at each area's end, as the play's end hands them to the
    // play's result.
    const std::vector<AreaResult>& AreaRows() const { return area_rows_; }

private:
    void Title();
    void Play(World& world, Graphics& graphics);
    void AreaPage(const World& world);
    void Page(const std::string& name);
    void Records();
    void HoldOnly(const std::vector<int>& keys);
    // The keys of the recording's byte for that frame counter (none past its end).
    void HoldRecorded(int frame);
    void TapEvery(int frames, int key);
    void Keep(const std::string& name) const;

    std::vector<std::uint8_t> bytes_;
    int skip_;
    Keeper keep_;
    platform::VirtualKeyStates keys_{};
    std::vector<std::string> screens_;
    std::vector<AreaResult> area_pages_;
    std::vector<AreaResult> area_rows_;
    int frames_on_screen_ = 0;
    bool played_ = false;
    int page_frames_ = 0;
    int complete_frames_ = 0;
    int last_kept_frame_ = -1;
    bool done_ = false;
};
