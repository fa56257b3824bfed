#pragma once

#include "game_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>

// Drives the real game through its screens as a player at the keyboard does, and reads what
// it shows back from the game's own screenshots (Print Screen writes one BMP under
// "Snapshot/" for every frame that saw the key down, at the next picture presented: in a
// fast-forward, many for one picture).

// What the game logs where a watched replay ends: its recorded frames ran out, or its play
// cleared the last stage. The frame, the score and the arrival follow.
inline constexpr const char* kReplayEnded = "▽ the replay ended at frame ";

// Starts the game and returns its window once its first screen is up. A game that ended
// because its window could not open is started again, a few times; "" when it did not come
// up, with the game's log on standard error.
std::string StartedWindow(GameProcess& game);

// Plays the world of tests/fixtures/scenes/<name>.xml as the game's own: Data/ becomes a
// folder of links to the project's Data/ entries with a World/ of its own, and the fixtures
// that the world file names are reached through a link to the project's tests/. A tutorial
// world named too stands in for the game's tutorial.
void UseTestWorld(const GameProcess& game, const std::string& name, const std::string& tutorial = "");

// The names of the files in a folder of the game's, sorted; none when it is missing.
std::set<std::string> FilesIn(const GameProcess& game, const std::string& folder);

// Removes the screenshots written so far.
void ForgetScreenshots(const GameProcess& game);

// The newest screenshot's bytes once the game has written it whole, "" when there is none.
std::string LastScreenshot(const GameProcess& game);

// Holds Print Screen until that many more screenshots are written, which happens only when
// frames that saw the key down are presented: the screen shown is then up and its files loaded.
::testing::AssertionResult AfterPresentedFrames(const GameProcess& game, const std::string& window, std::size_t frames);
::testing::AssertionResult AfterAPresentedFrame(const GameProcess& game, const std::string& window);

// Holds Print Screen until a screenshot passes the test or the most frames were presented;
// the count of frames until then, or nothing when none passed.
std::optional<std::size_t> FramesUntil(const GameProcess& game, const std::string& window,
                                       const std::function<bool(const std::string&)>& passes, std::size_t most);

// The most seconds a screen that is sure to come is watched for.
inline constexpr int kPatienceSeconds = static_cast<int>(kPatience.count() / 1000);

// Watches the screen while the game runs at its own pace, without Print Screen held (a
// screenshot of every frame slows it down): twice a second a few frames are shot and a whole
// one of them tested, until one passes or the seconds have gone (one is looked at in any
// case). The screenshots looked at are removed. The one that passed, or nothing.
std::optional<std::string> ScreenWithin(const GameProcess& game, const std::string& window,
                                        const std::function<bool(const std::string&)>& passes, int seconds);

// Presses the key as a player does, for one frame at least: the game samples the keyboard
// once a frame, so a press and release between two samples, or within one long frame that
// loads a screen, is never seen. The key stays down until a frame that sampled it is
// presented, and the release is seen before the next press.
::testing::AssertionResult Press(const GameProcess& game, const std::string& window, const std::string& key);

// Holds the keys (xdotool names, "Up" or "Left z") for that many presented frames at least,
// then releases them and waits until a frame that saw the release is presented: a fighter
// moves for about that many frames.
::testing::AssertionResult Hold(const GameProcess& game, const std::string& window, const std::string& keys,
                                std::size_t frames);

// Puts the keys down (xdotool names, "Up" or "Left z") and leaves them down while the game
// runs at its own pace; KeysUp lets them go.
bool KeysDown(const std::string& window, const std::string& keys);
void KeysUp(const std::string& keys);

// Presses the key without holding Print Screen, which at a fast-forward would write a
// picture for each of the many frames behind one shown: the key stays down until two
// pictures asked for after it went down are shown, and up until two more. The frame that
// sees the second Print Screen comes after one that saw the first, and the key with it, so
// it samples the key down; the same holds for the release.
::testing::AssertionResult Tap(const GameProcess& game, const std::string& window, const std::string& key);

// Taps Print Screen once, which the game sees once however many frames stand behind the
// next picture, and returns that picture once it is written whole; "" when none came in a
// minute. The screenshots are removed.
std::string NextPicture(const GameProcess& game, const std::string& window);

// The game's pace in frames a second (1 to 60), over a few frames it presents with Print
// Screen held, which slows it a little: what a wait in frames of play takes on this machine
// now.
double FramesPerSecond(const GameProcess& game, const std::string& window);

// Whether the screenshot shows an area's result page: a wide light frame in the middle of
// the field under its title.
bool ShowsAnAreaResult(const std::string& shot);

// Waits for the title's opening page to take keys, decides past it and waits for the title
// page to be up and idle.
::testing::AssertionResult PastTheOpeningPage(const GameProcess& game, const std::string& window);

// On the title (either page), chooses its item Exit and Quit on the question it asks, and
// waits until the game ends, which it should do by itself with exit code 0. The Exit key
// leads there: on the opening page it moves on to the title page, on the title page it asks
// the question of the item Exit, and on the question it puts the cursor on Quit, so three
// presses reach Quit from either page and Ok chooses it.
::testing::AssertionResult ExitFromTheTitleEndsTheGame(GameProcess& game, const std::string& window);

// The share of the bytes of two screenshots of one size that differ, 0 to 1 (1 when their
// sizes differ).
double ShareOfBytesThatDiffer(const std::string& a, const std::string& b);

// The pixel bytes of a 24- or 32-bit screenshot in the box of that top-left corner and size,
// row by row; "" when the file is no such picture or the box does not fit.
std::string PixelsIn(const std::string& bmp, int left, int top, int width, int height);

// The number of light pixels (every channel above the level) of a 24- or 32-bit screenshot
// in the box of that top-left corner and size; -1 when the file is no such picture.
int LightPixelsIn(const std::string& bmp, int left, int top, int width, int height, int level = 128);
